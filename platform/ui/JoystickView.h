#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace engine {

/// An on-screen joystick: its own rectangle is the base (usually a round image), handle the
/// knob (a child anchored at the base's centre). Pressing and dragging on the base moves the
/// knob with the finger, up to handleRange of the base's radius, and drives the input layer's
/// Joystick of joystickName with the axes; releasing centres it and lets the joystick go. A drag
/// may leave the base and keeps steering until the finger lifts.
class JoystickView : public Component, public PointerHandler {
  HR_COMPONENT(JoystickView)
  /// The Joystick it drives (none while empty).
  std::string joystickName;
  Ref<RectTransform> handle;
  /// Knob travel as a fraction of the base's radius.
  float handleRange = 1.0f;
  /// Axes shorter than this read as centred.
  float deadZone = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("joystickName", joystickName);
    v("handle", handle);
    v("handleRange", handleRange);
    v("deadZone", deadZone);
  }

  /// x right, y up, within the unit circle.
  Vec2 axes() const { return axes_; }
  bool held() const { return held_; }

  int handledEvents() const override { return kPress | kDrag; }
  bool dragStartsAtOnce() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDisable() override;

 private:
  void Track(Vec2 screen);
  void Release();
  void Publish();
  Vec2 axes_{0.0f};
  bool held_ = false;
};

}  // namespace engine
