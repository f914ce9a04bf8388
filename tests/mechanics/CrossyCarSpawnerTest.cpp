// A lane's car spawner: the first car leaves in its first frame, each further one after a frame
// to rearm, the countdown and the spawning frame; each car gets the lane's end, direction and
// speed; on a level with a spawn pool the cars are the pool's copies, none made or destroyed
// while the lane runs. It can tell a contestant whether the lane is clear at a place for a while.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mechanics/CarScript.h"
#include "mechanics/CrossyCarSpawnerScript.h"
#include "platform/core/World.h"
#include "platform/pool/PoolRegistry.h"
#include "platform/pool/SpawnPool.h"
#include "tests/support/GameWorld.h"

namespace {

// A lane along +x from x = -40 to its end at x = 40, cars at 10 m/s.
std::string Level(float delay, bool pool) {
  std::string text = R"({ "objects": [
    { "name": "Lane", "position": [-40, 0, 0], "rotation": [0, 90, 0], "components": [
        { "type": "CrossyCarSpawnerScript", "spawnDelay": )" +
                     std::to_string(delay) + R"(, "speed": 10, "destroyObject": "/End",
          "carToSpawn": [{ "prefab": "Car_Taxi" }, { "prefab": "Car_Sport" }] }] },
    { "name": "End", "position": [40, 0, 0] })";
  if (pool) {
    text += R"(, { "name": "Pools", "components": [{ "type": "SpawnPool", "templatePools": [
        { "source": { "prefab": "Car_Taxi" }, "preloadAmount": 6 },
        { "source": { "prefab": "Car_Sport" }, "preloadAmount": 6 }] }] })";
  }
  return text + "] }";
}

class CrossyCarSpawnerTest : public ::testing::Test {
 protected:
  void Load(float delay, bool pool = false) {
    game.LoadText("Level", Level(delay, pool));
    lane = engine::FindObjectOfType<CrossyCarSpawnerScript>();
  }
  /// Frame numbers (counted from the first after loading) in which a new car appeared.
  std::vector<int> SpawnFrames(int frames) {
    std::vector<int> at;
    std::vector<engine::Ref<CarScript>> seen;
    for (int frame = 1; frame <= frames; ++frame) {
      game.world().Frame();
      for (CarScript* car : engine::FindObjectsOfType<CarScript>()) {
        bool known = false;
        for (const auto& s : seen)
          known = known || s.get() == car;
        if (known) continue;
        seen.emplace_back(car);
        at.push_back(frame);
      }
    }
    return at;
  }
  testing_support::GameWorld game;
  CrossyCarSpawnerScript* lane = nullptr;
};

}  // namespace

TEST_F(CrossyCarSpawnerTest, AtFiftyFramesASecondTheSecondCarLeaves102FramesAfterTheFirst) {
  struct Case {
    float delay;
    int gap;  // frames between two cars
  };
  // One frame to rearm, delay x 50 frames of countdown, the spawning frame.
  const Case cases[] = {{2.0f, 102}, {1.0f, 52}, {0.5f, 27}};
  for (const Case& c : cases) {
    SCOPED_TRACE("spawnDelay " + std::to_string(c.delay));
    game.world().SetFrameTime(1.0f / 50.0f);
    Load(c.delay);
    const std::vector<int> frames = SpawnFrames(2 * c.gap + 10);
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[0], 1) << "the first car leaves in the lane's first frame";
    EXPECT_EQ(frames[1] - frames[0], c.gap);
    EXPECT_EQ(frames[2] - frames[1], c.gap);
  }
}

TEST_F(CrossyCarSpawnerTest, EachCarGetsTheLanesEndDirectionAndSpeedAndLeavesFromTheLaneStart) {
  Load(2.0f);
  game.world().Frame();
  const std::vector<CarScript*> cars = lane->Cars();
  ASSERT_EQ(cars.size(), 1u);
  const CarScript* car = cars[0];
  EXPECT_FLOAT_EQ(car->destroyObjectx, 40.0f);
  EXPECT_FALSE(car->movingLeft);
  EXPECT_FLOAT_EQ(car->speed, 10.0f);
  EXPECT_NEAR(car->transform()->forward().x, 1.0f, 1e-4f) << "in the lane's rotation";
  EXPECT_NEAR(car->transform()->position().x, -40.0f, 1e-4f)
      << "at the lane's start (it drives from its next frame on)";
  EXPECT_TRUE(car->gameObject()->name().rfind("Car_Taxi", 0) == 0 ||
              car->gameObject()->name().rfind("Car_Sport", 0) == 0);
}

TEST_F(CrossyCarSpawnerTest, WithASpawnPoolTheCarsAreThePoolsCopiesAndNoneIsMadeOrDestroyed) {
  Load(1.0f, true);
  engine::SpawnPool& pool = *engine::PoolRegistry::Get().Find("Pools");
  const int made = pool.InstanceCount("Car_Taxi") + pool.InstanceCount("Car_Sport");
  ASSERT_EQ(made, 12);
  // 80 m at 10 m/s: 8 s on the road, a car every ~1 s; 30 s of traffic.
  int most = 0;
  for (int second = 0; second < 30; ++second) {
    game.RunSeconds(1.0);
    most = std::max(most, pool.SpawnedCount("Car_Taxi") + pool.SpawnedCount("Car_Sport"));
    ASSERT_EQ(pool.InstanceCount("Car_Taxi") + pool.InstanceCount("Car_Sport"), made);
  }
  EXPECT_GE(most, 8) << "the road was busy";
  EXPECT_LE(most, 10);
}

TEST_F(CrossyCarSpawnerTest, TheLaneIsClearAtAPlaceOnlyWhenNoCarComesNearItInTheWhile) {
  Load(4.0f);
  game.world().Frame();  // a car at x = -40 driving right at 10 m/s
  struct Case {
    float x, from, to;
    bool clear;
    const char* why;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 1.0f, true, "the car is 4 s away from the middle"},
      {0.0f, 3.0f, 5.0f, false, "it passes the middle after 4 s"},
      {-30.0f, 0.0f, 0.5f, true, "it needs 1 s to the first 10 m, less its length and margin"},
      {-30.0f, 0.5f, 1.5f, false, "then it is there"},
      {-45.0f, 0.0f, 3.0f, true, "behind the car, and the next one is 4 s off"},
      {-40.0f, 3.9f, 4.5f, false, "the next car leaves the lane's start after 4 s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lane->IsClearAt(c.x, c.from, c.to, 1.0f), c.clear) << c.why;
  }
}
