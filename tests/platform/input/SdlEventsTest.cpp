/*
 * Pushes real SDL events into SDL's queue and checks that a world bound to a window turns them
 * into key, joystick, touch, pause and quit results. The events are picked up when a frame starts,
 * so each test pushes first, runs a frame and then looks. The fixture owns the window and the
 * world, and skips the tests where no window can be opened.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Joystick.h"
#include "platform/render/Screen.h"
#include "tests/platform/render/OffscreenWindow.h"
#include "tests/support/GameWorld.h"

using engine::Input;
using engine::Key;

namespace {

/// Writes down the application pause calls it receives.
class PauseRecorder : public engine::Component {
 public:
  // Keeps the calls in order, so a test can check both how many there were and how they alternate.
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
  std::vector<bool> calls;
};

/// The windowed path: SDL's events reach the input system and the window in the frame start.
class SdlEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window = rendertest::OpenOffscreenWindow(64, 64, error);
    // GTEST_SKIP returns from SetUp and the test body doesn't run, so the tests can count on
    // window, world and recorder being set. TearDown still runs, and resetting the empty pointers
    // does nothing.
    if (!window) GTEST_SKIP() << "no window here: " << error;
    world = std::make_unique<engine::World>();
    // The input system is handed a plain pointer and the fixture keeps ownership, so the window
    // has to live as long as the world uses it.
    world->GetSystem<engine::InputSystem>().UseSdlEvents(window.get());
    world->GetSystem<engine::InputSystem>().LoadBindings(testing_support::GameWorld::GameAssets());
    // The recorder is added only after this frame. Otherwise a focus event from opening the window
    // could show up among the recorded calls.
    world->Frame();  // let the window's own start-up events pass
    recorder = world->CreateGameObject("Recorder")->AddComponent<PauseRecorder>();
  }
  void TearDown() override {
    // The world goes first because its input system was given the window's pointer.
    world.reset();
    window.reset();
    rendertest::RestoreScreen();
  }
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on an error, so only 1 will do.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void PushWindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window->handle());
    e.window.event = which;
    Push(e);
  }
  void PushKey(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(window->handle());
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Only the scancode is filled in, so keys have to be recognised by their place on the keyboard
    // and not by the letter the layout gives them.
    e.key.keysym.scancode = code;
    Push(e);
  }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::World> world;
  PauseRecorder* recorder = nullptr;
};

TEST_F(SdlEvents, KeysFromSdlDriveKeysAndThePlayerJoystick) {
  PushKey(SDL_SCANCODE_W, true);
  PushKey(SDL_SCANCODE_SPACE, true);
  world->Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_FLOAT_EQ(engine::Joystick::GetVerticalAxis("Player"), 1.0f);
  PushKey(SDL_SCANCODE_W, false);
  world->Frame();
  EXPECT_FLOAT_EQ(engine::Joystick::GetVerticalAxis("Player"), 0.0f);
}

// Minimizing a window usually brings two events, and so does restoring it. The four pushed here
// must collapse into one pause and one resume.
TEST_F(SdlEvents, LosingAndRegainingFocusPausesAndResumesOnce) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  world->Frame();
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  world->Frame();
  EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false}));
}

TEST_F(SdlEvents, ClosingTheWindowAsksTheWorldToQuit) {
  EXPECT_FALSE(world->quitRequested());
  SDL_Event e{};
  // The event only raises a request: Frame returns as usual, and whoever runs the loop reads
  // quitRequested().
  e.type = SDL_QUIT;
  Push(e);
  world->Frame();
  EXPECT_TRUE(world->quitRequested());
}

TEST_F(SdlEvents, FingersArriveInScreenPixels) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  // SDL's finger ids can be any number. The first finger down gets id 0 whatever SDL calls it.
  e.tfinger.fingerId = 77;
  // SDL gives finger positions as fractions of the window from 0 to 1, so the expected pixels are
  // the fraction times the screen's width or height.
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.75f;
  Push(e);
  world->Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "fingers get small ids";
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 0.25f * engine::Screen::width());
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 0.75f * engine::Screen::height());
}

}  // namespace
