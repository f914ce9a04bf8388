/*
 * Shows each new animation frame on a mesh by making the sprite's texture the main texture of the
 * renderer's material.
 */
#include "foundation/MeshAnimation.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/render/Material.h"

namespace Tavi {

HR_REGISTER_COMPONENT(MeshAnimation, "MeshAnimation")

void MeshAnimation::OnFrameChange() {
  if (!renderer_) renderer_ = GetComponent<engine::MeshRenderer>();
  engine::Material* material = renderer_ ? renderer_->material() : nullptr;
  engine::Sprite* frame = CurrentSprite();
  // Without a renderer, material or current sprite the old texture stays.
  if (material && frame) material->mainTexture = frame->texture();
}

}  // namespace Tavi
