// The big-arm level as its scene file stands, played in-process with 31 bots and nobody at the
// player's controls: the machine fires from the level's pool without making or destroying a
// ball, the bots keep running about the arena rather than standing still, the rings drop
// outermost first and the goo takes those caught on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "app/practice/PracticeMatch.h"
#include "mechanics/BigArmBall.h"
#include "mechanics/BigArmFloor.h"
#include "mechanics/BigArmPanel.h"
#include "mechanics/LevelBigArm.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/pool/PoolRegistry.h"
#include "platform/pool/SpawnPool.h"
#include "rules/RuleManager.h"
#include "tests/support/GameWorld.h"

namespace {

std::vector<engine::GameObject*> Balls(const engine::World& world) {
  std::vector<engine::GameObject*> found;
  for (const auto& o : world.objects())
    if (!o->isTemplate() && o->GetComponent<BigArmBall>()) found.push_back(o.get());
  return found;
}

class BigArmLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::InitState(4);
    std::string error;
    ASSERT_TRUE(app::FillPracticeMatch(31, 6, error)) << error;
    game.Load("Level_6");
    game.world().RunFrames(1);
  }
  testing_support::GameWorld game;
};

}  // namespace

TEST_F(BigArmLevel, FiresFromThePoolWithoutMakingOrDestroyingABall) {
  const std::vector<engine::GameObject*> first = Balls(game.world());
  std::vector<engine::Ref<engine::GameObject>> alive(first.begin(), first.end());
  ASSERT_EQ(first.size(), 1u + 6u) << "the hidden template and the pool's six copies";
  engine::SpawnPool& pool = *engine::PoolRegistry::Get().Find("Pools");
  int most = 0;
  for (int second = 0; second < 70; ++second) {
    game.RunSeconds(1.0);
    most = std::max(most, pool.SpawnedCount("Ball"));
    ASSERT_EQ(Balls(game.world()), first) << "after " << second + 1 << " s";
  }
  for (const auto& o : alive)
    EXPECT_TRUE(o) << "no copy was destroyed";
  EXPECT_GE(most, 2) << "the volleys grew past one ball";
  EXPECT_EQ(engine::FindObjectOfType<LevelBigArm>()->CountBall, 3);
}

TEST_F(BigArmLevel, BotsRunAboutTheArenaAndTheRingsDropFromTheRimIn) {
  std::map<const Enemy*, engine::Vec3> last;
  std::map<const Enemy*, float> travelled;
  const BigArmFloor& floor = *engine::FindObjectOfType<BigArmFloor>();
  // Past the count-down and the first ring's drop, sampled every half second.
  for (int step = 0; step < 2 * 40; ++step) {
    game.RunSeconds(0.5);
    for (Enemy* bot : engine::FindObjectsOfType<Enemy>()) {
      const engine::Vec3 at = bot->transform()->position();
      if (last.count(bot) && !bot->isEliminated)
        travelled[bot] += engine::HorizontalLength(at - last[bot]);
      last[bot] = at;
    }
  }
  ASSERT_EQ(travelled.size(), 31u);
  for (const auto& [bot, metres] : travelled)
    EXPECT_GT(metres, 30.0f) << bot->info.name << " stood about";
  int dropped = 0, outerDropped = 0, outer = 0;
  for (const auto& panel : floor.panels()) {
    dropped += panel->dropped();
    if (panel->ring == 0) {
      ++outer;
      outerDropped += panel->dropped();
    }
  }
  EXPECT_EQ(outerDropped, outer) << "the rim is gone 17 s after GO";
  EXPECT_EQ(dropped, outer) << "and only the rim, 35 s after GO";
  EXPECT_GT(RuleManager::instance->currentElimination, 0) << "the goo has taken someone";
}
