/*
 * Works out element rectangles in two ways. rect() climbs the parents and uses their current
 * anchors, while the screen queries read what the last SetLayout() stored. A changed anchor
 * therefore shows in rect() at once, but in screenRect() only after the next layout.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Canvas.h"

namespace engine {

HR_REGISTER_COMPONENT(RectTransform, "RectTransform")

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
  const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  // Rectangles that do not overlap give a zero width or height, never a negative one, so empty()
  // holds.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Vec4 RectTransform::rect() const {
  if (const auto* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    const Vec2 s = canvas->canvasSize();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
  }
  Vec2 parentSize{0.0f};
  if (GameObject* p = gameObject()->parentObject()) {
    if (const auto* parent = p->GetComponent<RectTransform>()) parentSize = parent->size();
  }
  // Anchors 0 to 1 in a parent 400 wide with sizeDelta -20 give 380.
  const Vec2 s = parentSize * (anchorMax - anchorMin) + sizeDelta;
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSize(Vec2 size) {
  const Vec2 anchor = (anchorMin + anchorMax) * 0.5f;
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
}

ScreenRect RectTransform::screenRect() const {
  // rect_ is y-up around the pivot; the screen is y-down.
  return {screenPivot_.x + rect_.x * screenScale_.x,
          screenPivot_.y - (rect_.y + rect_.w) * screenScale_.y, rect_.z * screenScale_.x,
          rect_.w * screenScale_.y};
}

Vec2 RectTransform::worldPosition() const {
  return {screenPivot_.x, screenHeight_ - screenPivot_.y};
}

Vec2 RectTransform::ScreenToLocal(Vec2 p) const {
  // The floor avoids a division by zero for an element scaled down to nothing.
  const Vec2 s{std::max(screenScale_.x, 1e-6f), std::max(screenScale_.y, 1e-6f)};
  return {(p.x - screenPivot_.x) / s.x, (screenPivot_.y - p.y) / s.y};
}

void RectTransform::SetLayout(const Vec4& r, Vec2 screenPivot, Vec2 scale, float screenHeight) {
  rect_ = r;
  screenPivot_ = screenPivot;
  screenScale_ = scale;
  screenHeight_ = screenHeight;
  laidOut_ = true;
}

void RectTransform::AbsorbTransformMove() {
  const Vec3& local = transform()->localPosition();
  const Vec2 now{local.x, local.y};
  // Only the difference counts: a Transform moved from x 10 to 15 adds 5. This must run before
  // WriteTransformPosition(), which would overwrite the move.
  if (now != written_) anchoredPosition += now - written_;
  written_ = now;
}

void RectTransform::WriteTransformPosition(Vec2 localPivot) {
  const Vec3& local = transform()->localPosition();
  if (local.x != localPivot.x || local.y != localPivot.y) {
    transform()->set_localPosition({localPivot.x, localPivot.y, local.z});
  }
  // Remembered so that the next AbsorbTransformMove() does not take this write for an outside
  // move.
  written_ = localPivot;
}

}  // namespace engine
