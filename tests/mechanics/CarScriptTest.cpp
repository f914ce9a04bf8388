// A car drives along its forward axis and is gone in the first frame in which it has passed the
// lane's end, either way (a car given no lane end leaves at world x = 0); one that runs into a
// contestant knocks it down and throws it along and out of the lane.
#include <gtest/gtest.h>

#include <string>

#include "actors/Player.h"
#include "mechanics/CarScript.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/PoolRegistry.h"
#include "platform/pool/SpawnPool.h"
#include "tests/support/GameWorld.h"

namespace {

std::string Level(float x, float yaw, const std::string& car) {
  return R"({ "objects": [
    { "name": "Floor", "position": [0, -0.5, 0], "scale": [120, 1, 40],
      "components": [{ "type": "BoxCollider", "friction": 1.0 }] },
    { "prefab": "Car_Taxi", "name": "Car", "position": [)" +
         std::to_string(x) + R"(, 0, 0], "rotation": [0, )" + std::to_string(yaw) +
         R"(, 0], "overrides": { ".": { "CarScript": )" + car + R"( } } } ] })";
}

}  // namespace

TEST(CarScript, ACarIsRemovedInTheFirstFramePastTheLaneEndEitherWay) {
  struct Case {
    const char* name;
    float startX, yaw, end;
    const char* fields;
  };
  // 6 m/s at 60 frames a second: 0.1 m a frame; every car starts 0.45 m short of its end, so
  // frame 4 leaves it 0.05 m short and frame 5 0.05 m past.
  const Case cases[] = {
      {"right", 9.55f, 90.0f, 10.0f, R"({ "speed": 6, "destroyObjectx": 10 })"},
      {"left", -9.55f, -90.0f, -10.0f,
       R"({ "speed": 6, "destroyObjectx": -10, "movingLeft": true })"},
      {"right, no lane end", -0.45f, 90.0f, 0.0f, R"({ "speed": 6 })"},
      {"left, no lane end", 0.45f, -90.0f, 0.0f, R"({ "speed": 6, "movingLeft": true })"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::GameWorld game;
    game.LoadText("Level", Level(c.startX, c.yaw, c.fields));
    engine::Ref<CarScript> car = engine::FindObjectOfType<CarScript>();
    ASSERT_TRUE(car);
    game.world().RunFrames(4);
    ASSERT_TRUE(car) << "still short of the end after four frames";
    EXPECT_NEAR(std::abs(car->transform()->position().x - c.end), 0.05f, 0.01f);
    game.world().Frame();
    EXPECT_FALSE(car) << "gone in the frame it passed the end";
  }
}

TEST(CarScript, ACarFromTheSpawnPoolGoesBackToItPastTheLaneEnd) {
  testing_support::GameWorld game;
  game.LoadText("Level", R"({ "objects": [
    { "name": "Pools", "components": [{ "type": "SpawnPool", "templatePools": [
        { "source": { "prefab": "Car_Van" }, "preloadAmount": 1 }] }] } ] })");
  engine::SpawnPool& pool = *engine::PoolRegistry::Get().Find("Pools");
  engine::Transform* van = pool.Spawn("Car_Van", {9.55f, 0, 0}, engine::QuatFromEuler({0, 90, 0}));
  ASSERT_NE(van, nullptr);
  CarScript* car = van->gameObject()->GetComponent<CarScript>();
  car->speed = 6.0f;
  car->destroyObjectx = 10.0f;
  game.world().RunFrames(4);
  EXPECT_TRUE(pool.IsSpawned(van));
  game.world().Frame();
  EXPECT_FALSE(pool.IsSpawned(van)) << "hidden in the pool again";
  EXPECT_EQ(pool.InstanceCount("Car_Van"), 1);
}

TEST(CarScript, ACarThatRunsIntoAContestantKnocksItDownAndThrowsItAlongAndUp) {
  testing_support::GameWorld game;
  game.LoadText("Level", R"({ "objects": [
    { "name": "Floor", "position": [0, -0.5, 0], "scale": [120, 1, 40],
      "components": [{ "type": "BoxCollider", "friction": 1.0 }] },
    { "prefab": "PlayerContestant", "name": "Player", "position": [0, 0, 0] },
    { "prefab": "Car_Pickup", "name": "Car", "position": [-8, 0, 0], "rotation": [0, 90, 0],
      "overrides": { ".": { "CarScript": { "speed": 10, "destroyObjectx": 40 } } } } ] })");
  Player* player = engine::FindObjectOfType<Player>();
  ASSERT_NE(player, nullptr);
  game.RunSeconds(0.3);
  EXPECT_FALSE(player->isBlockControl) << "the car is still 5 m away";
  player->transform()->set_position({0.0f, 0.0f, 0.4f});  // a little off the lane's middle
  bool knocked = false;
  float fastest = 0.0f;
  for (int frame = 0; frame < 60 && !knocked; ++frame) {
    game.world().Frame();
    knocked = player->isBlockControl;
  }
  ASSERT_TRUE(knocked) << "knocked down as the car reached it";
  for (int frame = 0; frame < 6; ++frame) {
    game.world().Frame();
    fastest = std::max(fastest, player->body()->velocity().x);
  }
  EXPECT_GT(fastest, 4.0f) << "thrown the car's way";
  EXPECT_GT(std::abs(player->transform()->position().z), 0.3f) << "and out of its lane";
}
