/*
 * Keeps the latest state per stick name; Set overwrites it, and Get adds no entry for unknown
 * names.
 */
#include "platform/ui/JoystickInput.h"

namespace engine {

void JoystickInput::Set(const std::string& name, Vec2 axes, bool held) {
  sticks_[name] = {axes, held};
}

JoystickInput::State JoystickInput::Get(const std::string& name) const {
  auto it = sticks_.find(name);
  return it == sticks_.end() ? State{} : it->second;
}

}  // namespace engine
