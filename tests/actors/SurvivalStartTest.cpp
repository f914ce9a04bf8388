// The start of the first survival level with a full field, loaded from its file: the bots are
// off their start tiles from "GO", so that none waits for a path while its tile gives way.
#include <gtest/gtest.h>

#include <string>

#include "actors/Enemy.h"
#include "app/practice/PracticeMatch.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "rules/RuleManager.h"
#include "tests/support/GameWorld.h"

namespace {

class SurvivalStartTest : public ::testing::Test {
 protected:
  SurvivalStartTest() {
    std::string error;
    EXPECT_TRUE(app::FillPracticeMatch(31, 2, error)) << error;
    game.Load("Level_2");
  }
  void RunToStart() {
    ASSERT_TRUE(
        game.world().RunUntil([] { return RuleManager::instance->isGameStarted(); }, 10 * 60));
  }

  testing_support::GameWorld game;
};

}  // namespace

TEST_F(SurvivalStartTest, OneSecondAfterGoEveryBotOnTheFloorHasAPathAndIsMoving) {
  RunToStart();
  const std::vector<Enemy*> bots = engine::FindObjectsOfType<Enemy>();
  ASSERT_EQ(bots.size(), 31u);
  game.RunSeconds(1.0);
  int standing = 0;
  for (Enemy* bot : bots) {
    const engine::NavMeshAgent* agent = bot->navmesh.get();
    // A bot whose agent is off is in the air (its start tile went under it) or down.
    if (bot->isEliminated || !agent || !agent->enabled()) continue;
    ++standing;
    const engine::Vec3 at = bot->transform()->position();
    SCOPED_TRACE("bot at " + std::to_string(at.x) + ", " + std::to_string(at.z));
    EXPECT_FALSE(agent->pathPending()) << "no bot waits for its path";
    EXPECT_TRUE(agent->hasPath());
    EXPECT_GT(glm::length(agent->velocity()), 1.0f) << "running";
  }
  EXPECT_GE(standing, 24) << "most of the field is still on its floors, not falling";
}
