#pragma once

#include <map>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

namespace engine {

/// What the on-screen joysticks report, by joystick name ("Player" moves, "Rotate" looks):
/// the stick's axes in the unit circle (x right, y up) and whether a finger holds it. The
/// joystick views of the user interface write here; the input layer reads it and adds the
/// keyboard and gamepad sticks of the same name.
class JoystickInput : public EngineSystem {
 public:
  struct State {
    Vec2 axes{0.0f};
    bool held = false;
  };
  /// Sets the state of the named joystick.
  void Set(const std::string& name, Vec2 axes, bool held);
  /// The last state of the named joystick (centred and released if never set).
  State Get(const std::string& name) const;
  Vec2 axes(const std::string& name) const { return Get(name).axes; }

 private:
  std::map<std::string, State> sticks_;
};

}  // namespace engine
