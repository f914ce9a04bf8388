/*
 * Draws the texture as one rectangle, turning the uv origin and size into two corners.
 */
#include "platform/ui/RawImage.h"

#include <algorithm>

#include "platform/data/ComponentRegistry.h"

namespace engine {

HR_REGISTER_COMPONENT(RawImage, "RawImage")

void RawImage::Draw(UiDrawContext& ctx, const ScreenRect& rect) {
  DrawRect2D r;
  r.x = rect.x;
  r.y = rect.y;
  r.w = rect.w;
  r.h = rect.h;
  r.color = drawColor();
  r.texture = texture.get();
  r.uv = {uvRect.x, uvRect.y, uvRect.x + uvRect.z, uvRect.y + uvRect.w};
  // Limited to half the shorter side: 100 x 40 pixels allow at most 20.
  r.cornerRadius = std::clamp(cornerRadius * ctx.scale, 0.0f, std::min(rect.w, rect.h) * 0.5f);
  ctx.Add(r);
}

}  // namespace engine
