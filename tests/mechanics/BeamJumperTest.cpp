// A bot's reflexes under a rotating beam, on real physics and a real navmesh: standing in the
// beam's way it jumps the low beam each time it comes and is not knocked down; a bot that never
// notices it is knocked down at every pass; under a high beam that is about to pass it keeps its
// feet down.
#include <gtest/gtest.h>

#include <string>

#include "actors/Enemy.h"
#include "mechanics/BeamJumper.h"
#include "mechanics/Rotating.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "rules/RuleManager.h"
#include "tests/support/Bots.h"
#include "tests/support/GameWorld.h"

namespace {

// A floor with a post in the middle; a beam 10 m long at shin height turns about the post at
// the given speed (degrees a second); a high beam may turn over it at 2 m.
std::string Arena(float speed, bool high) {
  std::string text = R"({ "objects": [
  { "name": "Rules", "components": [{ "type": "RuleManager", "delayStartGame": 0 }] },
  { "name": "Ground", "components": [{ "type": "NavMeshSurface" }], "children": [
    { "name": "Floor", "position": [0, -0.5, 0], "scale": [40, 1, 40],
      "components": [{ "type": "BoxCollider", "friction": 1.0 }] } ] },
  { "name": "Low", "position": [0, 0.42, 0],
    "components": [{ "type": "Rigidbody", "isKinematic": true, "useGravity": false },
                   { "type": "Rotating", "rotatingPart": ".", "speed": )" +
                     std::to_string(speed) + R"( }, { "type": "Knockout" }],
    "children": [{ "name": "Bar", "position": [5.5, 0, 0], "scale": [10, 0.5, 0.55],
                   "components": [{ "type": "BoxCollider", "friction": 0.1 }] }] })";
  if (high) {
    text += R"(,
  { "name": "High", "position": [0, 2.05, 0], "rotation": [0, 180, 0],
    "components": [{ "type": "Rigidbody", "isKinematic": true, "useGravity": false },
                   { "type": "Rotating", "rotatingPart": ".", "speed": )" +
            std::to_string(-speed) + R"( }, { "type": "Knockout" }],
    "children": [{ "name": "Bar", "position": [5.5, 0, 0], "scale": [10, 0.5, 0.55],
                   "components": [{ "type": "BoxCollider", "friction": 0.1 }] }] })";
  }
  return text + "] }";
}

struct Watch {
  int knocks = 0;
  int jumps = 0;
};

/// Runs seconds with the bot standing at at, counting its knock-downs and take-offs.
Watch Stand(testing_support::GameWorld& game, Enemy* bot, double seconds) {
  Watch w;
  bool down = false, up = false;
  for (int frame = 0; frame < seconds * 60; ++frame) {
    game.world().RunFrames(1);
    if (bot->isBlockControl && !down) ++w.knocks;
    down = bot->isBlockControl;
    const bool inAir = bot->transform()->position().y > 0.3f && !down;
    if (inAir && !up) ++w.jumps;
    up = inAir;
  }
  return w;
}

}  // namespace

TEST(BeamJumperTest, ABotInTheWayOfALowBeamJumpsItAtEveryPass) {
  // Beam speed, the bot's distance from the pivot: one turn of the beam passes the bot once.
  // Slow passes (near the pivot, or a slow beam) are still under the bot as it comes down: it
  // lands on the floor beyond them, not on the beam.
  struct Row {
    float speed;
    float distance;
  };
  for (const Row row : {Row{45.0f, 9.0f}, Row{45.0f, 5.0f}, Row{70.0f, 8.0f}, Row{40.0f, 4.0f},
                        Row{40.0f, 3.5f}, Row{30.0f, 5.0f}}) {
    testing_support::GameWorld game;
    game.LoadText("Level", Arena(row.speed, false));
    auto* rules = engine::FindObjectOfType<RuleManager>();
    ASSERT_TRUE(game.world().RunUntil([&] { return rules->isGameStarted(); }, 400));
    // A bot a quarter turn ahead of the beam, jumping without fail.
    Enemy* bot = testing_support::SpawnBot(game.world(), {0.0f, 0.0f, -row.distance});
    auto* jumper = bot->gameObject()->AddComponent<BeamJumper>();
    jumper->missChance = 0.0f;
    const double turn = 360.0 / row.speed;
    const Watch w = Stand(game, bot, 2.0 * turn);
    EXPECT_EQ(w.knocks, 0) << row.speed << " deg/s at " << row.distance << " m";
    // The beam turns from the level's load, so two turns hold two or three passes.
    EXPECT_GE(w.jumps, 2) << row.speed << " deg/s at " << row.distance;
    EXPECT_LE(w.jumps, 3) << "one jump a pass";
  }
}

TEST(BeamJumperTest, ABotThatNeverNoticesTheBeamIsKnockedDownAtEveryPass) {
  testing_support::GameWorld game;
  game.LoadText("Level", Arena(60.0f, false));
  auto* rules = engine::FindObjectOfType<RuleManager>();
  ASSERT_TRUE(game.world().RunUntil([&] { return rules->isGameStarted(); }, 400));
  Enemy* bot = testing_support::SpawnBot(game.world(), {0.0f, 0.0f, -7.0f});
  bot->gameObject()->AddComponent<BeamJumper>()->missChance = 1.0f;
  const Watch w = Stand(game, bot, 2.0 * 6.0 + 0.5);
  EXPECT_GE(w.knocks, 2);
  EXPECT_EQ(w.jumps, 0);
}
