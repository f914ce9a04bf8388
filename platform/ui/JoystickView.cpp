/*
 * Turns finger positions into stick axes: pointer down and drag go through Track, which moves the
 * knob and publishes, while pointer up and disabling go through Release, which centres both.
 */
#include "platform/ui/JoystickView.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/InputSystem.h"

namespace engine {

HR_REGISTER_COMPONENT(JoystickView, "JoystickView")

void JoystickView::OnPointerDown(const PointerEvent& e) {
  held_ = true;
  Track(e.position);
}

void JoystickView::OnDrag(const PointerEvent& e) {
  if (held_) Track(e.position);
}

void JoystickView::OnPointerUp(const PointerEvent&) {
  Release();
}

void JoystickView::OnDisable() {
  Release();
}

void JoystickView::Track(Vec2 screen) {
  const auto* base = GetComponent<RectTransform>();
  if (!base) return;
  const Vec4 r = base->rect();
  const Vec2 center{r.x + r.z * 0.5f, r.y + r.w * 0.5f};
  // The floor keeps the division below finite when the rectangle has no size.
  const float radius = std::max(std::min(r.z, r.w) * 0.5f, 1e-3f);
  Vec2 v = (base->ScreenToLocal(screen) - center) / radius;
  const float length = glm::length(v);
  if (length > 1.0f) v /= length;
  // Axes past the dead zone are not rescaled: with deadZone 0.2, a length of 0.1 becomes 0 and 0.3
  // stays 0.3.
  if (length < deadZone) v = Vec2{0.0f};
  axes_ = v;
  if (RectTransform* knob = handle.get()) knob->anchoredPosition = v * radius * handleRange;
  Publish();
}

void JoystickView::Release() {
  // Read before the reset; disabling an idle stick then publishes nothing.
  const bool wasActive = held_ || axes_ != Vec2{0.0f};
  held_ = false;
  axes_ = Vec2{0.0f};
  if (RectTransform* knob = handle.get()) knob->anchoredPosition = Vec2{0.0f};
  if (wasActive) Publish();
}

void JoystickView::Publish() {
  if (joystickName.empty()) return;
  gameObject()->world()->GetSystem<InputSystem>().joystick(joystickName).Drive(axes_, held_);
}

}  // namespace engine
