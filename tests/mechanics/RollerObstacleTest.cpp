// A rolling log on real physics: a contestant it runs into is blasted away from the log's
// centre (no knock-down), anything else only meets its bulk; the log is gone after 10 s, or
// back in the level's pool when it came from one.
#include <gtest/gtest.h>

#include "actors/Player.h"
#include "mechanics/RollerObstacle.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "pools/PoolUtils.h"
#include "tests/support/GameWorld.h"

namespace {

// A log lying across x; a contestant and a crate of the same mass are put against its flank.
const char* kLevel = R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0], "scale": [40, 1, 40],
    "components": [{ "type": "BoxCollider", "friction": 1.0 }] },
  { "name": "Log", "position": [0, 0.6, 0],
    "components": [{ "type": "CapsuleCollider", "radius": 0.6, "height": 5, "direction": 0 },
                   { "type": "Rigidbody", "mass": 30 },
                   { "type": "RollerObstacle", "force": 400 }] },
  { "prefab": "PlayerContestant", "name": "Player", "position": [-1, 0, 5] },
  { "name": "Crate", "position": [1.5, 0.4, 5], "scale": [0.8, 0.8, 0.8],
    "components": [{ "type": "BoxCollider" }, { "type": "Rigidbody", "mass": 1 }] } ] })";

class RollerObstacleTest : public ::testing::Test {
 protected:
  RollerObstacleTest() {
    game.LoadText("Level", kLevel);
    log = engine::FindObjectOfType<RollerObstacle>();
    player = engine::FindObjectOfType<Player>();
    crate = game.world().Find("Crate")->GetComponent<engine::Rigidbody>();
    game.RunSeconds(0.3);
  }
  testing_support::GameWorld game;
  RollerObstacle* log = nullptr;
  Player* player = nullptr;
  engine::Rigidbody* crate = nullptr;
};

}  // namespace

TEST_F(RollerObstacleTest, AContestantItTouchesIsBlastedAwayFromItsCentreButNotKnockedDown) {
  EXPECT_FLOAT_EQ(log->radius, 0.6f) << "the capsule's radius";
  player->transform()->set_position({-1.0f, 0.0f, 0.85f});
  crate->transform()->set_position({1.5f, 0.4f, 0.95f});
  game.world().RunFrames(3);
  // The blast comes from the log's centre, to the contestant's right and behind it.
  EXPECT_GT(player->body()->velocity().z, 0.8f) << "blasted away from the log";
  EXPECT_LT(player->body()->velocity().x, -0.8f) << "and away from its middle";
  EXPECT_FALSE(player->isBlockControl);
  EXPECT_LT(glm::length(crate->velocity()), 1.0f) << "a crate is only moved out of the way";
}

TEST_F(RollerObstacleTest, TheLogIsGoneTenSecondsAfterItAppeared) {
  engine::Ref<RollerObstacle> alive = log;
  game.RunSeconds(9.5);
  EXPECT_TRUE(alive);
  game.RunSeconds(0.3);
  EXPECT_FALSE(alive);
}

TEST(RollerObstaclePooled, ALogFromTheLevelsPoolGoesBackAfterTenSecondsAndComesOutStill) {
  testing_support::GameWorld game;
  game.LoadText("Level", R"({ "objects": [
    { "name": "Floor", "position": [0, -0.5, 0], "scale": [40, 1, 40],
      "components": [{ "type": "BoxCollider" }] },
    { "name": "Pools", "components": [{ "type": "SpawnPool", "templatePools": [
      { "source": { "prefab": "RollingLog" }, "preloadAmount": 1 } ] }] } ] })");
  game.world().RunFrames(1);
  engine::Transform* first =
      Tavi::PoolUtils::Spawn("RollingLog", {0, 0.5f, 0}, engine::Quat{1, 0, 0, 0});
  ASSERT_NE(first, nullptr);
  engine::Ref<engine::GameObject> log = first->gameObject();
  game.RunSeconds(9.8);
  EXPECT_TRUE(log->activeSelf());
  log->GetComponent<engine::Rigidbody>()->set_velocity({0, 0, -4});
  game.RunSeconds(0.4);
  ASSERT_TRUE(log) << "back in the pool, not destroyed";
  EXPECT_FALSE(log->activeSelf());

  engine::Transform* again =
      Tavi::PoolUtils::Spawn("RollingLog", {0, 0.5f, 5}, engine::Quat{1, 0, 0, 0});
  EXPECT_EQ(again, first) << "the same copy comes out";
  game.world().RunFrames(1);
  EXPECT_LT(glm::length(log->GetComponent<engine::Rigidbody>()->velocity()), 0.5f);
  game.RunSeconds(9.5);
  EXPECT_TRUE(log->activeSelf()) << "a fresh ten seconds";
  game.RunSeconds(0.7);
  EXPECT_FALSE(log->activeSelf());
}
