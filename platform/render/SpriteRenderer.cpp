/*
 * Shows a sprite by driving a mesh renderer on the same object. Awake finds or adds the quad's
 * parts and remembers the renderer in quad_; after that, Refresh carries the sprite, colour and
 * flips into the renderer's own material.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/ui/Sprite.h"

namespace engine {

HR_REGISTER_COMPONENT(SpriteRenderer, "SpriteRenderer")

void SpriteRenderer::Awake() {
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
  if (!filter->sharedMesh()) filter->set_sharedMesh(Mesh::Primitive("Quad"));
  MeshRenderer* renderer = GetComponent<MeshRenderer>();
  if (!renderer) renderer = gameObject()->AddComponent<MeshRenderer>();
  renderer->castShadows = false;
  renderer->receiveShadows = false;
  Material* material = renderer->material();  // the renderer's own copy
  material->set_shader(Shader::Find("Unlit"));
  material->transparent = true;
  quad_ = renderer;
  Refresh();
}

void SpriteRenderer::OnEnable() {
  Refresh();
}

void SpriteRenderer::OnDisable() {
  if (quad_) quad_->set_enabled(false);
}

void SpriteRenderer::set_sprite(Sprite* picture) {
  sprite_ = picture;
  Refresh();
}

void SpriteRenderer::Refresh() {
  MeshRenderer* renderer = quad_.get();
  // Before Awake has set quad_, a call ends here; what was stored by then is applied by the
  // Refresh at the end of Awake.
  if (!renderer) return;
  const Sprite* picture = sprite_.get();
  const bool shown = enabled() && picture && picture->texture();
  renderer->set_enabled(shown);
  if (!shown) return;
  Material* material = renderer->material();
  material->mainTexture = picture->texture();
  material->color = color;
  // The quad's texture coordinates run 0..1 from its top left, as a sprite's rectangle does.
  const Vec4 uv = picture->uv();
  Vec2 scale{uv.z - uv.x, uv.w - uv.y};
  Vec2 offset{uv.x, uv.y};
  // A flip starts at the far edge and runs backwards: u from 0.25 to 0.75 gives offset 0.25 and
  // scale 0.5, which become 0.75 and -0.5. The offset has to move first, while scale still has its
  // old sign.
  if (flipX) offset.x += scale.x, scale.x = -scale.x;
  if (flipY) offset.y += scale.y, scale.y = -scale.y;
  material->mainTextureScale = scale;
  material->mainTextureOffset = offset;
}

}  // namespace engine
