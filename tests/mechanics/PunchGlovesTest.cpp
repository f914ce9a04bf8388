// A boxing-glove arm on real physics: after its start delay it rests, shoots out and comes
// back on a fixed cycle, and its glove strikes a contestant (an impulse and a knock-down) only
// while the arm is punching.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/Player.h"
#include "mechanics/Punch.h"
#include "mechanics/PunchGloves.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameWorld.h"

namespace {

// The arm stands on a post at x = -3 and points along +x; at rest the glove (1 m along it)
// ends at x = -1.6, at full extension (scale 3) at x = 1.2, through where a contestant stands
// at the origin. Cycle: 0.5 s start delay, then rest 1 s, out 0.25 s, back 0.25 s.
const char* kLevel = R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0], "scale": [40, 1, 40],
    "components": [{ "type": "BoxCollider", "friction": 1.0 }] },
  { "name": "Arm", "position": [-3, 0.8, 0],
    "components": [{ "type": "PunchGloves", "target": [3, 1, 1], "delay": 1, "duration": 0.25,
                     "startDelay": 0.5 }],
    "children": [ { "name": "Glove", "position": [1, 0, 0], "scale": [0.4, 0.6, 0.6],
      "components": [{ "type": "BoxCollider" },
                     { "type": "Punch", "fDirection": [4, 2, 0] }] } ] },
  { "prefab": "PlayerContestant", "name": "Player", "position": [0, 0, 4] } ] })";

class PunchGlovesTest : public ::testing::Test {
 protected:
  PunchGlovesTest() {
    game.LoadText("Level", kLevel);
    gloves = engine::FindObjectOfType<PunchGloves>();
    player = engine::FindObjectOfType<Player>();
  }
  void Frame() { game.world().Frame(); }
  /// Puts the contestant standing at the origin, in the glove's path, at rest and in control.
  void StepIn() {
    player->transform()->set_position({0.0f, 0.0f, 0.0f});
    player->body()->set_velocity(engine::Vec3{0.0f});
  }
  void StepOut() { player->transform()->set_position({0.0f, 0.0f, 4.0f}); }
  float ArmLength() const { return gloves->transform()->localScale().x; }

  testing_support::GameWorld game;
  PunchGloves* gloves = nullptr;
  Player* player = nullptr;
};

}  // namespace

TEST_F(PunchGlovesTest, TheArmRestsExtendsAndRetractsOnAFixedCycleAfterItsStartDelay) {
  // Sample the punching flag every frame for 4 s and note when it rises and falls.
  std::vector<double> rises, falls;
  bool was = false;
  float longest = 0.0f;
  for (int i = 0; i < 240; ++i) {
    Frame();
    if (gloves->punching != was) (gloves->punching ? rises : falls).push_back(engine::Time::time());
    was = gloves->punching;
    longest = std::max(longest, ArmLength());
  }
  ASSERT_GE(rises.size(), 2u);
  ASSERT_GE(falls.size(), 2u);
  const double frame = 1.0 / 60.0;
  EXPECT_NEAR(rises[0], 0.5 + 1.0, 2 * frame) << "start delay, then the rest";
  EXPECT_NEAR(falls[0] - rises[0], 0.25, 2 * frame) << "punching while it extends";
  EXPECT_NEAR(rises[1] - rises[0], 1.5, 2 * frame) << "a cycle: rest, out, back";
  EXPECT_NEAR(longest, 3.0f, 1e-3f) << "fully extended";
  EXPECT_EQ(gloves->startScale(), engine::Vec3(1.0f));
}

TEST_F(PunchGlovesTest, TheGloveStrikesOnlyWhilePunching) {
  // Resting (0.5 s .. 1.5 s): touching the glove does nothing. The glove reaches x = -1.6 at
  // rest, so the contestant steps in right against it.
  game.RunSeconds(1.0);
  ASSERT_FALSE(gloves->punching);
  player->transform()->set_position({-1.45f, 0.0f, 0.0f});
  game.RunSeconds(0.2);
  EXPECT_FALSE(player->isBlockControl) << "a resting glove does not strike";
  EXPECT_LT(std::abs(player->body()->velocity().y), 0.5f);
  StepOut();

  // Punching: the extending glove sweeps into the contestant at the origin.
  game.world().RunUntil([&] { return gloves->punching; }, 120);
  StepIn();
  float rose = 0.0f;
  for (int i = 0; i < 15 && !player->isBlockControl; ++i) {
    Frame();
    rose = std::max(rose, player->body()->velocity().y);
  }
  EXPECT_TRUE(player->isBlockControl) << "knocked down";
  Frame();
  rose = std::max(rose, player->body()->velocity().y);
  EXPECT_GT(rose, 1.0f) << "the impulse (4, 2, 0) lifted it";
  EXPECT_GT(player->body()->velocity().x, 1.0f) << "and threw it along the arm";

  // Retracting: a contestant put in the glove's way is not struck.
  game.world().RunUntil([&] { return !gloves->punching; }, 60);
  game.RunSeconds(2.0);  // back on its feet
  ASSERT_FALSE(player->isBlockControl);
  game.world().RunUntil([&] { return gloves->punching; }, 120);
  game.world().RunUntil([&] { return !gloves->punching; }, 60);
  ASSERT_GT(ArmLength(), 2.5f) << "still far out, on its way back";
  StepIn();
  game.RunSeconds(0.2);
  EXPECT_FALSE(player->isBlockControl) << "a retracting glove does not strike";
}
