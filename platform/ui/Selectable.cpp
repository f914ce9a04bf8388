/*
 * Keeps a pressed flag set by pointer events and eases a feedback value towards it in Update(),
 * from which ApplyFeedback() derives tint and scale.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace engine {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  ApplyFeedback();
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
}

void Selectable::Update() {
  // A control that stops being interactable while held eases back, though pressed_ stays set until
  // the pointer goes up.
  const float target = pressed_ && IsInteractable() ? 1.0f : 0.0f;
  if (fadeDuration <= 0.0f) {
    feedback_ = target;
  } else {
    // A 0.02 s frame with a 0.08 s fade moves a quarter of the way.
    const float step = Time::unscaledDeltaTime() / fadeDuration;
    feedback_ = feedback_ < target ? std::min(target, feedback_ + step)
                                   : std::max(target, feedback_ - step);
  }
  ApplyFeedback();
}

void Selectable::OnDisable() {
  pressed_ = false;
  // Reset at once, without easing.
  feedback_ = 0.0f;
  ApplyFeedback();
}

void Selectable::ApplyFeedback() {
  if (Graphic* g = targetGraphic.get()) {
    g->SetTint(interactable ? Color::Lerp(normalColor, pressedColor, feedback_) : disabledColor);
  }
  if (auto* rt = GetComponent<RectTransform>())
    rt->feedbackScale = 1.0f + (pressedScale - 1.0f) * feedback_;
}

}  // namespace engine
