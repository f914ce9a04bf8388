// The way network as level data: the spots a way point hands out, the way points a way item
// picks from, the way path's order, the level errors of a broken network, and the reset trigger
// that sends a bot back to an earlier way item.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "actors/Enemy.h"
#include "actors/Player.h"
#include "actors/WayItem.h"
#include "actors/WayPath.h"
#include "actors/WayPoint.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/ContentError.h"
#include "rules/RuleManager.h"
#include "tests/support/Bots.h"
#include "tests/support/GameWorld.h"

namespace {

using engine::Vec3;

/// A floor, a level that starts after a second, the player's contestant at (8, 0, -10), and a
/// way path of three items listed out of scene order: "Start" (one point at (0, 0.5, 0) of
/// radius 5), "Fork" (three points), "Empty" (none); and a reset trigger at z = 20 that sends
/// bots back to item 0.
const char* kLevel = R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0], "components": [{ "type": "NavMeshSurface" },
      { "type": "BoxCollider", "size": [40, 1, 80], "friction": 1.0 }] },
  { "name": "Rules", "components": [{ "type": "RuleManager", "delayStartGame": 0 }] },
  { "prefab": "PlayerContestant", "name": "Player", "position": [8, 0, -10] },
  { "name": "Way", "components": [{ "type": "WayPath",
      "wayItems": ["/Way/Start", "/Way/Fork", "/Way/Empty"] }], "children": [
    { "name": "Fork", "position": [0, 0, 10], "components": [{ "type": "WayItem" }], "children": [
      { "name": "Left", "position": [-6, 0, 0], "components": [{ "type": "WayPoint", "radius": 1 }] },
      { "name": "Middle", "components": [{ "type": "WayPoint", "radius": 1 }] },
      { "name": "Right", "position": [6, 0, 0], "components": [{ "type": "WayPoint", "radius": 1 }] } ] },
    { "name": "Start", "components": [{ "type": "WayItem" }], "children": [
      { "name": "Only", "position": [0, 0.5, 0], "components": [{ "type": "WayPoint" }] } ] },
    { "name": "Empty", "components": [{ "type": "WayItem" }] } ] },
  { "name": "Reset", "position": [0, 0, 20], "components": [{ "type": "WayPointReset", "wayId": 0 },
      { "type": "BoxCollider", "isTrigger": true, "size": [40, 3, 2], "center": [0, 1.5, 0] }] }
] })";

class WayNetworkTest : public ::testing::Test {
 protected:
  WayNetworkTest() { game.LoadText("Level", kLevel); }
  WayItem* Item(const char* name) {
    return game.world().Find(std::string("Way/") + name)->GetComponent<WayItem>();
  }
  WayPoint* Point(const char* path) {
    return game.world().Find(std::string("Way/") + path)->GetComponent<WayPoint>();
  }

  testing_support::GameWorld game;
};

}  // namespace

TEST_F(WayNetworkTest, AWayPointHandsOutSpotsWithinItsRadiusAtItsHeightMostlyNearItsCentre) {
  for (const float radius : {0.0f, 1.5f, 5.0f}) {
    SCOPED_TRACE(radius);
    WayPoint* point = Point("Start/Only");
    point->radius = radius;
    const Vec3 centre = point->transform()->position();
    double sum = 0.0;
    const int draws = 5000;
    for (int i = 0; i < draws; ++i) {
      const Vec3 p = point->GetRandomPosition();
      const float d = glm::length(Vec3{p.x - centre.x, 0, p.z - centre.z});
      ASSERT_LE(d, radius + 1e-4f);
      ASSERT_EQ(p.y, centre.y) << "always at the way point's height";
      sum += d;
    }
    // A point of the ball flattened onto the disc lies on average 3π/16 of the radius out
    // (a point uniform on the disc would lie 2/3 out).
    EXPECT_NEAR(sum / draws, 0.589 * radius, 0.02 * radius + 1e-6);
  }
}

TEST_F(WayNetworkTest, AWayItemPicksAmongItsWayPointsEachAsLikely) {
  WayItem* start = Item("Start");
  ASSERT_EQ(start->wayPoints.size(), 1u);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(start->GetRandomWayPoint(), Point("Start/Only"));

  WayItem* fork = Item("Fork");
  ASSERT_EQ(fork->wayPoints.size(), 3u) << "found below the item when it came to be";
  std::map<const WayPoint*, int> picks;
  for (int i = 0; i < 3000; ++i)
    ++picks[fork->GetRandomWayPoint()];
  for (const char* name : {"Fork/Left", "Fork/Middle", "Fork/Right"}) {
    EXPECT_NEAR(picks[Point(name)], 1000, 100) << name;
  }
}

TEST_F(WayNetworkTest, FindWayItemsListsTheItemsInSceneOrderAndBadIndicesAreLevelErrors) {
  WayPath* path = WayPath::instance.get();
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->Item(0), Item("Start")) << "the stored order is the walking order";
  path->FindWayItems();
  ASSERT_EQ(path->wayItems.size(), 3u);
  EXPECT_EQ(path->wayItems[0].get(), Item("Fork"));
  EXPECT_EQ(path->wayItems[1].get(), Item("Start"));
  EXPECT_EQ(path->wayItems[2].get(), Item("Empty"));

  try {
    path->Item(3);
    ADD_FAILURE() << "no item 3";
  } catch (const engine::ContentError& e) {
    EXPECT_STREQ(e.what(),
                 "scenes/Level.json: /Way: WayPath: expected a way item 3 (the path has 3)");
  }
  try {
    Item("Empty")->GetRandomWayPoint();
    ADD_FAILURE() << "an item without way points";
  } catch (const engine::ContentError& e) {
    EXPECT_STREQ(e.what(),
                 "scenes/Level.json: /Way/Empty: WayItem: expected a WayPoint on the way item or "
                 "below it");
  }
}

TEST_F(WayNetworkTest, AResetTriggerSendsABotBackToItsWayItemAndLetsThePlayerBe) {
  engine::Log::Capture log;
  Enemy* bot = testing_support::SpawnBot(game.world(), {0, 0, 16});
  game.world().Frame();
  bot->wayId = 2;  // as if it were on its way to the empty item
  bot->curWp = nullptr;
  bot->targetPoint = Vec3{0, 0, 30};
  ASSERT_TRUE(game.world().RunUntil([&] { return bot->wayId == 0; }, 300))
      << "it ran into the reset trigger";
  EXPECT_EQ(log.Count("set new waypoint!"), 1);
  EXPECT_EQ(bot->curWp.get(), Point("Start/Only"));
  const Vec3 target = bot->targetPoint;
  EXPECT_LE(glm::length(Vec3{target.x, 0, target.z}), 5.0f + 1e-4f);
  EXPECT_EQ(target.y, 0.5f);
  EXPECT_LT(glm::length(Vec3{bot->navmesh->destination().x - target.x, 0,
                             bot->navmesh->destination().z - target.z}),
            0.05f)
      << "the agent is sent to the new target at once";

  log.Clear();
  engine::FindObjectOfType<Player>()->transform()->set_position({8, 0, 20});
  game.world().RunFrames(5);
  EXPECT_EQ(log.Count("set new waypoint!"), 0) << "only bots are sent back";
}
