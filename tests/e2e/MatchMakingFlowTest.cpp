// From match making to the first level of a fresh installation, headless on the virtual clock
// over the game's own scenes: "FindMatch" makes the match's 31 bots, "_LoadMap" follows, then
// "Level_0", where the bot spawner puts exactly those bots on the grid.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "actors/Enemy.h"
#include "flow/PlayerMatchManager.h"
#include "platform/core/World.h"
#include "tests/support/GameWorld.h"

namespace {

class MatchMakingFlowTest : public ::testing::Test {
 protected:
  const std::string& scene() { return game.world().activeSceneName(); }
  /// Runs frames while the scene is name (at most limit seconds); returns the seconds it took.
  double RunWhileIn(const std::string& name, double limit) {
    int frames = 0;
    const int most = static_cast<int>(limit * 60);
    while (scene() == name && frames < most) {
      game.world().RunFrames(1);
      ++frames;
    }
    return frames / 60.0;
  }
  testing_support::GameWorld game;
};

TEST_F(MatchMakingFlowTest, AFreshInstallGoesFromMatchMakingToLevelZeroWithTheMatchsBots) {
  game.Load("FindMatch");
  const double lobby = RunWhileIn("FindMatch", 20);
  ASSERT_EQ(scene(), "_LoadMap");
  EXPECT_GT(lobby, 3.0) << "the portraits take their time to pop in";

  const double loading = RunWhileIn("_LoadMap", 10);
  ASSERT_EQ(scene(), "Level_0") << "the first match of an installation starts with level 0";
  EXPECT_NEAR(loading, 5.0, 0.05);

  game.world().RunFrames(2);
  const PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
  ASSERT_EQ(match.matchesCharacters.size(), 31u);
  ASSERT_EQ(match.qualified.size(), 31u);
  std::map<int, const Enemy*> spawned;
  for (const Enemy* bot : engine::FindObjectsOfType<Enemy>())
    spawned[bot->qualifiedId] = bot;
  ASSERT_EQ(spawned.size(), 31u) << "one bot per qualified id";
  for (int id : match.qualified) {
    ASSERT_TRUE(spawned.count(id)) << "bot " << id;
    const CharacterInfo& made = match.matchesCharacters[id];
    EXPECT_EQ(spawned[id]->info.name, made.name);
    EXPECT_EQ(spawned[id]->info.hatId, made.hatId);
    EXPECT_EQ(spawned[id]->info.colors.size(), made.colors.size());
  }
  EXPECT_EQ(match.playedLevels, std::vector<int>{0});
  EXPECT_FALSE(match.firstTime);
}

}  // namespace
