// Playing the practice level as a person would: the keyboard and the on-screen joystick walk
// the contestant, Space and the JUMP button jump, once the count-down has let it go.
#include <gtest/gtest.h>

#include "actors/Player.h"
#include "flow/PlayerMatchManager.h"
#include "platform/animation/Animator.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "rules/RuleManager.h"
#include "tests/support/GameWorld.h"

namespace {

// Loads the practice level and waits out its count-down. The tests then act only through the input
// and event systems, with keys and pointers, and read the result from the contestant's position,
// so the whole way from device to body is covered.
class PracticePlayTest : public ::testing::Test {
 protected:
  PracticePlayTest() {
    // Set before the level is loaded, so that the scene starts with it.
    PlayerMatchManager::Data::instance().playedLevels = {0};
    game.Load("Practice");
    player = engine::FindObjectOfType<Player>();
    game.RunSeconds(6.2);
  }
  engine::InputSystem& input() { return game.world().GetSystem<engine::InputSystem>(); }
  engine::EventSystem& events() { return game.world().GetSystem<engine::EventSystem>(); }
  // Pointer events take screen positions, so controls are found by path and aimed at by their
  // centre.
  engine::Vec2 Centre(const char* path) {
    return game.world().Find(path)->GetComponent<engine::RectTransform>()->screenRect().center();
  }
  engine::Vec3 Position() const { return player->transform()->position(); }

  testing_support::GameWorld game;
  Player* player = nullptr;
};

}  // namespace

TEST_F(PracticePlayTest, TheKeyboardRunsAndJumps) {
  ASSERT_TRUE(RuleManager::instance->isGameStarted());
  const engine::Vec3 start = Position();
  // The key stays down until it is released at the end, so the jump is made while running.
  input().InjectKey(engine::Key::W, true);
  game.RunSeconds(1.0);
  EXPECT_GT(Position().z - start.z, 3.0f) << "W runs down the course, away from the camera";
  EXPECT_FLOAT_EQ(player->animator()->GetFloat("Speed"), 1.0f);

  input().InjectKey(engine::Key::Space, true);
  // Gives the game one frame in which Space is down.
  game.world().Frame();
  input().InjectKey(engine::Key::Space, false);
  game.RunSeconds(0.4);
  EXPECT_GT(Position().y, 0.8f) << "Space jumps";
  input().InjectKey(engine::Key::W, false);
}

TEST_F(PracticePlayTest, TheOnScreenJoystickRunsAndTheJumpButtonJumps) {
  const engine::Vec3 start = Position();
  const engine::Vec2 stick = Centre("Canvas/MoveStick");
  // Pointer 1 holds the stick, and the tap below uses pointer 2, like a second finger.
  events().PointerDown(stick, 1);
  events().PointerMove(stick + engine::Vec2{60.0f, 0.0f}, 1);  // to the right on the screen
  game.RunSeconds(1.0);
  EXPECT_GT(Position().x - start.x, 2.0f) << "the contestant runs to the right";
  EXPECT_LT(std::abs(Position().z - start.z), 0.5f);
  events().PointerUp(stick + engine::Vec2{60.0f, 0.0f}, 1);

  events().Tap(Centre("Canvas/Jump"), 2);
  // Long enough to rise, yet short enough to be still in the air when the height is read.
  game.RunSeconds(0.4);
  EXPECT_GT(Position().y, 0.8f) << "the JUMP button jumps";
}
