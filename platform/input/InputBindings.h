#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Gamepad.h"
#include "platform/input/Joystick.h"
#include "platform/input/Key.h"

namespace engine {

/// Which keys and gamepad controls drive each named joystick, which gamepad buttons stand in
/// for keys, and which key triggers each named action. The engine knows no joystick names: they
/// come from the bindings asset (kAssetFile below the assets directory), so that a player rebinds
/// keys by editing one file.
class InputBindings {
 public:
  static constexpr const char* kAssetFile = "resources/InputBindings.json";

  /// The controls of one named joystick.
  struct JoystickControls {
    std::vector<Joystick::KeyBinding> keys;
    Joystick::Stick stick = Joystick::Stick::None;
    /// The gamepad's direction pad pushes it too (and wins over the stick while pressed).
    bool dpad = false;
  };

  /// The bindings asset of the assets directory; no bindings if there is no such file. Bad
  /// content (an unknown key or button name, a missing or misspelt field) is a ContentError.
  static InputBindings Load(const std::filesystem::path& assetsDir);
  /// Reads the bindings from parsed JSON; file is the name used in error messages.
  static InputBindings Parse(const nlohmann::json& j, const std::string& file);

  /// The controls bound to the joystick of this name (none if it has no entry).
  JoystickControls controls(std::string_view name) const;
  /// The key a gamepad button stands in for (Key::None if none).
  Key keyFor(GamepadButton button) const;
  /// The key bound to the action of this name (Key::None if it has none: the action is off).
  Key keyOf(std::string_view action) const;

  std::map<std::string, JoystickControls, std::less<>> joysticks;
  std::array<Key, static_cast<int>(GamepadButton::Count)> buttonKeys{};
  std::map<std::string, Key, std::less<>> actions;
};

}  // namespace engine
