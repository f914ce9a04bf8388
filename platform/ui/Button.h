#pragma once

#include <functional>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

/// A control that raises onClick when tapped: pressed and released on it, without the finger
/// having dragged a scroll area meanwhile. Derived buttons may override the press calls and
/// call these for the feedback.
class Button : public Selectable {
  HR_COMPONENT(Button)
  UiEvent<> onClick;

  template <class V>
  void Reflect(V& v) {
    ReflectSelectable(v);
    v("onClick", onClick.calls);
  }

  void OnPointerClick(const PointerEvent& e) override;
  /// Raises onClick as a tap would, if the button is interactable (scripted pilots).
  void Press();

  /// Run on every click of every button, before its calls: the game's tap sound.
  static inline std::function<void()> clickFeedback;
};

}  // namespace engine
