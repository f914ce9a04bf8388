// Match making on the game's own "FindMatch" scene, headless on the virtual clock: the level a
// match draws, opening a match, the lobby of a new match (31 bots made and stored, the counter
// running to 32/32) and of a continuing one (only the bots still in it pop in), and the one
// start of the game that ends the screen.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "flow/GameConfig.h"
#include "flow/MatchItem.h"
#include "flow/PlayerMatchManager.h"
#include "flow/PlayerSelectManager.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/services/AnalyticsClient.h"
#include "tests/support/GameWorld.h"

namespace {

using Data = PlayerMatchManager::Data;

// Gives short access to the running screen and prepares the match record. The record behind
// match() survives scene changes, whereas manager() and counter() need a scene that contains a
// PlayerMatchManager. The loops below therefore test scene() before they read the counter.
class PlayerMatchManagerTest : public ::testing::Test {
 protected:
  Data& match() { return Data::instance(); }
  PlayerMatchManager* manager() { return PlayerMatchManager::instance.get(); }
  std::string counter() { return manager()->qualified->text; }
  const std::string& scene() { return game.world().activeSceneName(); }

  /// A match in progress whose next level is level, with 31 bots, of which only those of
  /// qualified play it.
  void ContinuingMatch(std::vector<int> qualified, int level) {
    // With either flag left at its default of true, the screen would treat this as a new or even a
    // first match.
    match().firstTime = false;
    match().isNewMatch = false;
    for (int i = 0; i < 31; ++i)
      match().matchesCharacters.emplace_back(1, "Bot" + std::to_string(i), i);
    match().qualified = std::move(qualified);
    // The level is already listed as played, because in a continuing match it is chosen before
    // this screen opens.
    match().playedLevels = {0, level};
    match().curL = level;
  }
  /// A bare manager, outside any screen.
  PlayerMatchManager* opener() {
    return game.world().CreateGameObject("Opener")->AddComponent<PlayerMatchManager>();
  }
  /// Runs the screen until the counter shows text (at most 20 s), still on the screen.
  void RunUntilCounterShows(const std::string& text) {
    // 1200 frames are 20 s at 60 frames a second. The scene is checked first, so the counter is
    // not read once the screen has gone.
    for (int frame = 0; frame < 1200 && scene() == "FindMatch" && counter() != text; ++frame)
      game.world().RunFrames(1);
    ASSERT_EQ(scene(), "FindMatch");
    ASSERT_EQ(counter(), text);
  }
  /// Runs the screen until it has loaded the next scene (at most 20 s); returns the texts the
  /// counter showed, each once, in order.
  std::vector<std::string> CountsUntilSceneChanges() {
    std::vector<std::string> counts;
    for (int frame = 0; frame < 1200 && scene() == "FindMatch"; ++frame) {
      // Reads the counter before stepping, so the text on show at the call is included, and stores
      // it only when it differs from the last one.
      if (counts.empty() || counts.back() != counter()) counts.push_back(counter());
      game.world().RunFrames(1);
    }
    return counts;
  }

