/*
 * Adds press, release and held events to the platform button, using a flag set on press and
 * cleared on release that Update polls.
 */
#include "foundation/Button.h"

#include "platform/data/ComponentRegistry.h"

namespace Tavi::UI {

HR_REGISTER_COMPONENT(Button, "Tavi.UI.Button")

void Button::OnPointerDown(const engine::PointerEvent& e) {
  // Set before the event, so listeners already see the new state.
  isPointerDown = true;
  onPointerDown.Invoke();
  engine::Button::OnPointerDown(e);
}

void Button::OnPointerUp(const engine::PointerEvent& e) {
  isPointerDown = false;
  onPointerUp.Invoke();
  engine::Button::OnPointerUp(e);
}

void Button::Update() {
  engine::Button::Update();
  if (isPointerDown) onPointerHover.Invoke();
}

}  // namespace Tavi::UI
