/*
 * Runs pointer clicks and scripted presses through one path: the interactable check, the shared
 * feedback, then onClick.
 */
#include "platform/ui/Button.h"

#include "platform/data/ComponentRegistry.h"

namespace engine {

HR_REGISTER_COMPONENT(Button, "Button")

void Button::OnPointerClick(const PointerEvent&) {
  Press();
}

void Button::Press() {
  if (!IsInteractable()) return;
  if (clickFeedback) clickFeedback();
  onClick.Invoke();
}

}  // namespace engine
