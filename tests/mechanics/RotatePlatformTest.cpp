// A turntable on real physics and a real navmesh: it turns about its own up axis and takes the
// player's contestant along while it stands on it; a bot walking on it is never carried. The
// player stepping off is let go on the next frame, where it stands.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/Enemy.h"
#include "actors/Player.h"
#include "mechanics/RotatePlatform.h"
#include "mechanics/RotatePlatformTracker.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "tests/support/Bots.h"
#include "tests/support/GameWorld.h"

namespace {

// A disc 12 m across, its top at 0.25 m, turning 45 degrees a second over a wide floor; the
// player stands 3 m east of its centre.
const char* kLevel = R"({ "objects": [
  { "name": "Ground", "components": [{ "type": "NavMeshSurface" }], "children": [
    { "name": "Floor", "position": [0, -0.5, 0], "scale": [60, 1, 60],
      "components": [{ "type": "BoxCollider", "friction": 1.0 }] },
    { "name": "Turntable", "position": [0, 0, 0], "scale": [12, 0.25, 12],
      "components": [{ "type": "MeshCollider", "mesh": "cylinder", "friction": 1.0 },
                     { "type": "RotatePlatform", "direction": [0, 45, 0] }] } ] },
  { "prefab": "PlayerContestant", "name": "Player", "position": [3, 0.26, 0] } ] })";

constexpr float kPi = 3.14159265f;

class RotatePlatformTest : public ::testing::Test {
 protected:
  RotatePlatformTest() {
    game.LoadText("Level", kLevel);
    platform = engine::FindObjectOfType<RotatePlatform>();
    player = engine::FindObjectOfType<Player>();
  }
  testing_support::GameWorld game;
  RotatePlatform* platform = nullptr;
  Player* player = nullptr;
};

}  // namespace

TEST_F(RotatePlatformTest, ThePlayerTurnsWithTheTurntableWhileStandingOnIt) {
  game.RunSeconds(0.2);  // the contestant settles and touches the disc
  ASSERT_NE(player->GetComponent<RotatePlatformTracker>(), nullptr) << "a tracker on contact";
  EXPECT_EQ(player->transform()->parent(), platform->transform());
  const float a0 =
      std::atan2(-player->transform()->position().z, player->transform()->position().x);
  const double t0 = engine::Time::time();
  // Seconds later, degrees the disc and the contestant have turned (45 a second; positive turns
  // east towards north, -z).
  struct Row {
    double seconds;
    float degrees;
  };
  for (const Row row : {Row{0.5, 22.5f}, Row{1.0, 45.0f}, Row{2.0, 90.0f}, Row{4.0, 180.0f}}) {
    game.RunSeconds(row.seconds - (engine::Time::time() - t0));
    const engine::Vec3 at = player->transform()->position();
    float turned = (std::atan2(-at.z, at.x) - a0) * 180.0f / kPi;
    if (turned < -1.0f) turned += 360.0f;
    EXPECT_NEAR(turned, row.degrees, 1.5f) << "after " << row.seconds << " s";
    EXPECT_NEAR(std::hypot(at.x, at.z), 3.0f, 0.1f) << "at the same distance from the centre";
  }
}

TEST_F(RotatePlatformTest, ABotOnTheTurntableIsNeverCarried) {
  Enemy* bot = testing_support::SpawnBot(game.world(), {-3.0f, 0.25f, 0.0f});
  game.RunSeconds(2.0);
  EXPECT_EQ(bot->transform()->parent(), nullptr);
  EXPECT_EQ(bot->GetComponent<RotatePlatformTracker>(), nullptr);
  EXPECT_NEAR(bot->transform()->position().x, -3.0f, 0.05f) << "where it stood";
  EXPECT_NEAR(bot->transform()->position().z, 0.0f, 0.05f);
  EXPECT_EQ(player->transform()->parent(), platform->transform()) << "while the player rides";
}

TEST_F(RotatePlatformTest, ThePlayerSteppingOffIsLetGoOnTheNextFrameWhereItStands) {
  game.RunSeconds(0.5);
  ASSERT_EQ(player->transform()->parent(), platform->transform());
  engine::Ref<RotatePlatformTracker> tracker = player->GetComponent<RotatePlatformTracker>();
  // Off the disc, more than 0.5 m from its rim, on the floor.
  player->transform()->set_position({9.0f, 0.0f, 0.0f});
  game.world().RunFrames(1);
  EXPECT_EQ(player->transform()->parent(), nullptr);
  EXPECT_NEAR(player->transform()->position().x, 9.0f, 0.05f) << "keeping its world position";
  game.world().RunFrames(1);
  EXPECT_FALSE(tracker) << "the tracker is gone";
  game.RunSeconds(1.0);
  EXPECT_NEAR(player->transform()->position().x, 9.0f, 0.1f) << "no longer turned";
  // Back on the disc, a new contact makes a new tracker.
  player->transform()->set_position({-3.0f, 0.4f, 0.0f});
  game.RunSeconds(0.4);
  EXPECT_NE(player->GetComponent<RotatePlatformTracker>(), nullptr);
  EXPECT_EQ(player->transform()->parent(), platform->transform());
}
