// The player's controller on real physics: a contestant template on a floor under a camera that
// looks down the course, steered by a scripted "Player" joystick, the Space key and the jump
// button, knocked down and qualified.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "actors/Character.h"
#include "actors/Player.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Joystick.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "rules/RuleManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/TestScenes.h"

namespace {

// The plain course of the player's controller and a jump button.
const std::string kCourse =
    std::string(R"({ "objects": [)") + testing_support::kFlatCourseObjects + R"(,
  { "name": "Canvas", "components": [{ "type": "RectTransform" }, { "type": "Canvas" }],
    "children": [{ "name": "Jump", "components": [{ "type": "RectTransform" },
        { "type": "Image" }, { "type": "Button" }, { "type": "PlayerJumpInput" }] }] } ] })";

class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() {
    game.LoadText("Course", kCourse);
    player = engine::FindObjectOfType<Player>();
    rules = RuleManager::instance.get();
    game.RunSeconds(1.2);  // the count-down of one step, and the contestant has settled
  }

  void Stick(engine::Vec2 axes) {
    engine::Joystick::Get("Player").Drive(axes, glm::length(axes) > 0);
  }
  engine::Vec3 Position() const { return player->transform()->position(); }
  engine::Vec3 Velocity() const { return player->body()->velocity(); }
  float Speed() const { return player->animator()->GetFloat("Speed"); }
  bool Hit() const { return player->animator()->GetBool("Hit"); }
  void Frame() { game.world().Frame(); }
  /// Runs frames for seconds and returns the highest absolute x and z velocity seen.
  engine::Vec2 RunWatchingSpeed(double seconds) {
    engine::Vec2 highest{0.0f};
    for (int i = 0; i < std::lround(seconds * 60); ++i) {
      Frame();
      highest.x = std::max(highest.x, std::abs(Velocity().x));
      highest.y = std::max(highest.y, std::abs(Velocity().z));
    }
    return highest;
  }

  testing_support::GameWorld game;
  Player* player = nullptr;
  RuleManager* rules = nullptr;
};

}  // namespace

TEST_F(PlayerTest, TheContestantStandsWithItsModelWhileTheLevelCountsDown) {
  ASSERT_TRUE(rules->isGameStarted());
  ASSERT_NE(player->loadedCharacter(), nullptr) << "the player's selected model is loaded";
  EXPECT_EQ(player->loadedCharacter()->transform()->parent(), player->transform());
  EXPECT_NEAR(Position().y, 0.0f, 0.05f) << "standing on the floor";
  EXPECT_FLOAT_EQ(Speed(), 0.0f);
}

TEST_F(PlayerTest, AScriptedJoystickWalksTheContestantToAPointNeverFasterThanTheCap) {
  player->maxForce = 4.0f;
  const engine::Vec3 target{3.0f, 0.0f, 8.0f};
  engine::Vec2 highest{0.0f};
  int frames = 0;
  for (; frames < 600 && engine::HorizontalLength(target - Position()) > 0.3f; ++frames) {
    // The camera looks down +Z: joystick up walks away from it, right walks to the right.
    const engine::Vec3 to = target - Position();
    Stick(glm::normalize(engine::Vec2{to.x, to.z}));
    Frame();
    highest.x = std::max(highest.x, std::abs(Velocity().x));
    highest.y = std::max(highest.y, std::abs(Velocity().z));
  }
  EXPECT_LT(engine::HorizontalLength(target - Position()), 0.3f) << "arrived within 10 s";
  EXPECT_LE(highest.x, 4.0f + 1e-3f);
  EXPECT_LE(highest.y, 4.0f + 1e-3f);
  EXPECT_GT(highest.y, 3.9f) << "the cap is what limits it on the long axis";
  EXPECT_FLOAT_EQ(Speed(), 1.0f) << "running";
  EXPECT_EQ(player->myRot, player->transform()->rotation());
}

TEST_F(PlayerTest, TheContestantFacesTheCameraRelativeDirectionAtOnce) {
  // Camera-local (0.6, 0.8, 0) in world space is (0.6, 0.8 cos 30, 0.8 sin 30): flattened,
  // the camera's tilt shortens the "up" part.
  Stick({0.6f, 0.8f});
  Frame();
  const engine::Vec3 expected = glm::normalize(engine::Vec3{0.6f, 0.0f, 0.4f});
  const engine::Vec3 facing = player->transform()->forward();
  EXPECT_NEAR(facing.x, expected.x, 1e-3f);
  EXPECT_NEAR(facing.y, 0.0f, 1e-3f);
  EXPECT_NEAR(facing.z, expected.z, 1e-3f);
}

TEST_F(PlayerTest, PushingUpWalksAwayFromTheCameraAndTheCapLeavesFallingAlone) {
  Stick({0.0f, 1.0f});
  const engine::Vec2 highest = RunWatchingSpeed(2.0);
  EXPECT_GT(Position().z, 5.0f);
  EXPECT_NEAR(Position().x, 0.0f, 0.01f);
  EXPECT_LE(highest.y, player->maxForce + 1e-3f);

  player->transform()->set_position({0.0f, 30.0f, Position().z});
  RunWatchingSpeed(1.5);
  EXPECT_LT(Velocity().y, -10.0f) << "y is never clamped";
}

