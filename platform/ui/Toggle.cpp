/*
 * Keeps a toggle's check graphic matched to isOn, whether the value changes by a tap, a setter or
 * a direct write.
 */
#include "platform/ui/Toggle.h"

#include "platform/data/ComponentRegistry.h"

namespace engine {

HR_REGISTER_COMPONENT(Toggle, "Toggle")

void Toggle::SetIsOn(bool value) {
  if (value == isOn) return;
  isOn = value;
  ShowGraphic();
  // Comes last, so a listener that sets the same value again returns at once.
  onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn = value;
  ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::Update() {
  Selectable::Update();
  ShowGraphic();  // isOn is a public field: follow writes made directly
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get(); g && g->enabled() != isOn) g->set_enabled(isOn);
}

}  // namespace engine
