/*
 * Drives the named joysticks by mouse, fingers, keys, gamepad sticks and a widget, and checks the
 * axes each gives. A press inside a joystick's screen area captures the pointer; its offset from
 * the base, divided by the travel, becomes the value, with up positive and the length held to 1.
 * Keys and sticks come from the game's bindings and count only while no drag or widget holds the
 * joystick. Input is injected first and shows after the next frame, whereas Drive acts at once.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Joystick.h"
#include "tests/support/GameWorld.h"

using engine::GamepadAxis;
using engine::Joystick;
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

namespace {

/// The "Player" joystick sits bottom left: base at (120, 840), 60 pixels of travel, presses
/// count within the left half of the lower part of a 540 x 960 screen. "Rotate" mirrors it.
class Joysticks : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game's own bindings: WASD and the arrows for "Player", IJKL for "Rotate".
    input().LoadBindings(testing_support::GameWorld::GameAssets());
    // The arguments are the top left and bottom right corners of the press area, the resting base
    // and the travel in pixels. The second joystick's base is mirrored across the 540 pixel width:
    // 540 - 120 = 420.
    Joystick::Get("Player").SetScreenArea({0, 600}, {270, 960}, {120, 840}, 60);
    Joystick::Get("Rotate").SetScreenArea({270, 600}, {540, 960}, {420, 840}, 60);
  }
  engine::InputSystem& input() { return world.GetSystem<engine::InputSystem>(); }
  void Press(const Vec2& at) {
    input().InjectMouseButton(0, true, at);
    world.Frame();
  }
  void DragTo(const Vec2& at) {
    input().InjectMouseMove(at);
    world.Frame();
  }
  // Releases where the mouse already is, so letting go adds no movement of its own.
  void Release() {
    input().InjectMouseButton(0, false, Input::mousePosition());
    world.Frame();
  }
  // Runs no frame, unlike the mouse helpers, so several keys can go down together. The caller runs
  // the frame, or a following Press does.
  void Hold(Key key, bool down) { input().InjectKey(key, down); }
  static Vec2 Axes(const char* name) {
    return {Joystick::GetHorizontalAxis(name), Joystick::GetVerticalAxis(name)};
  }
  using Input = engine::Input;
  engine::World world;
};

void ExpectAxes(const Vec2& actual, const Vec2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(Joysticks, ADragFromTheBaseGivesTheOffsetOverTheRadiusWithUpPositive) {
  struct Case {
    Vec2 offset;  // screen pixels from the base, y down
    Vec2 axes;
  };
  // An offset of (30, 0) over 60 gives 0.5, and (36, 48) is exactly 60 long and gives (0.6, -0.8).
  // Longer drags keep only their direction: (-90, -120) has length 150 and gives (-0.6, 0.8). The
  // last offset is about 2.2 pixels long, under 4% of the travel, and counts as no push.
  const Case cases[] = {
      {{30, 0}, {0.5f, 0}},      {{0, -60}, {0, 1}}, {{0, 30}, {0, -0.5f}},
      {{36, 48}, {0.6f, -0.8f}}, {{240, 0}, {1, 0}}, {{-90, -120}, {-0.6f, 0.8f}},
      {{2, 1}, {0, 0}},  // inside the dead zone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
    Press({120, 840});
    EXPECT_TRUE(Joystick::Get("Player").isDragging());
    DragTo(Vec2(120, 840) + c.offset);
    ExpectAxes(Axes("Player"), c.axes);
    // The knob stays within its travel even when the pointer is 240 pixels away. The extra 0.001
    // leaves room for rounding.
    EXPECT_LE(glm::length(Joystick::Get("Player").knobPosition() - Vec2(120, 840)), 60.001f);
    Release();
    ExpectAxes(Axes("Player"), {0, 0});
    EXPECT_FALSE(Joystick::Get("Player").isDragging());
  }
}

TEST_F(Joysticks, APressOutsideTheAreaDrivesNothingAndTheDraggingPointerIsMarked) {
  // At y = 300 the press lies above the area, which starts at y = 600, so the joystick must not
  // take this pointer.
  Press({120, 300});
  DragTo({200, 300});
  EXPECT_FALSE(Joystick::Get("Player").isDragging());
  ExpectAxes(Axes("Player"), {0, 0});
  Release();
  Press({100, 840});
  ASSERT_EQ(Input::pointers().size(), 1u);
  EXPECT_EQ(Input::pointers()[0].capturedBy, "Player");
  Release();
  // The pointer is still listed in the frame of its release, but the joystick no longer claims it.
  EXPECT_EQ(Input::pointers()[0].capturedBy, "");
}

TEST_F(Joysticks, TwoFingersDriveBothJoysticksAtOnce) {
  input().InjectTouch(0, TouchPhase::Began, {120, 840});
  input().InjectTouch(1, TouchPhase::Began, {420, 840});
  world.Frame();
  // Finger 0 moves 60 pixels up, the full travel, for (0, 1). Finger 1 moves 30 to the left, half
  // of it, for (-0.5, 0).
  input().InjectTouch(0, TouchPhase::Moved, {120, 780});
  input().InjectTouch(1, TouchPhase::Moved, {390, 840});
  world.Frame();
  ExpectAxes(Axes("Player"), {0, 1});
  ExpectAxes(Axes("Rotate"), {-0.5f, 0});
  input().InjectTouch(0, TouchPhase::Ended, {120, 780});
  world.Frame();
  ExpectAxes(Axes("Player"), {0, 0});
  // The other finger still holds its joystick.
  ExpectAxes(Axes("Rotate"), {-0.5f, 0});
}

TEST_F(Joysticks, AFloatingJoystickPutsItsBaseWhereThePressLands) {
  // The last argument makes the joystick float. With a fixed base, the press at (200, 700) would
  // already be a full push; here the base moves under the finger and the value starts at zero.
  Joystick::Get("Player").SetScreenArea({0, 600}, {270, 960}, {120, 840}, 60, true);
  Press({200, 700});
  EXPECT_EQ(Joystick::Get("Player").center(), Vec2(200, 700));
  ExpectAxes(Axes("Player"), {0, 0});
  DragTo({230, 700});
  ExpectAxes(Axes("Player"), {0.5f, 0});
  Release();
  EXPECT_EQ(Joystick::Get("Player").center(), Vec2(120, 840)) << "back at rest";
}

TEST_F(Joysticks, HidingTheWidgetEndsItsDrag) {
  Press({120, 840});
  DragTo({150, 840});
  // The mouse button is still down at this point, so the drag has to end because the area is gone,
  // not because of a release.
  Joystick::Get("Player").ClearScreenArea();
  world.Frame();
  EXPECT_FALSE(Joystick::Get("Player").isDragging());
  ExpectAxes(Axes("Player"), {0, 0});
}

TEST_F(Joysticks, KeysDrivePlayerWithWasdOrArrowsAndRotateWithIjkl) {
  struct Case {
    std::vector<Key> keys;
    Vec2 player, rotate;
  };
  // Two keys at right angles give a diagonal of length 1, so each axis is the square root of 0.5,
  // about 0.707. Opposite keys such as A and D cancel out.
  const float d = std::sqrt(0.5f);
  const std::vector<Case> cases = {
      {{Key::W}, {0, 1}, {0, 0}},
      {{Key::S}, {0, -1}, {0, 0}},
      {{Key::W, Key::D}, {d, d}, {0, 0}},
      {{Key::LeftArrow}, {-1, 0}, {0, 0}},
      {{Key::A, Key::D}, {0, 0}, {0, 0}},
      {{Key::W, Key::UpArrow}, {0, 1}, {0, 0}},  // both bindings together still give 1
      {{Key::I}, {0, 0}, {0, 1}},
      {{Key::J, Key::K}, {0, 0}, {-d, -d}},
  };
  for (const Case& c : cases) {
    // The index is the distance from the start of the vector. This works only because c is a
    // reference to the element; a copy would have an unrelated address.
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases.data()));
    for (Key k : c.keys)
      Hold(k, true);
    world.Frame();
    ExpectAxes(Axes("Player"), c.player);
    ExpectAxes(Axes("Rotate"), c.rotate);
    for (Key k : c.keys)
      Hold(k, false);
    // Lets the keys go up before the next case, so that nothing held carries over into it.
    world.Frame();
    ExpectAxes(Axes("Player"), {0, 0});
  }
}

TEST_F(Joysticks, AGamepadsSticksDriveThemWithADeadZone) {
  input().InjectGamepadAxis(GamepadAxis::LeftX, 0.6f);
  input().InjectGamepadAxis(GamepadAxis::LeftY, 0.0f);
  // Gamepads report y downwards, so -1 is a push away from the player and becomes +1 for the
  // joystick.
  input().InjectGamepadAxis(GamepadAxis::RightY, -1.0f);  // pushed away from the player
  world.Frame();
  ExpectAxes(Axes("Player"), {0.5f, 0});  // (0.6 - 0.2) / 0.8
  ExpectAxes(Axes("Rotate"), {0, 1});
  // 0.15 is below the dead zone of 0.2, so it has to give exactly no push rather than a small or
  // negative one.
  input().InjectGamepadAxis(GamepadAxis::LeftX, 0.15f);
  world.Frame();
  // A resting stick drifts a little.
  ExpectAxes(Axes("Player"), {0, 0});
}

TEST_F(Joysticks, ADragWinsOverKeysWhileItLasts) {
  // No frame runs yet; Press delivers the key and the mouse button together.
  Hold(Key::W, true);
  Press({120, 840});
  DragTo({180, 840});
  // The drag replaces the key instead of adding to it: with W mixed in, y would not be zero.
  ExpectAxes(Axes("Player"), {1, 0});
  Release();
  // The key is still held.
  ExpectAxes(Axes("Player"), {0, 1});
}

TEST_F(Joysticks, AWidgetThatFollowsTheFingerItselfDrivesItWhileHeld) {
  Hold(Key::D, true);
  world.Frame();
  // Feeds the value in directly, with no pointer involved. The length of 2 is cut to 1, and the
  // value outlasts the next frame and beats the held D key until it is called with false.
  Joystick::Get("Player").Drive({0, 2}, true);
  ExpectAxes(Axes("Player"), {0, 1});  // at once, and never longer than 1
  world.Frame();
  ExpectAxes(Axes("Player"), {0, 1});
  EXPECT_TRUE(Joystick::Get("Player").isDragging());
  Joystick::Get("Player").Drive({0, 0}, false);
  ExpectAxes(Axes("Player"), {1, 0});  // back to the key at once
  world.Frame();
  ExpectAxes(Axes("Player"), {1, 0});
}

TEST_F(Joysticks, JoysticksWithOtherNamesHaveNoKeysButCanBeDragged) {
  // The game's bindings have no entry for this name, so Get makes a joystick without keys. It can
  // still be given an area and dragged.
  Joystick& aim = Joystick::Get("Aim");
  EXPECT_TRUE(aim.keys.empty());
  aim.SetScreenArea({0, 0}, {540, 300}, {270, 150}, 100);
  Hold(Key::W, true);
  Press({270, 150});
  DragTo({270, 100});
  // The pointer is 50 pixels above the base with 100 of travel, so y is 0.5. The held W leaves it
  // alone.
  ExpectAxes(aim.Direction(), {0, 0.5f});
}

}  // namespace
