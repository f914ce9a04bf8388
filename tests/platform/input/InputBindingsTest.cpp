// The bindings asset: which keys and gamepad controls drive each named joystick, and which
// key each named action goes off on. A player edits this one file to rebind keys; a name the
// game does not know stops it with one line.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Joystick.h"
#include "tests/support/TempAssets.h"

using engine::Key;
using engine::Vec2;

namespace {

class Bindings : public ::testing::Test {
 protected:
  // Settings() reads the path of assets while world is still being built. That works because
  // members are constructed in the order they are declared, and assets comes before world.
  Bindings() : world(Settings()) {}
  engine::World::Settings Settings() {
    engine::World::Settings s;
    s.assetsDir = assets.path();
    return s;
  }
  engine::InputSystem& input() { return world.GetSystem<engine::InputSystem>(); }
  /// Loads the bindings text, returning the content error's message (empty if none).
  std::string Load(const std::string& json) {
    // Replaces the bindings file in the temporary directory and then has the input system read it
    // from there, so a test can call this again to rebind. A load that succeeds returns an empty
    // string, which the tests compare with "".
    assets.Write(engine::InputBindings::kAssetFile, json);
    try {
      input().LoadBindings(assets.path());
    } catch (const engine::ContentError& e) {
      return e.what();
    }
    return "";
  }
  // Injected input waits for the next frame, so the frame runs here and the caller can check the
  // result straight away.
  void Press(Key key, bool down) {
    input().InjectKey(key, down);
    world.Frame();
  }

  // Has to stay declared before world: it is then ready when the world's settings ask for the
  // path, and it is destroyed only after the world is gone.
  testing_support::TempDir assets;
  engine::World world;
};

void ExpectAxes(const Vec2& actual, const Vec2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(Bindings, ARebindingInTheAssetMovesTheJoystickToTheNewKeys) {
  ASSERT_EQ(Load(R"({ "joysticks": { "Player": {
      "keys": [ { "up": "Q", "left": "Z", "down": "X", "right": "C" } ] } } })"),
            "");
  Press(Key::Q, true);
  // Up counts as positive y, so the key bound to "up" gives (0, 1).
  ExpectAxes(engine::Joystick::Get("Player").Direction(), {0, 1});
  Press(Key::Q, false);
  Press(Key::W, true);
  ExpectAxes(engine::Joystick::Get("Player").Direction(), {0, 0});  // W is no longer bound
  Press(Key::W, false);
  Press(Key::C, true);
  ExpectAxes(engine::Joystick::Get("Player").Direction(), {1, 0});
}

TEST_F(Bindings, LoadingRebindsJoysticksThatAlreadyExist) {
  ASSERT_EQ(Load(R"({ "joysticks": { "Look": { "keys": [
      { "up": "I", "left": "J", "down": "K", "right": "L" } ] } } })"),
            "");
  // The reference is taken before the second load and read after it, so loading has to change this
  // joystick in place. Replacing the object would leave the reference behind with the old keys.
  engine::Joystick& look = engine::Joystick::Get("Look");
  ASSERT_EQ(Load(R"({ "joysticks": { "Look": { "keys": [
      { "up": "UpArrow", "left": "LeftArrow", "down": "DownArrow", "right": "RightArrow" } ],
      "stick": "Right" } } })"),
            "");
  Press(Key::LeftArrow, true);
  ExpectAxes(look.Direction(), {-1, 0});
  // The arrow is let go, and a frame run, before the stick moves. The (1, 0) below can then only
  // come from the right stick that the second file bound.
  Press(Key::LeftArrow, false);
  input().InjectGamepadAxis(engine::GamepadAxis::RightX, 1.0f);
  world.Frame();
  ExpectAxes(look.Direction(), {1, 0});
}

