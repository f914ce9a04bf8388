/*
 * Enters the renderer in the world's render system while it is enabled, and finds its mesh filter.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderSystem.h"

namespace engine {

HR_REGISTER_COMPONENT(MeshRenderer, "MeshRenderer")

void MeshRenderer::OnEnable() {
  gameObject()->world()->GetSystem<RenderSystem>().Add(this);
}

void MeshRenderer::OnDisable() {
  if (auto* system = gameObject()->world()->FindSystem<RenderSystem>()) system->Remove(this);
}

MeshFilter* MeshRenderer::filter() const {
  // Reused while the reference still resolves; a missing filter is looked up again on the next
  // call.
  if (MeshFilter* f = filter_.ref.get()) return f;
  filter_.ref = gameObject()->GetComponent<MeshFilter>();
  return filter_.ref.get();
}

}  // namespace engine
