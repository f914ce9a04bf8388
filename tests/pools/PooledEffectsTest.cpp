// The effects that repeat during a level come from its spawn pool: on the cannon course with 31
// bots, run headless long enough for balls to fly, logs to roll and contestants to qualify, no
// confetti burst, ball or rolling log is created or destroyed after the level's first frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/practice/PracticeMatch.h"
#include "mechanics/Bullet.h"
#include "mechanics/CarScript.h"
#include "mechanics/RollerObstacle.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/pool/PoolRegistry.h"
#include "platform/pool/SpawnPool.h"
#include "tests/support/GameWorld.h"

namespace {

/// The confetti bursts, balls and rolling logs now in the world, shown or hidden.
std::vector<engine::GameObject*> PooledKinds(const engine::World& world) {
  std::vector<engine::GameObject*> found;
  for (const auto& o : world.objects()) {
    if (o->isTemplate()) continue;
    if (o->name().rfind("QualifiedFx", 0) == 0 || o->GetComponent<Bullet>() ||
        o->GetComponent<RollerObstacle>())
      found.push_back(o.get());
  }
  return found;
}

}  // namespace

TEST(PooledEffects, OnTheCannonCourseNoBurstBallOrLogIsMadeOrDestroyedAfterTheFirstFrame) {
  testing_support::GameWorld game;
  std::string error;
  ASSERT_TRUE(app::FillPracticeMatch(31, 1, error)) << error;
  game.Load("Level_1");
  game.world().RunFrames(1);
  const std::vector<engine::GameObject*> first = PooledKinds(game.world());
  std::vector<engine::Ref<engine::GameObject>> alive(first.begin(), first.end());
  ASSERT_EQ(first.size(), 32u + 10u + 10u + 10u) << "the pool's copies are made with the level";

  engine::SpawnPool& pool = *engine::PoolRegistry::Get().Find("Pools");
  int mostBalls = 0, mostBursts = 0, mostLogs = 0;
  for (int second = 0; second < 100; ++second) {
    game.RunSeconds(1.0);
    mostBalls = std::max(
        mostBalls, pool.SpawnedCount("Bullet_BeachBall") + pool.SpawnedCount("Bullet_CannonBall"));
    mostBursts = std::max(mostBursts, pool.SpawnedCount("QualifiedFx"));
    mostLogs = std::max(mostLogs, pool.SpawnedCount("RollingLog"));
    const auto now = PooledKinds(game.world());
    std::string changed;
    for (engine::GameObject* o : now) {
      if (std::find(first.begin(), first.end(), o) == first.end()) changed += " new " + o->name();
    }
    for (size_t i = 0; i < alive.size(); ++i) {
      if (!alive[i]) changed += " gone " + std::to_string(i);
    }
    ASSERT_EQ(now.size(), first.size()) << "after " << second + 1 << " s:" << changed;
    ASSERT_EQ(now, first) << "after " << second + 1 << " s:" << changed;
  }
  for (const auto& o : alive)
    EXPECT_TRUE(o) << "no copy was destroyed";
  EXPECT_GT(mostBalls, 0) << "the cannons fired";
  EXPECT_GT(mostBursts, 0) << "contestants qualified";
  EXPECT_GT(mostLogs, 0) << "the chutes dropped logs";
  EXPECT_LE(mostLogs, 10) << "the pool never had to grow";
}

// On the traffic crossing every lane sends a car every two seconds or so, from the level's first
// frame: each car comes from the pool and goes back to it, none is made or destroyed.
TEST(PooledEffects, OnTheTrafficCrossingNoCarIsMadeOrDestroyedAfterTheFirstFrame) {
  testing_support::GameWorld game;
  std::string error;
  ASSERT_TRUE(app::FillPracticeMatch(31, 1, error)) << error;
  game.Load("Level_5");
  game.world().RunFrames(1);
  const auto cars = [&] {
    std::vector<engine::GameObject*> found;
    for (const auto& o : game.world().objects()) {
      if (!o->isTemplate() && o->GetComponent<CarScript>()) found.push_back(o.get());
    }
    return found;
  };
  const std::vector<engine::GameObject*> first = cars();
  ASSERT_FALSE(first.empty());
  engine::SpawnPool& pool = *engine::PoolRegistry::Get().Find("Pools");
  int most = 0;
  for (int second = 0; second < 60; ++second) {
    game.RunSeconds(1.0);
    int onRoad = 0;
    for (const char* model : {"Car_Taxi", "Car_Van", "Car_Sport", "Car_Pickup"})
      onRoad += pool.SpawnedCount(model);
    most = std::max(most, onRoad);
    ASSERT_EQ(cars(), first) << "after " << second + 1 << " s";
  }
  EXPECT_GT(most, 30) << "the roads were busy";
}
