/*
 * Resolves a sprite's rectangle, falling back to the whole texture, and derives its texture
 * coordinates and aspect ratio from it.
 */
#include "platform/ui/Sprite.h"

namespace engine {

Sprite::Sprite(Texture* texture, Vec4 rect) : texture_(texture), rect_(rect) {}

Vec4 Sprite::textureRect() const {
  const Texture* t = texture_.get();
  if (rect_.z > 0.0f || !t) return rect_;
  return {0.0f, 0.0f, static_cast<float>(t->width()), static_cast<float>(t->height())};
}

Vec4 Sprite::uv() const {
  const Texture* t = texture_.get();
  if (!t || t->width() == 0 || t->height() == 0) return {0.0f, 0.0f, 1.0f, 1.0f};
  const Vec4 r = textureRect();
  const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
  // A 32 by 32 rectangle at (64, 0) in a 128 by 64 texture gives (0.5, 0, 0.75, 0.5).
  return {r.x / w, r.y / h, (r.x + r.z) / w, (r.y + r.w) / h};
}

float Sprite::aspect() const {
  const Vec4 r = textureRect();
  return r.w > 0.0f ? r.z / r.w : 1.0f;
}

}  // namespace engine
