#pragma once

#include "foundation/Event.h"
#include "platform/ui/Button.h"

namespace Tavi::UI {

/// A button that also reports the finger: onPointerDown when pressed, onPointerUp when let go,
/// and onPointerHover every frame while it is held down (on the button or off it).
class Button : public engine::Button {
  HR_COMPONENT(Button)
  bool isPointerDown = false;
  Event<> onPointerDown;
  Event<> onPointerUp;
  Event<> onPointerHover;

  template <class V>
  void Reflect(V& v) {
    engine::Button::Reflect(v);
  }

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  void Update() override;
};

}  // namespace Tavi::UI