TEST_F(PlayerTest, AJoystickOfLengthPointZeroNineDoesNothing) {
  const engine::Quat facing = player->transform()->rotation();
  Stick({0.09f * 0.6f, 0.09f * 0.8f});
  game.RunSeconds(1.0);
  EXPECT_LT(engine::HorizontalLength(Position()), 1e-3f) << "no force";
  EXPECT_EQ(player->transform()->rotation(), facing) << "no turning";
  EXPECT_FLOAT_EQ(Speed(), 0.0f);

  Stick({0.0f, 1.0f});
  game.RunSeconds(0.5);
  ASSERT_FLOAT_EQ(Speed(), 1.0f);
  Stick({0.09f, 0.0f});
  Frame();
  EXPECT_NEAR(Speed(), 1.0f - (1.0f / 60.0f) / 0.1f, 1e-4f) << "Speed falls by dt / 0.1 a frame";
  game.RunSeconds(0.2);
  EXPECT_FLOAT_EQ(Speed(), 0.0f);
}

TEST_F(PlayerTest, ASecondJumpBeforeTheGroundCheckIsRefused) {
  auto& input = game.world().GetSystem<engine::InputSystem>();
  input.InjectKey(engine::Key::Space, true);
  Frame();
  input.InjectKey(engine::Key::Space, false);
  EXPECT_FALSE(player->jumpable);
  Frame();
  const float rising = Velocity().y;
  EXPECT_GT(rising, 0.5f * player->jumpVelc / player->body()->mass());

  player->Jump();  // the jump button, at once
  Frame();
  EXPECT_LT(Velocity().y, rising) << "no second impulse: the body only slows on its way up";

  game.RunSeconds(0.4);  // 0.45 s after the jump: still before the first ground check
  EXPECT_FALSE(player->jumpable);
  const float before = Velocity().y;
  player->Jump();
  Frame();
  EXPECT_FALSE(player->jumpable);
  EXPECT_LT(Velocity().y, before) << "refused again";

  game.RunSeconds(1.2);  // the check at 0.5 s (or its repeats) finds the floor
  EXPECT_TRUE(player->jumpable);
  auto* button = game.world().Find("Canvas/Jump")->GetComponent<engine::Button>();
  button->Press();
  EXPECT_FALSE(player->jumpable) << "the jump button jumps again";
  Frame();
  EXPECT_GT(Velocity().y, 0.5f * player->jumpVelc / player->body()->mass());
}

TEST_F(PlayerTest, AKnockDownBlocksControlUntilTheFallingCheckFindsGround) {
  player->transform()->set_position({0.0f, 8.0f, 0.0f});  // flung high: 1.3 s to fall
  Frame();
  player->DeactiveControl();
  EXPECT_TRUE(player->isBlockControl);
  EXPECT_TRUE(Hit());
  Stick({1.0f, 0.0f});
  const engine::Quat facing = player->transform()->rotation();
  game.RunSeconds(1.05);  // the first check, at 1 s, finds only air
  EXPECT_TRUE(player->isBlockControl);
  EXPECT_GT(Position().y, 1.0f);
  EXPECT_NEAR(Position().x, 0.0f, 0.01f) << "the joystick does nothing";
  EXPECT_EQ(player->transform()->rotation(), facing);
  player->Jump();
  EXPECT_TRUE(player->jumpable) << "no jump while knocked down";

  game.RunSeconds(1.0);  // the second check, at 2 s, finds the floor
  EXPECT_FALSE(player->isBlockControl);
  EXPECT_FALSE(Hit());
  game.RunSeconds(0.5);
  EXPECT_GT(Position().x, 1.0f) << "walking again";
}

TEST_F(PlayerTest, ASecondKnockRestartsTheFallingCheck) {
  player->DeactiveControl();
  game.RunSeconds(0.6);
  player->DeactiveControl();
  game.RunSeconds(0.6);  // 1.2 s after the first knock, 0.6 s after the second
  EXPECT_TRUE(player->isBlockControl);
  game.RunSeconds(0.5);
  EXPECT_FALSE(player->isBlockControl);
}

TEST_F(PlayerTest, AfterQualifyingTheContestantStops) {
  Stick({0.0f, 1.0f});
  game.RunSeconds(1.0);
  ASSERT_GT(Velocity().z, 3.0f);
  EXPECT_TRUE(player->TryQualified());
  EXPECT_LT(glm::length(Velocity()), 1e-4f) << "the body stops at once";
  const engine::Vec3 stopped = Position();
  Frame();
  EXPECT_FLOAT_EQ(Speed(), 0.0f) << "from the next frame on";
  game.RunSeconds(1.0);
  EXPECT_LT(engine::HorizontalLength(Position() - stopped), 0.05f)
      << "the held joystick moves it no more";
  EXPECT_FALSE(player->TryQualified()) << "qualifying happens once";
  EXPECT_EQ(rules->currentQualified, 1);
}
