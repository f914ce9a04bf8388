// Bots against a wall riding the bottom run of a belt towards them, on real physics and a real
// navmesh: a bot that reads the wall lines up with its gap before the wall arrives and gets
// through without a knock; a bot that misreads it is knocked down, and back on its feet it
// sidles along the wall's face into the gap instead of being swept to the end of the run.
#include <gtest/gtest.h>

#include <string>

#include "actors/Enemy.h"
#include "mechanics/BeltWall.h"
#include "platform/core/Transform.h"
#include "rules/RuleManager.h"
#include "tests/support/Bots.h"
#include "tests/support/GameWorld.h"

namespace {

using engine::Vec3;
using testing_support::SpawnBot;

/// A floor 24 m wide from z = -15 to 55, a level that starts at once and one way item at
/// z = 52 on the right (x = 6). Over it a belt 60 m long: its wall has just come down at the
/// front end (z = 48.4) and rides back along the floor at 2 m/s, solid but for one gap from
/// x = -4 to -1. misreadOneIn as given.
std::string Course(int misreadOneIn) {
  return R"({ "objects": [
    { "name": "Floor", "position": [0, -0.5, 20], "components": [{ "type": "NavMeshSurface" },
        { "type": "BoxCollider", "size": [24, 1, 70], "friction": 1.0 }] },
    { "name": "Rules", "components": [{ "type": "RuleManager", "delayStartGame": 0 }] },
    { "name": "Way", "components": [{ "type": "WayPath", "wayItems": ["/Way/End"] }],
      "children": [{ "name": "End", "components": [{ "type": "WayItem" }], "children": [
        { "name": "P", "position": [6, 0, 52],
          "components": [{ "type": "WayPoint", "radius": 0 }] }] }] },
    { "name": "Belt", "position": [0, 4, 20], "children": [
      { "name": "Holder", "components": [{ "type": "ConveyorLoopMover", "length": 60,
          "radius": 1, "speed": 2, "progress": 0.505 }], "children": [
        { "name": "Wall", "position": [0, 1, 0], "components": [
            { "type": "Rigidbody", "isKinematic": true, "useGravity": false, "mass": 50 },
            { "type": "BeltWall", "width": 20, "lookAhead": 14, "gaps": [[-4, -1]],
              "misreadOneIn": )" +
         std::to_string(misreadOneIn) + R"( }],
          "children": [
            { "name": "Left", "position": [-7, 1.45, 0],
              "components": [{ "type": "BoxCollider", "size": [6, 2.9, 0.4] }] },
            { "name": "Right", "position": [4.5, 1.45, 0],
              "components": [{ "type": "BoxCollider", "size": [11, 2.9, 0.4] }] }] }] }] }
  ] })";
}

class BeltWallTest : public ::testing::Test {
 protected:
  void Open(int misreadOneIn) {
    game.LoadText("Belt", Course(misreadOneIn));
    wall = engine::FindObjectOfType<BeltWall>();
  }
  float WallZ() const { return wall->transform()->position().z; }

  testing_support::GameWorld game;
  BeltWall* wall = nullptr;
};

}  // namespace

TEST_F(BeltWallTest, ABotThatReadsTheWallLinesUpWithItsGapAndGetsThroughUntouched) {
  Open(0);
  Enemy* bot = SpawnBot(game.world(), Vec3{6, 0, 0}, 0, EnemyMoveType::Waypoint,
                        EnemyPhysicType::NoPhysics, true);
  game.world().RunFrames(1);  // the belt places its wall
  ASSERT_TRUE(wall->Hanging());
  bool knocked = false;
  for (int frame = 0; frame < 600 && bot->transform()->position().z < WallZ() + 2; ++frame) {
    game.world().RunFrames(1);
    knocked = knocked || bot->isBlockControl;
  }
  const Vec3 at = bot->transform()->position();
  EXPECT_GT(at.z, WallZ() + 2) << "through the wall within 10 s";
  EXPECT_GT(at.x, -4.0f);
  EXPECT_LT(at.x, -1.0f) << "lined up with the gap";
  EXPECT_FALSE(knocked);
}

TEST_F(BeltWallTest, AKnockedBotBackOnItsFeetSidlesIntoTheGapInsteadOfBeingSweptAway) {
  Open(1);  // every bot misreads the wall and runs into it
  Enemy* bot = SpawnBot(game.world(), Vec3{6, 0, 20}, 0, EnemyMoveType::Waypoint,
                        EnemyPhysicType::NoPhysics, true);
  bool knocked = false;
  for (int frame = 0; frame < 1200 && bot->transform()->position().z < WallZ() + 2; ++frame) {
    game.world().RunFrames(1);
    knocked = knocked || bot->isBlockControl;
  }
  EXPECT_TRUE(knocked) << "it ran into the wall";
  const Vec3 at = bot->transform()->position();
  EXPECT_GT(at.z, WallZ() + 2) << "the wall went by it within 20 s";
  EXPECT_GT(at.z, 0.0f) << "not swept far along the run";
  EXPECT_GT(at.y, -0.5f) << "still on the floor";
}
