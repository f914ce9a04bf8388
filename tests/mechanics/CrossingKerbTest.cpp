// The kerb before a road: a bot that steps onto it looks both ways and waits while a car is
// coming, then crosses behind it; a bold bot runs straight on and the car knocks it down.
#include <gtest/gtest.h>

#include <string>

#include "actors/Enemy.h"
#include "mechanics/CarScript.h"
#include "mechanics/CrossingKerb.h"
#include "mechanics/CrossyCarSpawnerScript.h"
#include "platform/core/World.h"
#include "tests/support/Bots.h"
#include "tests/support/GameWorld.h"

namespace {

// A walkable square; a lane along +x at z = 5 whose one car leaves x = -20 at 10 m/s at once;
// the kerb volume before it, from z = 0 to 3.
std::string Level(float boldness) {
  return R"({ "objects": [
    { "name": "Course", "components": [{ "type": "NavMeshSurface" }], "children": [
        { "name": "Floor", "position": [0, -0.5, 5], "scale": [60, 1, 40],
          "components": [{ "type": "BoxCollider", "friction": 1.0 }] } ] },
    { "name": "Lane", "position": [-20, 0, 5], "rotation": [0, 90, 0], "components": [
        { "type": "CrossyCarSpawnerScript", "spawnDelay": 100, "speed": 10, "destroyObject": "/End",
          "carToSpawn": [{ "prefab": "Car_Taxi" }] }] },
    { "name": "End", "position": [40, 0, 5] },
    { "name": "Kerb", "position": [0, 0, 1.5], "components": [
        { "type": "BoxCollider", "isTrigger": true, "size": [20, 3, 3], "center": [0, 1.5, 0] },
        { "type": "CrossingKerb", "boldness": )" +
         std::to_string(boldness) + R"( }] } ] })";
}

struct Crossing {
  float waitedUntil = 0.0f;  // last second the bot stood on the kerb
  bool knocked = false;
  float carX = 0.0f;  // where the car was when the bot left the kerb
  bool across = false;
};

Crossing Cross(float boldness) {
  testing_support::GameWorld game;
  game.LoadText("Level", Level(boldness));
  Enemy* bot = testing_support::SpawnBot(game.world(), {0.0f, 0.0f, -4.0f});
  game.world().Frame();
  Crossing c;
  for (int frame = 0; frame < 6 * 60; ++frame) {
    bot->targetPoint = {0.0f, 0.0f, 15.0f};
    game.world().Frame();
    const float z = bot->transform()->position().z;
    if (z < 3.0f) {
      c.waitedUntil = frame / 60.0f;
      const auto cars = engine::FindObjectOfType<CrossyCarSpawnerScript>()->Cars();
      c.carX = cars.empty() ? 99.0f : cars[0]->transform()->position().x;
    }
    c.knocked = c.knocked || bot->isBlockControl;
    c.across = z > 8.0f;
  }
  return c;
}

}  // namespace

TEST(CrossingKerb, ACarefulBotWaitsForTheCarToPassAndABoldOneIsKnockedDown) {
  // Without the car the bot would be on the lane after about 1.5 s, just as the car (2 s from
  // the middle) comes by.
  const Crossing careful = Cross(0.0f);
  EXPECT_FALSE(careful.knocked);
  EXPECT_TRUE(careful.across) << "it crossed in the end";
  EXPECT_GT(careful.waitedUntil, 2.0f) << "it waited on the kerb";
  EXPECT_GT(careful.carX, 0.0f) << "until the car had passed its way";

  const Crossing bold = Cross(1.0f);
  EXPECT_TRUE(bold.knocked) << "it ran into the car's way";
  EXPECT_LT(bold.waitedUntil, 1.5f) << "without stopping";
}
