// One value per named joystick, whatever drives it: a finger or the mouse on the on-screen stick,
// the keys and the gamepad stick bound to it, or a practice pilot. The player's contestant reads
// that one value, so each source turns it the same way.
#include <gtest/gtest.h>

#include <functional>

#include "actors/Player.h"
#include "app/UiPointerBridge.h"
#include "app/practice/PilotStick.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameWorld.h"
#include "tests/support/TestScenes.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// The plain course of the player's controller and the "Player" on-screen stick: a base 200
// pixels wide centred at (150, 810) of a 540 x 960 screen.
const std::string kCourse = std::string(R"({ "objects": [)") + testing_support::kFlatCourseObjects +
                            ",\n" + testing_support::StickCanvas("Player", 1.0f) + "] }";

constexpr float kRadius = 100.0f;

/// One way of pushing the joystick: press toward axes (a drag lands on the base first, one frame
/// before it moves), then let go. The push shows from the frame after press returns.
using Step = std::function<void(engine::World&, Vec2 base, Vec2 axes)>;
struct Source {
  const char* name;
  Step press;
  Step release;
};

engine::InputSystem& In(engine::World& world) {
  return world.GetSystem<engine::InputSystem>();
}

/// Screen pixels (y down) of a deflection (y up) from the base.
Vec2 Offset(Vec2 axes) {
  return Vec2{axes.x, -axes.y} * kRadius;
}

/// The key of the game's bindings that pushes the "Player" joystick this way.
engine::Key KeyToward(Vec2 axes) {
  if (axes.y > 0.5f) return engine::Key::W;
  if (axes.y < -0.5f) return engine::Key::S;
  return axes.x > 0.0f ? engine::Key::D : engine::Key::A;
}

const Source kSources[] = {
    {"a finger on the on-screen stick",
     [](engine::World& w, Vec2 base, Vec2 axes) {
       In(w).InjectTouch(0, engine::TouchPhase::Began, base);
       w.Frame();
       In(w).InjectTouch(0, engine::TouchPhase::Moved, base + Offset(axes));
     },
     [](engine::World& w, Vec2 base, Vec2 axes) {
       In(w).InjectTouch(0, engine::TouchPhase::Ended, base + Offset(axes));
     }},
    {"a mouse drag on the on-screen stick",
     [](engine::World& w, Vec2 base, Vec2 axes) {
       In(w).InjectMouseButton(0, true, base);
       w.Frame();
       In(w).InjectMouseMove(base + Offset(axes));
     },
     [](engine::World& w, Vec2 base, Vec2 axes) {
       In(w).InjectMouseButton(0, false, base + Offset(axes));
     }},
    {"the keys", [](engine::World& w, Vec2, Vec2 axes) { In(w).InjectKey(KeyToward(axes), true); },
     [](engine::World& w, Vec2, Vec2 axes) { In(w).InjectKey(KeyToward(axes), false); }},
    {"the gamepad's left stick",
     [](engine::World& w, Vec2, Vec2 axes) {
       In(w).InjectGamepadAxis(engine::GamepadAxis::LeftX, axes.x);
       In(w).InjectGamepadAxis(engine::GamepadAxis::LeftY, -axes.y);  // gamepads report y down
     },
     [](engine::World& w, Vec2, Vec2) {
       In(w).InjectGamepadAxis(engine::GamepadAxis::LeftX, 0.0f);
       In(w).InjectGamepadAxis(engine::GamepadAxis::LeftY, 0.0f);
     }},
    {"a practice pilot", [](engine::World&, Vec2, Vec2 axes) { app::HoldStick(axes); },
     [](engine::World&, Vec2, Vec2) { app::ReleaseStick(); }},
};

class JoystickSources : public ::testing::Test {
 protected:
  JoystickSources() {
    game.LoadText("Course", kCourse);
    app::ConnectUserInterface(game.world());
    player = engine::FindObjectOfType<Player>();
    game.RunSeconds(1.2);  // the count-down of one step, and the contestant has settled
  }
  Vec2 Base() {
    return game.world()
        .Find("Canvas/Stick")
        ->GetComponent<engine::RectTransform>()
        ->screenRect()
        .center();
  }

  testing_support::GameWorld game;
  Player* player = nullptr;
};

TEST_F(JoystickSources, EverySourceGivesTheSameValueAndTurnsTheContestantTheSameWay) {
  struct Push {
    Vec2 axes;
    Vec3 facing;  // camera-relative: up walks away from the camera, right walks to +X
  };
  const Push pushes[] = {{{0, 1}, {0, 0, 1}}, {{1, 0}, {1, 0, 0}}, {{-1, 0}, {-1, 0, 0}}};
  for (const Source& source : kSources) {
    for (const Push& push : pushes) {
      SCOPED_TRACE(testing::Message()
                   << source.name << " toward " << push.axes.x << "," << push.axes.y);
      source.press(game.world(), Base(), push.axes);
      game.world().Frame();
      const Vec2 value = engine::Joystick::Get("Player").Direction();
      EXPECT_NEAR(value.x, push.axes.x, 1e-4f);
      EXPECT_NEAR(value.y, push.axes.y, 1e-4f);
      const Vec3 facing = player->transform()->forward();
      EXPECT_NEAR(facing.x, push.facing.x, 1e-3f);
      EXPECT_NEAR(facing.z, push.facing.z, 1e-3f);

      source.release(game.world(), Base(), push.axes);
      game.world().Frame();
      EXPECT_EQ(engine::Joystick::Get("Player").Direction(), Vec2(0.0f)) << "let go";
    }
  }
}

}  // namespace
