/*
 * Supplies the parts that graphics share: clipping on the way to the draw list, tinting, and
 * effects built from shifted copies of the shape. The copies go through DrawShape, which draws
 * nothing in the base class, so a subclass must override it for these default effects to show.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/ui/Outline.h"
#include "platform/ui/Shadow.h"

namespace engine {

Color operator*(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void UiDrawContext::Add(DrawRect2D r) const {
  // With clipped set, an empty clip draws nothing; with it unset, clip is ignored.
  if (clipped) {
    if (clip.empty()) return;
    const ScreenRect box{r.x, r.y, r.w, r.h};
    if (box.Intersect(clip).empty()) return;  // wholly outside: not worth a draw
    r.clipX = clip.x;
    r.clipY = clip.y;
    r.clipW = clip.w;
    r.clipH = clip.h;
  }
  list->Add(r);
}

Color Graphic::drawColor() const {
  return color * tint_;
}

void Graphic::DrawOutline(UiDrawContext& ctx, const ScreenRect& rect, const Outline& outline) {
  // The sign is dropped because copies go both ways on each axis. The 0.7 keeps diagonals about as
  // far out as the straight copies: for 2 by 2, 1.4 each way is about 1.98.
  const Vec2 d = glm::abs(outline.effectDistance) * ctx.scale;
  const Color c = outline.effectColor * Color{1, 1, 1, tint_.a * color.a};
  const Vec2 offsets[] = {{d.x, 0},
                          {-d.x, 0},
                          {0, d.y},
                          {0, -d.y},
                          {d.x * 0.7f, d.y * 0.7f},
                          {-d.x * 0.7f, d.y * 0.7f},
                          {d.x * 0.7f, -d.y * 0.7f},
                          {-d.x * 0.7f, -d.y * 0.7f}};
  for (const Vec2& o : offsets)
    DrawShape(ctx, rect, o, c);
}

void Graphic::DrawShadow(UiDrawContext& ctx, const ScreenRect& rect, const Shadow& shadow) {
  // Effect distances count y upwards and the screen downwards, so (1, -1) at scale 3 moves the
  // copy 3 pixels right and 3 down.
  const Vec2 offset{shadow.effectDistance.x * ctx.scale, -shadow.effectDistance.y * ctx.scale};
  DrawShape(ctx, rect, offset, shadow.effectColor * Color{1, 1, 1, tint_.a * color.a});
}

}  // namespace engine
