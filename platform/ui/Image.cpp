/*
 * Turns an image into one rectangle for the draw context, textured when the sprite has a texture
 * and flat otherwise. Draw and DrawOutline both pass their area through Fitted first, so the ring
 * follows the picture and not the empty bands beside it.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Outline.h"

namespace engine {

HR_REGISTER_COMPONENT(Image, "Image")

ScreenRect Image::Fitted(const ScreenRect& rect) const {
  const Sprite* s = sprite.get();
  if (!preserveAspect || !s || rect.h <= 0) return rect;
  const float want = s->aspect();
  if (rect.w / rect.h > want) {
    // The area is too wide: 200 by 100 with aspect 1 gives w = 100 and moves x by 50.
    const float w = rect.h * want;
    return {rect.x + (rect.w - w) * 0.5f, rect.y, w, rect.h};
  }
  const float h = rect.w / want;
  return {rect.x, rect.y + (rect.h - h) * 0.5f, rect.w, h};
}

void Image::Draw(UiDrawContext& ctx, const ScreenRect& area) {
  const ScreenRect rect = Fitted(area);
  DrawRect2D r;
  r.x = rect.x;
  r.y = rect.y;
  r.w = rect.w;
  r.h = rect.h;
  r.color = drawColor();
  if (const Sprite* s = sprite.get(); s && s->texture()) {
    r.texture = s->texture();
    r.uv = s->uv();
  }
  r.cornerRadius = std::clamp(cornerRadius * ctx.scale, 0.0f, std::min(rect.w, rect.h) * 0.5f);
  ctx.Add(r);
}

void Image::DrawOutline(UiDrawContext& ctx, const ScreenRect& area, const Outline& outline) {
  const ScreenRect rect = Fitted(area);
  const Vec2 d = glm::abs(outline.effectDistance) * ctx.scale;
  DrawRect2D r;
  r.x = rect.x - d.x;
  r.y = rect.y - d.y;
  r.w = rect.w + 2 * d.x;
  r.h = rect.h + 2 * d.y;
  r.color = outline.effectColor * Color{1, 1, 1, drawColor().a};
  const float inner = std::clamp(cornerRadius * ctx.scale, 0.0f, std::min(rect.w, rect.h) * 0.5f);
  // The corner grows with the ring: radius 10 with distances 2 and 3 gives 13, unless half the
  // shorter outer side is less.
  r.cornerRadius = std::min(inner + std::max(d.x, d.y), std::min(r.w, r.h) * 0.5f);
  ctx.Add(r);
}

}  // namespace engine