  testing_support::GameWorld game;
};

// One row of the draw test: what becomes the test's name, played is the history given to the
// match, and possible is the exact set of levels that may come out.
struct LevelDraw {
  const char* what;
  int maxLevel;
  std::vector<int> played;
  std::set<int> possible;
};

class GetAvailableLevelTest : public PlayerMatchManagerTest,
                              public ::testing::WithParamInterface<LevelDraw> {};

TEST_P(GetAvailableLevelTest, DrawsEveryPossibleLevelAboutEquallyAndNoOther) {
  const LevelDraw& c = GetParam();
  GameConfig::Require().data.maxLevel = c.maxLevel;
  match().playedLevels = c.played;
  // A fixed seed makes the counts the same on each run, so the statistical check below cannot fail
  // by chance.
  engine::Random::InitState(7);
  constexpr int kDraws = 3000;
  std::map<int, int> seen;
  for (int i = 0; i < kDraws; ++i)
    ++seen[PlayerMatchManager::GetAvailableLevel()];
  std::set<int> drawn;
  for (const auto& [level, times] : seen)
    drawn.insert(level);
  // Equality checks both directions: no level outside the set is drawn, and none inside it is left
  // out.
  EXPECT_EQ(drawn, c.possible);
  const double share = 1.0 / static_cast<double>(c.possible.size());
  // With five possible levels the share is 0.2, or 600 of 3000 draws, and the tolerance of 0.04
  // allows 480 to 720. With one level left the share is 1.
  for (const auto& [level, times] : seen)
    EXPECT_NEAR(times / double(kDraws), share, 0.04) << "level " << level;
}

// Once no level is left, the draw falls back to the full range. The last row has four entries for
// three levels, so comparing the length of the history with maxLevel for equality would not detect
// that case.
INSTANTIATE_TEST_SUITE_P(Draws, GetAvailableLevelTest,
                         ::testing::Values(LevelDraw{"a fresh match", 5, {}, {0, 1, 2, 3, 4}},
                                           LevelDraw{"two played", 5, {0, 3}, {1, 2, 4}},
                                           LevelDraw{"one left", 5, {4, 0, 2, 1}, {3}},
                                           LevelDraw{
                                               "all played", 5, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
                                           LevelDraw{"more than all", 3, {0, 1, 2, 1}, {0, 1, 2}}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, so the spaces are replaced.
                           std::string name = info.param.what;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

TEST_F(PlayerMatchManagerTest, TheFirstMatchOfAnInstallationTakesLevelZeroWhateverTheDraw) {
  GameConfig::Require().data.maxLevel = 3;
  match().playedLevels = {0};  // the draw cannot give 0 now
  // Two default bots are enough to show that opening a match qualifies each stored bot by its
  // index, here 0 and 1.
  match().matchesCharacters.resize(2);
  opener()->CreateNewMatchIfNotExist();
  EXPECT_FALSE(match().firstTime);
  EXPECT_FALSE(match().isNewMatch);
  EXPECT_EQ(match().curL, 0);
  // The second 0 is the level just opened; the history is appended to even when the level is
  // already in it.
  EXPECT_EQ(match().playedLevels, (std::vector<int>{0, 0}));
  EXPECT_EQ(match().qualified, (std::vector<int>{0, 1}));
}

TEST_F(PlayerMatchManagerTest, LaterMatchesDrawTheirLevelAndAContinuingMatchIsLeftAsItIs) {
  GameConfig::Require().data.maxLevel = 3;
  match().firstTime = false;
  match().playedLevels = {1, 2};
  opener()->CreateNewMatchIfNotExist();
  EXPECT_EQ(match().curL, 0) << "the only level not played";
  EXPECT_EQ(match().playedLevels, (std::vector<int>{1, 2, 0}));

  // The first call cleared isNewMatch, so a second one, even from another manager, must leave each
  // saved field as it is.
  const std::string before = match().ToJson();
  opener()->CreateNewMatchIfNotExist();
  EXPECT_EQ(match().ToJson(), before) << "a match in progress is not opened again";
}

TEST_F(PlayerMatchManagerTest, ANewMatchMakes31DistinctBotsAndTheCounterRunsTo32) {
  game.Load("FindMatch");
  game.world().RunFrames(1);
  ASSERT_NE(manager(), nullptr);
  EXPECT_EQ(manager()->matchItems.size(), 31u);
  ASSERT_EQ(match().matchesCharacters.size(), 31u) << "every bot is stored as its figure loads";
  std::set<std::string> names;
  std::set<int> hats;
  for (const CharacterInfo& bot : match().matchesCharacters) {
    names.insert(bot.name);
    hats.insert(bot.hatId);
    EXPECT_EQ(bot.id, 1);
    EXPECT_EQ(bot.colors.size(), 6u);
  }
  EXPECT_EQ(names.size(), 31u);
  EXPECT_EQ(hats.size(), 31u);
  // Portrait i and entry i must be the same bot, because a continuing match finds its bots again
  // by that index.
  for (int i = 0; i < 31; ++i)
    EXPECT_EQ(manager()->matchItems[i]->info().name, match().matchesCharacters[i].name)
        << "portrait " << i << " shows bot " << i;
  EXPECT_TRUE(match().isNewMatch) << "the match opens only when every portrait is in";
  int matchingEvents = 0;
  // Each comparison adds 0 or 1, so the sum is the number of matching events.
  for (const engine::AnalyticsEvent& e : engine::AnalyticsClient::Get().events())
    matchingEvents +=
        e.category == engine::AnalyticsEvent::Category::Design && e.eventId == "matching";
  EXPECT_EQ(matchingEvents, 1) << "the screen reports its start once";

  // The counter runs to 32 because the player is counted along with the 31 bots.
  const std::vector<std::string> counts = CountsUntilSceneChanges();
  EXPECT_EQ(scene(), "_LoadMap");
  ASSERT_GE(counts.size(), 2u);
  EXPECT_EQ(counts.front(), "0/32");
  EXPECT_EQ(counts.back(), "32/32") << "the full lobby is shown before the screen ends";
  EXPECT_FALSE(match().isNewMatch);
  std::vector<int> everyBot;
  for (int i = 0; i < 31; ++i)
    everyBot.push_back(i);
  // All bots qualify for the first level, so the list holds the indices 0 to 30.
  EXPECT_EQ(match().qualified, everyBot);
  EXPECT_EQ(match().curL, 0);
  EXPECT_FALSE(match().firstTime);
  EXPECT_EQ(match().playedLevels, std::vector<int>{0});
}

TEST_F(PlayerMatchManagerTest, AContinuingMatchShowsOnlyTheBotsStillInItAndCountsToFour) {
  ContinuingMatch({4, 9, 17}, 2);
  const std::string before = match().ToJson();
  game.Load("FindMatch");
  game.world().RunFrames(1);
  // Three qualified bots and the player make four.
  RunUntilCounterShows("4/4");
  for (int i = 0; i < 31; ++i) {
    const MatchItem* item = manager()->matchItems[i].get();
    const bool plays = i == 4 || i == 9 || i == 17;
    // Bots out of the match keep their portrait object at scale 0, so the list still has 31
    // entries and its indices stay valid.
    EXPECT_NEAR(item->transform()->localScale().x, plays ? 1.0f : 0.0f, 1e-3) << "portrait " << i;
    EXPECT_EQ(item->info().name, "Bot" + std::to_string(i)) << "built from the record";
  }
  // The start is already counted while the screen is still up, so the full lobby can be seen
  // before the scene changes.
  EXPECT_EQ(manager()->startGameCount(), 1);
  EXPECT_EQ(match().ToJson(), before) << "the result flow has already written the next level";
  // Called only to run the screen to its end; the counts it returns are not needed.
  CountsUntilSceneChanges();
  EXPECT_EQ(scene(), "_LoadMap");
}

TEST_F(PlayerMatchManagerTest, TheGameStartsOnceThoughLeftOutBotsCountThemselvesAtOnce) {
  ContinuingMatch({30}, 1);
  game.Load("FindMatch");
  game.world().RunFrames(1);
  // matching() counts those still to come in. Of 31 bots and the player, 32 in all, 30 drop out at
  // once, which leaves bot 30 and the player.
  EXPECT_EQ(manager()->matching(), 2) << "30 bots out of the match are done at once";
  EXPECT_EQ(manager()->startGameCount(), 0);
  RunUntilCounterShows("2/2");
  EXPECT_EQ(manager()->matching(), 0);
  EXPECT_EQ(manager()->startGameCount(), 1);
  // Reaching zero is what starts the game, so setting zero again or going below it must not start
  // it a second time.
  manager()->set_matching(0);
  manager()->set_matching(-1);
  EXPECT_EQ(manager()->startGameCount(), 1) << "lowering it further starts nothing";
}

TEST_F(PlayerMatchManagerTest, AListLeftByAnInterruptedScreenDoesNotShiftTheNewBotsIds) {
  match().matchesCharacters.emplace_back(1, "Stale", 0);  // isNewMatch is still true
  game.Load("FindMatch");
  game.world().RunFrames(1);
  // If the old entry were kept, the list would hold 32 and each new bot would sit one place behind
  // its portrait.
  ASSERT_EQ(match().matchesCharacters.size(), 31u);
  EXPECT_NE(match().matchesCharacters[0].name, "Stale");
}

TEST_F(PlayerMatchManagerTest, ThePlayersNameAndFigureComeFromTheIdentityRecord) {
  PlayerSelectManager::Data::instance().playerName = "Zed";
  game.Load("FindMatch");
  game.world().RunFrames(1);
  EXPECT_EQ(manager()->playerName->text, "Zed");
  ASSERT_NE(manager()->player->loadedCharacter(), nullptr);
  // The player's figure is loaded at once but starts at scale 0; it pops in to full size within
  // the 2.5 s that follow.
  EXPECT_FLOAT_EQ(manager()->player->transform()->localScale().x, 0.0f);
  game.RunSeconds(2.5);
  EXPECT_FLOAT_EQ(manager()->player->transform()->localScale().x, 1.0f);
  EXPECT_TRUE(manager()->player->animator()->GetBool("isFlying"));
}

}  // namespace
