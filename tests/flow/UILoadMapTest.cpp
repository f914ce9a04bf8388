// The level loading screen on the game's own "_LoadMap" scene: what it shows for the first and
// later levels of a match and for each kind of level, the level it loads after five seconds,
// and its data agreeing with the level scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "flow/GameConfig.h"
#include "flow/PlayerMatchManager.h"
#include "flow/UILoadMap.h"
#include "platform/core/World.h"
#include "tests/support/GameWorld.h"

namespace {

// One row of the screen test: the record to start from and which marks should be lit. In each row
// the last entry of playedLevels is curL itself, so a list of one means the first level of a
// match.
struct Shown {
  const char* what;
  std::vector<int> playedLevels;
  int curL;
  bool nextUp, race, survival;
};

class UILoadMapTest : public ::testing::Test {
 protected:
  /// Opens the screen for the match record's level curL, after playedLevels.
  UILoadMap* Open(const std::vector<int>& playedLevels, int curL) {
    // The match record is a shared instance, so it is filled in before the scene loads and is
    // already in place when the screen reads it.
    PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
    match.isNewMatch = false;
    match.playedLevels = playedLevels;
    match.curL = curL;
    game.Load("_LoadMap");
    game.world().RunFrames(1);
    return engine::FindObjectOfType<UILoadMap>();
  }
  testing_support::GameWorld game;
};

class UILoadMapScreens : public UILoadMapTest, public ::testing::WithParamInterface<Shown> {};

TEST_P(UILoadMapScreens, ShowsTheLevelItsKindAndWhetherItIsTheFirstOfTheMatch) {
  const Shown& c = GetParam();
  UILoadMap* screen = Open(c.playedLevels, c.curL);
  ASSERT_NE(screen, nullptr);
  // The entries are indexed by level number, not by position in the match; at() throws if the
  // level has no entry.
  const LoadMapData& d = screen->loadMapDatas.at(c.curL);
  EXPECT_EQ(screen->mapName->text, d.name);
  EXPECT_EQ(screen->mapTip->text, d.tip);
  ASSERT_TRUE(screen->mapReview->sprite);
  // Compares pointers, so the screen must show the very sprite of the entry, not merely one that
  // looks alike.
  EXPECT_EQ(screen->mapReview->sprite.get(), d.review.get());
  EXPECT_EQ(screen->nextUp->gameObject()->activeSelf(), c.nextUp);
  EXPECT_EQ(screen->race->activeSelf(), c.race);
  EXPECT_EQ(screen->survival->activeSelf(), c.survival);
}

// Level 2 appears both as the first and as the third level of a match: survival stays true while
// nextUp changes from false to true, so the kind follows the level and nextUp follows the length
// of the list. The names come from what, which is why they use underscores: gtest accepts no
// spaces there.
INSTANTIATE_TEST_SUITE_P(
    Screens, UILoadMapScreens,
    ::testing::Values(Shown{"first_level_of_a_match", {0}, 0, false, true, false},
                      Shown{"first_level_survival", {2}, 2, false, false, true},
                      Shown{"second_level_race", {2, 1}, 1, true, true, false},
                      Shown{"later_level_survival", {0, 1, 2}, 2, true, false, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(UILoadMapTest, LoadsTheMatchsLevelAfterFiveSeconds) {
  Open({0, 1}, 1);
  // The two checks stand at about 4.9 and 5.1 seconds, a tenth either side of the five-second
  // wait, which leaves room for the frame Open has already run.
  game.RunSeconds(4.9);
  EXPECT_EQ(game.world().activeSceneName(), "_LoadMap");
  game.RunSeconds(0.2);
  EXPECT_EQ(game.world().activeSceneName(), "Level_1");
}

TEST_F(UILoadMapTest, EveryLevelSceneHasAnEntryWithAPictureOfItsOwnKind) {
  UILoadMap* screen = Open({0}, 0);
  const std::filesystem::path scenes = testing_support::GameWorld::GameAssets() / "scenes";
  int levels = 0;
  // Counts upwards from Level_0 and stops at the first gap: with scenes 0, 1 and 3 the count would
  // be 2.
  while (std::filesystem::exists(scenes / ("Level_" + std::to_string(levels) + ".json")))
    ++levels;
  ASSERT_GT(levels, 0);
  // Has to be an ASSERT, because the loop below indexes loadMapDatas without a bounds check.
  ASSERT_EQ(screen->loadMapDatas.size(), static_cast<size_t>(levels));
  for (int n = 0; n < levels; ++n) {
    std::ifstream in(scenes / ("Level_" + std::to_string(n) + ".json"));
    const nlohmann::json scene = nlohmann::json::parse(in);
    // Stays -1 when a scene has no RuleManager, whereas a RuleManager without a gameType counts as
    // kind 0.
    int kind = -1;
    for (const nlohmann::json& object : scene.at("objects")) {
      for (const nlohmann::json& component : object.value("components", nlohmann::json::array()))
        if (component.at("type") == "RuleManager") kind = component.value("gameType", 0);
    }
    const LoadMapData& d = screen->loadMapDatas[n];
    EXPECT_EQ(static_cast<int>(d.gameType), kind) << "Level_" << n;
    EXPECT_FALSE(d.name.empty()) << "Level_" << n;
    EXPECT_FALSE(d.tip.empty()) << "Level_" << n;
    EXPECT_TRUE(d.review) << "Level_" << n;
  }
}

}  // namespace
