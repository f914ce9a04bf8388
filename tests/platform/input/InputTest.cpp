/*
 * Injects keys, mouse, touches, text and gamepad buttons into a world's input system and checks
 * what the static Input queries answer. An injected event changes nothing until the next
 * world.Frame(), so the tests inject, run a frame and then look. Going down or up, the wheel and
 * typed text last one frame, while held keys and resting fingers carry over. The fixture loads the
 * game's own bindings, which the gamepad tests depend on.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "tests/support/GameWorld.h"

using engine::GamepadButton;
using engine::Input;
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

namespace {

/// Records what Update sees of the keys each frame, as a game component would.
class KeyWatcher : public engine::Component {
 public:
  // Counts from inside the frame, where game code reads the keys, while the tests' own checks run
  // between frames. GetKeyDown should add one per press, GetKey one for each frame held.
  void Update() override {
    if (Input::GetKeyDown(Key::Space)) ++jumps;
    if (Input::GetKey(Key::Space)) ++heldFrames;
  }
  int jumps = 0;
  int heldFrames = 0;
};

class InputFrames : public ::testing::Test {
 protected:
  // The game's own bindings: the gamepad's South button stands in for Space.
  InputFrames() { input().LoadBindings(testing_support::GameWorld::GameAssets()); }
  engine::InputSystem& input() { return world.GetSystem<engine::InputSystem>(); }
  engine::World world;
};

TEST_F(InputFrames, AKeyGoesDownForOneFrameAndStaysHeldUntilReleased) {
  auto* watcher = world.CreateGameObject("Player")->AddComponent<KeyWatcher>();
  input().InjectKey(Key::Space, true);
  EXPECT_FALSE(Input::GetKey(Key::Space)) << "injected input waits for the next frame";
  world.Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::anyKeyDown());
  // Any further frame ends the "went down" state, but the key stays held without new events.
  world.RunFrames(4);
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));
  input().InjectKey(Key::Space, false);
  world.Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_FALSE(Input::GetKey(Key::Space));
  EXPECT_EQ(watcher->jumps, 1);
  // The frame of the press and the four that follow make 1 + 4 = 5. The frame of the release adds
  // nothing, because the key already counts as up when Update runs.
  EXPECT_EQ(watcher->heldFrames, 5);
}

// Both events arrive before a single frame. Looking only at the final state would miss the tap, so
// down and up must both be reported while the key is not held.
TEST_F(InputFrames, ATapWithinOneFrameStillCountsAsWentDown) {
  input().InjectKey(Key::A, true);
  input().InjectKey(Key::A, false);
  world.Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::A));
  EXPECT_TRUE(Input::GetKeyUp(Key::A));
  EXPECT_FALSE(Input::GetKey(Key::A));
}

TEST_F(InputFrames, TheGamepadsSouthButtonPressesSpace) {
  input().InjectGamepadButton(GamepadButton::South, true);
  world.Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  input().InjectKey(Key::Space, true);  // the keyboard joins in: no second press
  world.Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  // Space has two holders at this point, the button and the keyboard. It goes up only when the
  // last of them lets go, which is why GetKeyUp is expected after the keyboard's release.
  input().InjectGamepadButton(GamepadButton::South, false);
  world.Frame();
  EXPECT_TRUE(Input::GetKey(Key::Space)) << "still held on the keyboard";
  input().InjectKey(Key::Space, false);
  world.Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
}

TEST_F(InputFrames, TheMouseReportsItsPositionButtonsAndWheel) {
  input().InjectMouseButton(0, true, {100, 200});
  input().InjectMouseWheel({0, -2});
  world.Frame();
  EXPECT_EQ(Input::mousePosition(), Vec2(100, 200));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, -2));
  EXPECT_EQ(Input::touchCount(), 0) << "the mouse is no finger";
  ASSERT_EQ(Input::pointers().size(), 1u);
  EXPECT_TRUE(Input::pointers()[0].pressedThisFrame);
  input().InjectMouseMove({130, 190});
  world.Frame();
  // The delta is the new position minus the last frame's: (130 - 100, 190 - 200) = (30, -10).
  EXPECT_EQ(Input::pointers()[0].delta, Vec2(30, -10));
  EXPECT_TRUE(Input::GetMouseButton(0));
  // The wheel reports what arrived during the frame, so it falls back to zero when nothing new
  // comes.
  EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 0));
  input().InjectMouseButton(0, false, {130, 190});
  world.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // A released pointer stays in the list for the frame of its release, so that widgets can still
  // react to it.
  EXPECT_TRUE(Input::pointers()[0].releasedThisFrame);
}

TEST_F(InputFrames, FingersAreCountedWithTheirPhasesUntilTheyLift) {
  input().InjectTouch(0, TouchPhase::Began, {50, 900});
  input().InjectTouch(1, TouchPhase::Began, {500, 900});
  world.Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  input().InjectTouch(0, TouchPhase::Moved, {60, 880});
  world.Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // From (50, 900) to (60, 880) is (10, -20), with y counted downwards.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, -20));
  // Finger 1 sent nothing this frame. It is still down, so it becomes Stationary instead of
  // keeping its Began phase.
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  input().InjectTouch(1, TouchPhase::Ended, {500, 900});
  world.Frame();
  EXPECT_EQ(Input::touchCount(), 2) << "a finger lifted this frame is still reported";
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  // The lifted finger leaves the list one frame after its Ended phase; the one still resting
  // remains and keeps its id 0.
  world.Frame();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

// Pieces typed within one frame are joined in the order they came, and a letter outside ASCII has
// to come through whole. The next frame starts with no text.
TEST_F(InputFrames, TypedTextArrivesForOneFrame) {
  input().InjectText("Hé");
  input().InjectText("y");
  world.Frame();
  EXPECT_EQ(Input::inputString(), "Héy");
  world.Frame();
  EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputFrames, LosingFocusLetsGoOfEverything) {
  input().InjectKey(Key::W, true);
  input().InjectTouch(0, TouchPhase::Began, {10, 10});
  input().InjectGamepadButton(GamepadButton::South, true);
  world.Frame();
  // Letting go reaches each kind of source. Space goes up although only the gamepad was holding
  // it, and the finger ends with an Ended phase instead of just vanishing.
  input().ReleaseAll();
  world.Frame();
  EXPECT_FALSE(Input::GetKey(Key::W));
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputFrames, TheCursorCanBeHiddenAndShown) {
  EXPECT_TRUE(engine::Cursor::visible());
  // Takes effect at once; unlike injected input, it needs no frame.
  engine::Cursor::set_visible(false);
  EXPECT_FALSE(engine::Cursor::visible());
}

}  // namespace
