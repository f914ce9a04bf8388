// A gun and its balls on real physics: idle until a contestant enters its trigger volume,
// then the first shot after startDelay more real seconds, every later one 0.9 to 1.2 spawnFreq
// after the one before; balls fly along the muzzle, live destroyDelay seconds, and spent ones
// that reach the volume are removed.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "actors/Player.h"
#include "mechanics/Bullet.h"
#include "mechanics/Gun.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameWorld.h"

namespace {

// The gun's volume lies 10 m down the course from its muzzle, which points along +z. The
// contestant starts outside it.
const char* kLevel = R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 10], "scale": [20, 1, 60],
    "components": [{ "type": "BoxCollider", "friction": 1.0 }] },
  { "name": "Gun", "position": [0, 0, 0],
    "components": [
      { "type": "BoxCollider", "isTrigger": true, "center": [0, 1, 10], "size": [8, 2, 4] },
      { "type": "Gun", "spawnFreq": 1, "startDelay": 2, "scaleMul": 1.5, "speedMul": 1,
        "spawnPoint": "Muzzle" } ],
    "children": [ { "name": "Muzzle", "position": [0, 0.6, 1] } ] },
  { "prefab": "PlayerContestant", "name": "Player", "position": [6, 0, 20] } ] })";

class GunTest : public ::testing::Test {
 protected:
  GunTest() {
    game.LoadText("Level", kLevel);
    gun = engine::FindObjectOfType<Gun>();
    player = engine::FindObjectOfType<Player>();
  }
  /// Runs frames for seconds, noting the time of each new ball.
  void Watch(double seconds) {
    for (int i = 0; i < std::lround(seconds * 60); ++i) {
      game.world().Frame();
      for (Bullet* ball : engine::FindObjectsOfType<Bullet>()) {
        bool known = false;
        for (const auto& b : balls)
          known = known || b.get() == ball;
        if (known) continue;
        shots.push_back(engine::Time::time());
        balls.emplace_back(ball);
      }
    }
  }

  testing_support::GameWorld game;
  Gun* gun = nullptr;
  Player* player = nullptr;
  /// Every ball seen, in the order fired (absent once gone).
  std::vector<engine::Ref<Bullet>> balls;
  std::vector<double> shots;
};

}  // namespace

TEST_F(GunTest, TheGunWaitsForAContestantThenItsStartDelayOnceThenShootsAtDrawnIntervals) {
  Watch(5.0);
  EXPECT_TRUE(shots.empty()) << "idle until a contestant comes near";
  EXPECT_GE(gun->spawnTime, 0.9f);
  EXPECT_LE(gun->spawnTime, 1.2f);

  player->transform()->set_position({0.0f, 0.0f, 10.0f});
  game.world().Frame();
  ASSERT_TRUE(gun->isSpawning);
  const double entered = engine::Time::time();
  player->transform()->set_position({6.0f, 0.0f, 20.0f});
  Watch(12.0);
  ASSERT_GE(shots.size(), 6u);
  const double frame = 1.0 / 60.0;
  // The timer has long passed its interval: the gun is due at once and waits startDelay.
  EXPECT_NEAR(shots[0] - entered, 2.0, 2 * frame) << "the start delay, once";
  for (size_t i = 1; i < shots.size(); ++i) {
    EXPECT_GE(shots[i] - shots[i - 1], 0.9 - 1e-6) << "shot " << i;
    EXPECT_LE(shots[i] - shots[i - 1], 1.2 + frame + 1e-6) << "shot " << i;
  }
  std::set<long> distinct;
  for (size_t i = 1; i < shots.size(); ++i)
    distinct.insert(std::lround((shots[i] - shots[i - 1]) * 60));
  EXPECT_GT(distinct.size(), 1u) << "intervals are drawn afresh";
}

TEST_F(GunTest, BallsFlyAlongTheMuzzleScaledAndAreRemovedInTheVolumeOrAfterTheirLifetime) {
  gun->isSpawning = true;
  game.world().RunUntil([&] { return !engine::FindObjectsOfType<Bullet>().empty(); }, 4 * 60);
  Watch(1.0 / 60.0);
  ASSERT_EQ(balls.size(), 1u);
  Bullet* ball = balls[0].get();
  EXPECT_TRUE(ball->isShooting);
  EXPECT_FLOAT_EQ(ball->speedMult, 1.0f);
  EXPECT_EQ(ball->transform()->parent(), nullptr);
  bool scaled = false;
  for (const auto& t : gun->bullets()) {
    scaled = scaled || ball->transform()->localScale() == t->transform()->localScale() * 1.5f;
  }
  EXPECT_TRUE(scaled) << "a configured ball, scaled by scaleMul";
  engine::Ref<Bullet> first = ball;
  const float z0 = ball->transform()->position().z;
  Watch(0.5);
  ASSERT_TRUE(first);
  EXPECT_GT(first->transform()->position().z, z0 + 0.5f) << "driven along the muzzle's forward";
  EXPECT_NEAR(first->transform()->position().x, 0.0f, 0.2f);
  Watch(6.0);
  EXPECT_FALSE(first) << "gone: in the volume, or at the latest after destroyDelay";
  for (Bullet* b : engine::FindObjectsOfType<Bullet>()) {
    EXPECT_LT(b->transform()->position().z, 12.5f) << "no ball gets past the volume";
  }
}
