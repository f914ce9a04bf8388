#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

/// Base of the controls a finger presses (buttons, toggles, input fields): the interactable
/// switch and the press feedback, a tint over the target graphic and a slight shrink of the
/// control while it is held, eased over fadeDuration real seconds.
class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  /// The graphic tinted by the feedback; by default the one on the same object.
  Ref<Graphic> targetGraphic;
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.8f, 0.8f, 0.8f, 1.0f};
  Color disabledColor{0.8f, 0.8f, 0.8f, 0.5f};
  /// Scale of the control while held (1: no shrink).
  float pressedScale = 0.94f;
  /// Real seconds the feedback takes to come and go.
  float fadeDuration = 0.08f;

  template <class V>
  void ReflectSelectable(V& v) {
    v("interactable", interactable);
    v("targetGraphic", targetGraphic);
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
    v("pressedScale", pressedScale);
    v("fadeDuration", fadeDuration);
  }

  /// Interactable, and enabled on an active object.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  /// A pointer is holding the control down.
  bool isPressed() const { return pressed_; }
  /// How far the press feedback has come: 0 released ... 1 fully pressed.
  float pressAmount() const { return feedback_; }

  int handledEvents() const override { return kPress; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void ApplyFeedback();
  bool pressed_ = false;
  float feedback_ = 0.0f;
};

}  // namespace engine
