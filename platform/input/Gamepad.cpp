/*
 * Gives gamepad buttons the names that the bindings parser compares with.
 */
#include "platform/input/Gamepad.h"

namespace engine {

const char* GamepadButtonName(GamepadButton button) {
  // Listed in enum order, as the button's value is the index; the assert stops a count mismatch.
  static const char* const names[] = {"South", "East",   "West",     "North",    "Back",
                                      "Start", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
  static_assert(sizeof(names) / sizeof(names[0]) == static_cast<int>(GamepadButton::Count));
  const int b = static_cast<int>(button);
  return b >= 0 && b < static_cast<int>(GamepadButton::Count) ? names[b] : "None";
}

}  // namespace engine
