// A row of doors on real physics and a real navmesh: before the first frame the row makes a
// number of its doors solid at random and always leaves one breakable; solid panels cut their
// navigation obstacles so bots route round them; a contestant running into a breakable panel
// knocks it loose, a solid one holds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "actors/Enemy.h"
#include "mechanics/Door.h"
#include "mechanics/DoorGroup.h"
#include "mechanics/Stable.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Rigidbody.h"
#include "rules/RuleManager.h"
#include "tests/support/Bots.h"
#include "tests/support/GameWorld.h"

namespace {

/// A door at x: its panel 3 m wide and 2.5 m high, a light body held kinematic, with its
/// navigation obstacle.
std::string Door(const char* name, int x) {
  return std::string(R"({ "name": ")") + name + R"(", "position": [)" + std::to_string(x) +
         R"(, 0, 0], "components": [{ "type": "Door" }], "children": [
      { "name": "Panel", "position": [0, 1.25, 0], "components": [
          { "type": "Stable" },
          { "type": "Rigidbody", "mass": 2 },
          { "type": "BoxCollider", "size": [3, 2.5, 0.3] },
          { "type": "NavMeshObstacle", "shape": 1, "size": [3, 2.5, 0.6] } ] } ] })";
}

/// A floor 20 m wide with a row of three doors across it at z = 0 (x = -4, 0 and 4, with
/// pillars between and beside them), a level that starts at once and one way item at z = 8.
std::string Row(int blockDoor) {
  std::string pillars;
  for (int x : {-6, -2, 2, 6}) {
    pillars += R"(, { "name": "Pillar)" + std::to_string(x + 6) + R"(", "position": [)" +
               std::to_string(x) + R"(, 1.5, 0], "components": [
        { "type": "BoxCollider", "size": [1, 3, 0.6] }] })";
  }
  return R"({ "objects": [
    { "name": "Floor", "components": [{ "type": "NavMeshSurface" }], "children": [
        { "name": "Slab", "position": [0, -0.5, 0], "components": [
            { "type": "BoxCollider", "size": [14, 1, 30], "friction": 1.0 }] })" +
         pillars + R"( ] },
    { "name": "Row", "components": [{ "type": "DoorGroup", "blockDoor": )" +
         std::to_string(blockDoor) + R"(,
        "doors": ["/Row/Left", "/Row/Middle", "/Row/Right"] }], "children": [)" +
         Door("Left", -4) + "," + Door("Middle", 0) + "," + Door("Right", 4) + R"( ] },
    { "name": "Rules", "components": [{ "type": "RuleManager", "delayStartGame": 0 }] },
    { "name": "Way", "components": [{ "type": "WayPath", "wayItems": ["/Way/Past"] }],
      "children": [{ "name": "Past", "components": [{ "type": "WayItem" }], "children": [
          { "name": "P", "position": [0, 0, 8], "components": [{ "type": "WayPoint" }] }] }] }
  ] })";
}

class DoorRowTest : public ::testing::Test {
 protected:
  void Load(int blockDoor) {
    game.LoadText("Row", Row(blockDoor));
    row = engine::FindObjectOfType<DoorGroup>();
  }
  Stable* Panel(const char* door) {
    return game.world().Find(std::string("Row/") + door + "/Panel")->GetComponent<Stable>();
  }

  testing_support::GameWorld game;
  DoorGroup* row = nullptr;
};

const char* const kDoors[] = {"Left", "Middle", "Right"};

}  // namespace

TEST_F(DoorRowTest, ThreeDoorsKeepOneBreakableHoweverManySolidOnesAreAsked) {
  struct Case {
    int blockDoor;
    int solid;
  };
  const Case cases[] = {{2, 2}, {3, 2}, {5, 2}, {1, 1}, {0, 0}};
  for (const Case& c : cases) {
    std::set<std::string> breakableSeen;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE("blockDoor " + std::to_string(c.blockDoor) + ", seed " + std::to_string(seed));
      engine::Random::InitState(seed);
      Load(c.blockDoor);
      game.world().Frame();
      int solid = 0;
      for (const char* door : kDoors) {
        Stable* panel = Panel(door);
        solid += panel->isBlock;
        if (!panel->isBlock) breakableSeen.insert(door);
        EXPECT_EQ(panel->obstacle()->enabled(), panel->isBlock) << door << ": hole when solid";
        EXPECT_TRUE(panel->body()->isKinematic()) << door << ": every panel holds";
      }
      EXPECT_EQ(solid, c.solid);
    }
    if (c.solid == 2) {
      EXPECT_GE(breakableSeen.size(), 2u) << "the open door is drawn at random";
    }
  }
}

TEST_F(DoorRowTest, ABotRunningIntoABreakablePanelKnocksItLooseAndGoesThrough) {
  Load(0);
  Enemy* bot = testing_support::SpawnBot(game.world(), {0, 0, -6});
  ASSERT_TRUE(game.world().RunUntil([] { return RuleManager::instance->isGameStarted(); }, 200));
  bot->targetPoint = engine::Vec3{0, 0, 8};
  ASSERT_TRUE(game.world().RunUntil([&] { return bot->transform()->position().z > 3.0f; }, 600))
      << "through the middle door";
  EXPECT_FALSE(Panel("Middle")->body()->isKinematic()) << "knocked loose";
  EXPECT_TRUE(Panel("Left")->body()->isKinematic()) << "untouched panels hold";
  EXPECT_TRUE(Panel("Right")->body()->isKinematic());
}

TEST_F(DoorRowTest, ABotHeadingForASolidDoorRoutesThroughTheBreakableOne) {
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    Load(2);
    game.world().Frame();
    const char* open = nullptr;
    for (const char* door : kDoors) {
      if (!Panel(door)->isBlock) open = door;
    }
    ASSERT_NE(open, nullptr);
    // Start straight in front of a solid door and aim straight past it.
    const float x = std::string(open) == "Middle" ? -4.0f : 0.0f;
    Enemy* bot = testing_support::SpawnBot(game.world(), {x, 0, -6});
    ASSERT_TRUE(game.world().RunUntil([] { return RuleManager::instance->isGameStarted(); }, 200));
    bot->targetPoint = engine::Vec3{x, 0, 8};
    ASSERT_TRUE(game.world().RunUntil([&] { return bot->transform()->position().z > 3.0f; }, 900));
    for (const char* door : kDoors) {
      Stable* panel = Panel(door);
      EXPECT_EQ(panel->body()->isKinematic(), panel->isBlock)
          << door << ": only the breakable panel came loose";
    }
  }
}
