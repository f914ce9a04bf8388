#pragma once

namespace engine {

/// A gamepad's sticks, y positive downwards as gamepads report it.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, Count };

/// A gamepad's buttons by position (South is the lowest face button).
enum class GamepadButton {
  South,
  East,
  West,
  North,
  Back,
  Start,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};

/// The button's name as written in the bindings asset and in docs ("South", "DpadUp").
const char* GamepadButtonName(GamepadButton button);

}  // namespace engine
