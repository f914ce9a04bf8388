#include "platform/ui/Button.h"

#include "platform/data/ComponentRegistry.h"

namespace engine {

HR_REGISTER_COMPONENT(Button, "Button")

void Button::OnPointerClick(const PointerEvent&) {
  Press();
}

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
