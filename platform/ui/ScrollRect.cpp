/*
 * Moves the content by changing its anchoredPosition, from three sources: drags, wheel steps and
 * the glide or spring-back in LateUpdate(). Each proposes a position, asks CalculateOffset() how
 * far that lies out of bounds, corrects it according to movementType and hands it to
 * SetContentPosition(), which applies the axis locks and raises the event. While a drag lasts,
 * LateUpdate() only measures the speed; once dragging_ is cleared, that speed feeds the glide.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"

namespace engine {

HR_REGISTER_COMPONENT(ScrollRect, "ScrollRect")

namespace {

/// Past the edge the content follows the finger less and less.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // Keeps the sign of the pull and stays below viewSize: 100 units past the edge of a 100 unit
  // view give (1 - 1 / 1.55) * 100, about 35.
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0.0f ? -1.0f : 1.0f);
}

/// Critically damped approach of target (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // A polynomial approximation of exp(-x), which keeps the step stable for long frames.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // True when the step has passed the target, from either side; landing exactly on it prevents a
  // swing back and forth.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = 0.0f;
  }
  return out;
}

/// The pivot of rt relative to its parent's pivot, in the parent's canvas units.
Vec2 PivotInParent(const RectTransform& rt) {
  Vec4 parentRect{0.0f};
  if (GameObject* p = rt.gameObject()->parentObject()) {
    if (auto* parent = p->GetComponent<RectTransform>()) parentRect = parent->rect();
  }
  const Vec2 parentMin{parentRect.x, parentRect.y}, parentSize{parentRect.z, parentRect.w};
  // The reference point lies between the anchors at the pivot's fraction: with anchors 0 to 1,
  // pivot 0.5 and a parent 200 wide, it is 100 from the parent's left edge.
  return parentMin + parentSize * (rt.anchorMin + (rt.anchorMax - rt.anchorMin) * rt.pivot) +
         rt.anchoredPosition;
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  const RectTransform* v = View();
  if (!v) return {};
  const Vec4 r = v->rect();
  return {{r.x, r.y}, {r.x + r.z, r.y + r.w}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  // In the viewport's units around its pivot: content is the viewport's child.
  const RectTransform* c = content.get();
  if (!c) return {};
  const Vec4 r = c->rect();
  const Vec2 at = PivotInParent(*c);
  const Vec3 scale = c->transform()->localScale();
  const Vec2 min = at + Vec2{r.x * scale.x, r.y * scale.y};
  return {min, min + Vec2{r.z * scale.x, r.w * scale.y}};
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset{0.0f};
  if (movementType == MovementType::Unrestricted || !content) return offset;
  const Bounds view = ViewBounds();
  Bounds c = ContentBounds();
  // Content smaller than the view counts as view-sized, placed by its pivot.
  const Vec2 excess = view.size() - c.size();
  const Vec2 pivot = content->pivot;
  for (int axis = 0; axis < 2; ++axis) {
    if (excess[axis] > 0.0f) {
      // Grows the bounds to view size around the pivot. With a view of 0 to 100, content at 60 to
      // 100 and pivot 1, the centre moves from 80 to 50 and the bounds become 0 to 100, so
      // top-pivoted content rests at the top.
      const float center = (c.min[axis] + c.max[axis]) * 0.5f - excess[axis] * (pivot[axis] - 0.5f);
      c.min[axis] = center - view.size()[axis] * 0.5f;
      c.max[axis] = center + view.size()[axis] * 0.5f;
    }
  }
  const bool enabled[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabled[axis]) continue;
    const float min = c.min[axis] + delta[axis], max = c.max[axis] + delta[axis];
    // With a view of 0 to 100 and content of 0 to 300, a delta of 20 puts the lower edge at 20 and
    // gives an offset of -20. The content is at least view-sized here, so at most one edge can be
    // inside the view.
    const float minOffset = view.min[axis] - min, maxOffset = view.max[axis] - max;
    if (minOffset < -0.001f)
      offset[axis] = minOffset;
    else if (maxOffset > 0.001f)
      offset[axis] = maxOffset;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  // Returning early keeps onValueChanged silent when nothing moved, for example on a locked axis.
  if (position == c->anchoredPosition) return;
  c->anchoredPosition = position;
  onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::PointerInView(Vec2 screen) const {
  const RectTransform* v = View();
  return v ? v->ScreenToLocal(screen) : Vec2{0.0f};
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  if (!content) return;
  dragging_ = true;
  velocity_ = Vec2{0.0f};
  // From where the finger went down: the content catches up with it once the drag starts.
  pointerStart_ = PointerInView(e.pressPosition);
  contentStart_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  if (!dragging_ || !content) return;
  // Measured from the start of the drag rather than summed up per event, so corrections made at
  // the edge do not pile up. The viewport's frame is used because it stays put while the content
  // moves.
  Vec2 position = contentStart_ + PointerInView(e.position) - pointerStart_;
  const Vec2 offset = CalculateOffset(position - content->anchoredPosition);
  // Goes back to the edge first; Elastic then gives back a part of the pull. Pulled 20 past the
  // edge of a 100 unit view, the content ends up about 9.9 past it.
  position += offset;
  if (movementType == MovementType::Elastic) {
    const Vec2 viewSize = ViewBounds().size();
    for (int axis = 0; axis < 2; ++axis) {
      if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEvent& e) {
  if (!content) return;
  Vec2 delta = e.scrollDelta;
  if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
  // The sign flips so that one wheel step up, at a sensitivity of 60, moves the content 60 to the
  // right, towards its left end.
  if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta.x = -delta.y;
  // Turning the wheel up shows what lies above: the content moves down.
  Vec2 position = content->anchoredPosition + Vec2{-delta.x, -delta.y} * scrollSensitivity;
  // The wheel stops at the edge even for Elastic; only a drag can pull beyond it.
  if (movementType != MovementType::Unrestricted) {
    position += CalculateOffset(position - content->anchoredPosition);
  }
  velocity_ = Vec2{0.0f};
  SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  const float dt = Time::unscaledDeltaTime();
  // A zero step would divide by zero in the speed measurement below.
  if (dt <= 0.0f) return;
  const Vec2 offset = CalculateOffset(Vec2{0.0f});
  if (!dragging_ && (offset != Vec2{0.0f} || velocity_ != Vec2{0.0f})) {
    Vec2 position = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
        float speed = velocity_[axis];
        position[axis] =
            SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
        // Speeds below one unit per second count as standstill, which ends the slow tail of the
        // movement.
        velocity_[axis] = std::fabs(speed) < 1.0f ? 0.0f : speed;
      } else if (inertia) {
        // The power makes the slowdown independent of the frame rate: at 0.135, two steps of half
        // a second each keep about 0.367, together 0.135.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped)
      position += CalculateOffset(position - c->anchoredPosition);
    SetContentPosition(position);
  }
  if (dragging_ && inertia) {
    const Vec2 fresh = (c->anchoredPosition - previous_) / dt;
    // Blends in the new speed by 10 * dt, about a sixth at 60 frames per second, so one uneven
    // frame before release does not decide the glide.
    velocity_ = glm::mix(velocity_, fresh, std::min(1.0f, dt * 10.0f));
  }
  // Updated without a drag too, so that the first measurement of a drag spans a single frame.
  previous_ = c->anchoredPosition;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = Vec2{0.0f};
}

Vec2 ScrollRect::normalizedPosition() const {
  const Bounds view = ViewBounds(), c = ContentBounds();
  Vec2 out{0.0f};
  for (int axis = 0; axis < 2; ++axis) {
    const float room = c.size()[axis] - view.size()[axis];
    // A view of 0 to 100 over content from -150 to 150 leaves room 200 and gives 150 / 200 = 0.75.
    // Content that fits reports 0.
    out[axis] = room <= 0.0f ? 0.0f : (view.min[axis] - c.min[axis]) / room;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
  RectTransform* c = content.get();
  if (!c) return;
  const Bounds view = ViewBounds(), bounds = ContentBounds();
  Vec2 position = c->anchoredPosition;
  for (int axis = 0; axis < 2; ++axis) {
    const float room = bounds.size()[axis] - view.size()[axis];
    if (room <= 0.0f) continue;
    // The inverse of normalizedPosition(): in that example a value of 0.5 wants the lower edge at
    // -100, so the content moves by 50. An axis without room keeps its position.
    position[axis] += (view.min[axis] - value[axis] * room) - bounds.min[axis];
  }
  velocity_ = Vec2{0.0f};
  SetContentPosition(position);
}

}  // namespace engine
