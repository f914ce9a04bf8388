/*
 * Turns the bindings asset into an InputBindings and answers lookups in it. Load reads the file
 * and hands the JSON to Parse, which walks the three sections and lets a Reader check and convert
 * each value. The first bad value throws a ContentError carrying the file name and JSON path, so a
 * caller gets either complete bindings or none.
 */
#include "platform/input/InputBindings.h"

#include "platform/data/ContentError.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/JsonFile.h"

namespace engine {

namespace {

/// Reads the members of an object, refusing members not in allowed.
class Reader {
 public:
  explicit Reader(const std::string& file) : file_(file) {}

  // Checks only for members that should not be there; a missing one is left to the caller. Returns
  // j itself, not a copy.
  const nlohmann::json& Object(const nlohmann::json& j, const std::string& path,
                               std::initializer_list<const char*> allowed) const {
    if (!j.is_object()) Fail(path, "expected an object");
    for (const auto& [member, value] : j.items()) {
      bool known = false;
      for (const char* a : allowed)
        known = known || member == a;
      if (!known) Fail(JsonPathJoin(path, member), "unknown field '" + member + "'");
    }
    return j;
  }

  // A name that resolves to Key::None is refused, so an entry cannot be written as unbound;
  // leaving it out does that.
  Key KeyNamed(const nlohmann::json& j, const std::string& path) const {
    if (!j.is_string()) Fail(path, "expected the name of a key");
    const std::string name = j.get<std::string>();
    const Key key = KeyFromName(name);
    if (key == Key::None) Fail(path, "unknown key '" + name + "'");
    return key;
  }

  // Searches the names from GamepadButtonName, so the parser needs no second table that could
  // drift from the enum.
  GamepadButton ButtonNamed(const std::string& name, const std::string& path) const {
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
      if (name == GamepadButtonName(GamepadButton(b))) return GamepadButton(b);
    }
    Fail(path, "unknown gamepad button '" + name + "'");
  }

  // A JSON value of another type compares unequal to each string and ends in the same error.
  Joystick::Stick StickNamed(const nlohmann::json& j, const std::string& path) const {
    if (j == "Left") return Joystick::Stick::Left;
    if (j == "Right") return Joystick::Stick::Right;
    if (j == "None") return Joystick::Stick::None;
    Fail(path, "expected \"Left\", \"Right\" or \"None\"");
  }

  Joystick::KeyBinding Keys(const nlohmann::json& j, const std::string& path) const {
    Object(j, path, {"up", "left", "down", "right"});
    auto key = [&](const char* side) {
      if (!j.contains(side)) Fail(path, std::string("expected the key of '") + side + "'");
      return KeyNamed(j.at(side), path + "/" + side);
    };
    // The order must match that of KeyBinding. The braces evaluate left to right, so with several
    // sides missing, the first in this order is reported.
    return {key("up"), key("left"), key("down"), key("right")};
  }

  // Each member is optional: one left out keeps the default of JoystickControls, which is no keys,
  // no stick and no direction pad.
  InputBindings::JoystickControls Controls(const nlohmann::json& j, const std::string& path) const {
    Object(j, path, {"keys", "stick", "dpad"});
    InputBindings::JoystickControls c;
    if (j.contains("keys")) {
      const nlohmann::json& keys = j.at("keys");
      if (!keys.is_array()) Fail(path + "/keys", "expected a list of key sets");
      for (size_t i = 0; i < keys.size(); ++i)
        c.keys.push_back(Keys(keys[i], JsonPathJoin(path + "/keys", i)));
    }
    if (j.contains("stick")) c.stick = StickNamed(j.at("stick"), path + "/stick");
    if (j.contains("dpad")) {
      if (!j.at("dpad").is_boolean()) Fail(path + "/dpad", "expected true or false");
      c.dpad = j.at("dpad").get<bool>();
    }
    return c;
  }

  // Being noreturn lets the converters above end in Fail without returning a value.
  [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
    throw ContentError(file_, path, problem);
  }

 private:
  // A reference, so the name passed in must outlive the Reader.
  const std::string& file_;
};

}  // namespace

InputBindings InputBindings::Load(const std::filesystem::path& assetsDir) {
  const std::filesystem::path full = assetsDir / kAssetFile;
  // A missing file is not an error, unlike a file with bad content.
  if (!std::filesystem::exists(full)) return {};
  return Parse(ReadJsonFile(full, kAssetFile), kAssetFile);
}

InputBindings InputBindings::Parse(const nlohmann::json& j, const std::string& file) {
  const Reader read(file);
  read.Object(j, "", {"joysticks", "gamepadButtons", "actions"});
  InputBindings bindings;
  if (j.contains("joysticks")) {
    const nlohmann::json& sticks = j.at("joysticks");
    if (!sticks.is_object()) read.Fail("/joysticks", "expected an object of joystick names");
    for (const auto& [name, controls] : sticks.items())
      bindings.joysticks[name] = read.Controls(controls, JsonPathJoin("/joysticks", name));
  }
  if (j.contains("gamepadButtons")) {
    const nlohmann::json& buttons = j.at("gamepadButtons");
    if (!buttons.is_object()) read.Fail("/gamepadButtons", "expected an object");
    for (const auto& [name, key] : buttons.items()) {
      // The button's path serves both checks, so a bad button name and a bad key are reported at
      // the same place.
      const std::string path = JsonPathJoin("/gamepadButtons", name);
      bindings.buttonKeys[static_cast<int>(read.ButtonNamed(name, path))] =
          read.KeyNamed(key, path);
    }
  }
  if (j.contains("actions")) {
    const nlohmann::json& actions = j.at("actions");
    if (!actions.is_object()) read.Fail("/actions", "expected an object of action names");
    for (const auto& [name, key] : actions.items())
      bindings.actions[name] = read.KeyNamed(key, JsonPathJoin("/actions", name));
  }
  return bindings;
}

InputBindings::JoystickControls InputBindings::controls(std::string_view name) const {
  // The map's std::less<> allows a lookup by string_view without building a std::string.
  auto it = joysticks.find(name);
  return it == joysticks.end() ? JoystickControls{} : it->second;
}

Key InputBindings::keyFor(GamepadButton button) const {
  const int b = static_cast<int>(button);
  // The check keeps Count, or a number cast to the enum, from indexing past the array.
  return b >= 0 && b < static_cast<int>(GamepadButton::Count) ? buttonKeys[b] : Key::None;
}

Key InputBindings::keyOf(std::string_view action) const {
  auto it = actions.find(action);
  return it == actions.end() ? Key::None : it->second;
}

}  // namespace engine