TEST_F(Bindings, AGamepadButtonStandsInForTheKeyTheAssetNames) {
  ASSERT_EQ(Load(R"({ "gamepadButtons": { "East": "Return" } })"), "");
  input().InjectGamepadButton(engine::GamepadButton::East, true);
  world.Frame();
  EXPECT_TRUE(engine::Input::GetKeyDown(Key::Return));
  // Only East is listed in this asset. The game's own bindings give South the Space key, but that
  // must not act as a default here.
  input().InjectGamepadButton(engine::GamepadButton::South, true);
  world.Frame();
  EXPECT_FALSE(engine::Input::GetKey(Key::Space)) << "South stands in for nothing here";
}

// Checks the bound key, another key, and an action the asset doesn't mention. Asking for the
// unknown action is no error; it just answers false.
TEST_F(Bindings, AnActionGoesOffOnTheKeyTheAssetNamesAndAnUnboundActionNever) {
  ASSERT_EQ(Load(R"({ "actions": { "LeftView": "V" } })"), "");
  struct Row {
    Key key;
    const char* action;
    bool down;
  };
  for (const Row row : {Row{Key::V, "LeftView", true}, Row{Key::A, "LeftView", false},
                        Row{Key::V, "Unbound", false}}) {
    SCOPED_TRACE(std::string(row.action) + " on " + engine::KeyName(row.key));
    Press(row.key, true);
    EXPECT_EQ(engine::Input::GetActionDown(row.action), row.down);
    // The release runs a frame of its own, so the next row starts with no key held, even when it
    // uses V again.
    Press(row.key, false);
    EXPECT_FALSE(engine::Input::GetActionDown(row.action)) << "only the frame it goes down";
  }
}

// No bindings are loaded here. Get still hands out a "Player" joystick, but with an empty key
// list, so W moves nothing.
TEST_F(Bindings, WithoutTheAssetJoysticksHaveNoKeys) {
  Press(Key::W, true);
  EXPECT_TRUE(engine::Joystick::Get("Player").keys.empty());
  ExpectAxes(engine::Joystick::Get("Player").Direction(), {0, 0});
}

TEST_F(Bindings, BadBindingsAreAContentErrorOfOneLine) {
  // The messages start with the asset's file name. Taking it from the constant keeps the expected
  // texts right if the file is moved.
  const std::string file = engine::InputBindings::kAssetFile;
  struct Case {
    const char* json;
    // A std::string, since each message is put together at run time from the file name and the
    // rest of the line.
    std::string message;
  };
  const Case cases[] = {
      {R"({ "joysticks": { "Player": { "keys": [ { "up": "W", "left": "A", "down": "S",
          "right": "Dee" } ] } } })",
       file + ": /joysticks/Player/keys/0/right: unknown key 'Dee'"},
      {R"({ "joysticks": { "Player": { "keys": [ { "up": "W", "left": "A", "down": "S" } ] } } })",
       file + ": /joysticks/Player/keys/0: expected the key of 'right'"},
      {R"({ "joysticks": { "Player": { "keys": [ { "up": 7, "left": "A", "down": "S",
          "right": "D" } ] } } })",
       file + ": /joysticks/Player/keys/0/up: expected the name of a key"},
      {R"({ "joysticks": { "Player": { "stick": "Middle" } } })",
       file + ": /joysticks/Player/stick: expected \"Left\", \"Right\" or \"None\""},
      {R"({ "joysticks": { "Player": { "keyz": [] } } })",
       file + ": /joysticks/Player/keyz: unknown field 'keyz'"},
      {R"({ "gamepadButtons": { "Triangle": "Space" } })",
       file + ": /gamepadButtons/Triangle: unknown gamepad button 'Triangle'"},
      {R"({ "gamepadButtons": { "South": "Spacebar" } })",
       file + ": /gamepadButtons/South: unknown key 'Spacebar'"},
      {R"({ "actions": { "LeftView": "Vee" } })", file + ": /actions/LeftView: unknown key 'Vee'"},
      {R"({ "actions": [ "V" ] })", file + ": /actions: expected an object of action names"},
  };
  // All cases run against the same input system, one after another. If a bad file were accepted,
  // Load would return an empty string and the comparison would fail with the expected message
  // shown.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string message = Load(c.json);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(message.find('\n'), std::string::npos);
  }
}

}  // namespace
