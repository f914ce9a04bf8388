// The level controller's bookkeeping: the quota table, then races and survival levels played
// as sequences of reports (who reports what, in which order) through the contestants' own
// TryQualified and Eliminated, with the counters, ranks, panels and outcome they leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "actors/Player.h"
#include "flow/PlayerMatchManager.h"
#include "rules/RuleManager.h"
#include "tests/support/GameWorld.h"

namespace {

using GameType = RuleManager::GameType;

// GAME_TYPE is a placeholder that StartLevel replaces with a number; until then the text is not
// valid JSON. The three panels start inactive, so finding one later means the controller has shown
// it.
const char* kLevel = R"({ "objects": [
  { "name": "Rules", "components": [{ "type": "RuleManager", "gameType": GAME_TYPE,
      "winPanel": "/Canvas/Win", "finalWinPanel": "/Canvas/FinalWin", "losePanel": "/Canvas/Lose" }] },
  { "name": "Player", "components": [{ "type": "Player", "dontLoadCharacter": true }] },
  { "name": "Canvas", "children": [
      { "name": "Win", "active": false }, { "name": "FinalWin", "active": false },
      { "name": "Lose", "active": false } ] } ] })";

// Bots' ids start at 0, so -1 cannot clash with one.
constexpr int kPlayer = -1;
// Finish and Out go through the contestant's own methods; DeathZone goes straight to the
// controller and ignores who reports.
enum class Act { Finish, Out, DeathZone };
struct Report {
  int who;  // kPlayer or a bot's qualified id
  Act act;
};
enum class Panel { None, Win, Lose };

// Gives count consecutive ids starting at from: Ids(9, 20) is 9 to 28, and a count of 0 gives an
// empty list.
std::vector<int> Ids(int from, int count) {
  std::vector<int> ids;
  for (int i = from; i < from + count; ++i)
    ids.push_back(i);
  return ids;
}
std::vector<Report> Bots(Act act, int from, int count) {
  std::vector<Report> reports;
  for (int id : Ids(from, count))
    reports.push_back({id, act});
  return reports;
}
// The first list is taken by value, so the caller's list stays unchanged.
std::vector<Report> Then(std::vector<Report> a, const std::vector<Report>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

/// One level: the match so far, the reports in order, and what the controller must show.
struct Scenario {
  std::string name;
  GameType type;
  int bots;          // entries of the match record's qualified list
  int levelsPlayed;  // entries of playedLevels, the current level included
  std::vector<Report> reports;
  // Expected afterwards:
  int qualified;
  // The counter includes the player and goes on after the outcome is decided, while eliminatedBots
  // holds only bots that reported up to the deciding moment. The two may therefore differ.
  int eliminated;
  // Starts at bots + 1 and falls by one for each bot eliminated up to the deciding report. The
  // player's own elimination does not lower it: two bots and then the player out of 32 leave 30.
  int startRank;
  Panel panel;
  bool playerWin;
  std::vector<int> qualifiedBots;
  std::vector<int> eliminatedBots;
};

// Plays a level without physics or input: StartLevel brings it to the running state, Play delivers
// one report, and ShownPanel reads the result. A test may start several levels in a row but must
// clear enemies in between.
class LevelReportsTest : public ::testing::Test {
 protected:
  /// Opens a match with this many bots and levels played, loads the level and runs its
  /// count-down to the start.
  void StartLevel(GameType type, int bots, int levelsPlayed) {
    // The match record is shared and outlives a level, so both lists are overwritten for each
    // start. This comes before loading because the controller takes its quotas from them.
    PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
    match.qualified = Ids(0, bots);
    match.playedLevels = Ids(0, levelsPlayed);
    std::string scene = kLevel;
    // The 9 is the length of the placeholder; the level's text takes the game type as a number.
    scene.replace(scene.find("GAME_TYPE"), 9, std::to_string(static_cast<int>(type)));
    game.LoadText("Level_Test", scene);
    // Bots are added in id order to a list that must be empty, so that enemies[id] is the bot with
    // that id; Play looks them up this way.
    for (int id = 0; id < bots; ++id) {
      auto* bot = game.world().CreateGameObject("Bot " + std::to_string(id))->AddComponent<Enemy>();
      bot->qualifiedId = id;
      enemies.push_back(bot);
    }
    // Player and controller belong to the level just loaded, so both pointers are fetched anew
    // each time.
    player = engine::FindObjectOfType<Player>();
    rules = RuleManager::instance.get();
    game.RunSeconds(7);
    // A failed ASSERT leaves only this function, not the test that called it.
    ASSERT_TRUE(rules->isGameStarted());
  }

  void Play(const Report& r) {
    // The cast gives both branches a common type. An id beyond the bots created makes at() throw
    // instead of reading past the list.
    BaseActor* actor = r.who == kPlayer ? static_cast<BaseActor*>(player) : enemies.at(r.who);
    switch (r.act) {
      case Act::Finish:
        actor->TryQualified();
        break;
      case Act::Out:
        actor->Eliminated();
        break;
      case Act::DeathZone:
        rules->EndGame();
        break;
    }
  }

  // A panel counts as shown when Find returns it. FinalWin is not looked at here; the scenarios
  // check it separately.
  Panel ShownPanel() const {
    const bool win = game.world().Find("Canvas/Win") != nullptr;
    const bool lose = game.world().Find("Canvas/Lose") != nullptr;
    if (win && lose) return Panel::None;  // never both: reported as a mismatch below
    return win ? Panel::Win : (lose ? Panel::Lose : Panel::None);
  }

  // Mutable because ShownPanel is const but needs the world from it.
  mutable testing_support::GameWorld game;
  std::vector<Enemy*> enemies;
  Player* player = nullptr;
  RuleManager* rules = nullptr;
};

}  // namespace

// The table covers 1 to 5 levels played; these cases lie below it, just past its end and far
// beyond.
TEST(LevelQuotaTest, ALevelCountOutsideTheTableGivesOnePlace) {
  EXPECT_EQ(RuleManager::QualificationQuota(0), 1);
  EXPECT_EQ(RuleManager::QualificationQuota(6), 1);
  EXPECT_EQ(RuleManager::QualificationQuota(42), 1);
}

// The player counts as a contestant, so startRank is bots + 1 and the elimination quota is what
// remains after the places: 31 bots and 25 places give 32 - 25 = 7. The result is then kept
// between 1 and 16: no bots would give 1 - 25 = -24, raised to 1.
TEST_F(LevelReportsTest, TheQuotasComeFromTheMatchRecordAndAreClamped) {
  struct Case {
    int levelsPlayed, bots, qualify, eliminate, startRank;
  };
  const Case cases[] = {
      {1, 31, 25, 7, 32}, {2, 24, 16, 9, 25}, {3, 15, 12, 4, 16},
      {4, 11, 8, 4, 12},  {5, 7, 3, 5, 8},    {6, 2, 1, 2, 3},
      {7, 2, 1, 2, 3},    {1, 0, 25, 1, 1},  // no bots: the elimination quota is raised to 1
      {7, 31, 1, 16, 32},                    // 31 to eliminate is cut to 16
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("P = " + std::to_string(c.levelsPlayed) + ", B = " + std::to_string(c.bots));
    StartLevel(GameType::Qualified, c.bots, c.levelsPlayed);
    EXPECT_EQ(rules->qualifiedAmount, c.qualify);
    EXPECT_EQ(rules->eliminationAmount, c.eliminate);
    EXPECT_EQ(rules->startRank, c.startRank);
    // Without this the next StartLevel would append behind the old level's bots, and an id would
    // lead to the wrong one.
    enemies.clear();
  }
}

TEST_F(LevelReportsTest, RacesAndSurvivalLevelsEndAsTheirReportsDecide) {
  // The deciding report matters most in these rows. With the player 10th, the win is settled with
  // bots 0 to 8 listed; the next 20 bots only raise the counter, which stops at 25. In survival
  // the seventh bot out decides; the eighth still raises the counter to 8 but changes neither the
  // rank of 25 nor the list. With one bot on level 1 the quota is raised to 1, so the player's own
  // exit completes it, and that counts as a loss.
  const Scenario scenarios[] = {
      {"race: 25 bots take every place, a 26th changes nothing",
       GameType::Qualified,
       31,
       1,
       Bots(Act::Finish, 0, 26),
       25,
       0,
       32,
       Panel::Lose,
       false,
       Ids(0, 25),
       {}},
      {"race: the player 10th wins at once; later bots only count",
       GameType::Qualified,
       31,
       1,
       Then(Then(Bots(Act::Finish, 0, 9), {{kPlayer, Act::Finish}}), Bots(Act::Finish, 9, 20)),
       25,
       0,
       32,
       Panel::Win,
       true,
       Ids(0, 9),
       {}},
      {"race: the death zone loses at once",
       GameType::Qualified,
       31,
       1,
       Then(Bots(Act::Finish, 0, 3), {{kPlayer, Act::DeathZone}}),
       3,
       0,
       32,
       Panel::Lose,
       false,
       Ids(0, 3),
       {}},
      {"race: the death zone after qualifying keeps the win",
       GameType::Qualified,
       31,
       1,
       {{kPlayer, Act::Finish}, {kPlayer, Act::DeathZone}, {4, Act::Out}},
       1,
       1,
       32,
       Panel::Win,
       true,
       {},
       {}},
      {"survival, quota 7: six out keep it running, the seventh wins, an eighth is ignored",
       GameType::Elimination,
       31,
       1,
       Bots(Act::Out, 0, 8),
       0,
       8,
       25,
       Panel::Win,
       true,
       {},
       Ids(0, 7)},
      {"survival: six bots out leave the level running",
       GameType::Elimination,
       31,
       1,
       Bots(Act::Out, 0, 6),
       0,
       6,
       26,
       Panel::None,
       false,
       {},
       Ids(0, 6)},
      {"survival: the player out as the third report loses",
       GameType::Elimination,
       31,
       1,
       Then(Bots(Act::Out, 0, 2), {{kPlayer, Act::Out}}),
       0,
       3,
       30,
       Panel::Lose,
       false,
       {},
       Ids(0, 2)},
      {"survival: the player out completing the quota loses",
       GameType::Elimination,
       1,
       1,
       {{kPlayer, Act::Out}, {0, Act::Out}},
       0,
       2,
       2,
       Panel::Lose,
       false,
       {},
       {}},
      {"survival: the death zone loses at once",
       GameType::Elimination,
       31,
       1,
       {{3, Act::Out}, {kPlayer, Act::DeathZone}, {4, Act::Out}},
       0,
       2,
       31,
       Panel::Lose,
       false,
       {},
       {3}},
      {"survival: the player reaching a finish wins",
       GameType::Elimination,
       31,
       1,
       {{5, Act::Finish}, {kPlayer, Act::Finish}},
       2,
       0,
       32,
       Panel::Win,
       true,
       {5},
       {}},
      {"final race, one place: the first bot takes it",
       GameType::Qualified,
       2,
       6,
       {{1, Act::Finish}, {kPlayer, Act::Finish}},
       1,
       0,
       3,
       Panel::Lose,
       false,
       {1},
       {}},
      {"each contestant reports once however often it is touched",
       GameType::Qualified,
       31,
       1,
       {{2, Act::Finish}, {2, Act::Finish}, {2, Act::Out}, {2, Act::Out}},
       1,
       1,
       31,
       Panel::None,
       false,
       {2},
       {2}},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    StartLevel(s.type, s.bots, s.levelsPlayed);
    // No frame runs between the reports or before the checks, so the expected values are what the
    // calls themselves leave behind.
    for (const Report& r : s.reports)
      Play(r);

    EXPECT_EQ(rules->currentQualified, s.qualified);
    EXPECT_EQ(rules->currentElimination, s.eliminated);
    EXPECT_EQ(rules->startRank, s.startRank);
    EXPECT_EQ(ShownPanel(), s.panel);
    // The final panel stays hidden even in the final race, because a bot takes its only place
    // there.
    EXPECT_EQ(game.world().Find("Canvas/FinalWin"), nullptr);
    EXPECT_EQ(rules->isGameFinished(), s.panel != Panel::None);
    EXPECT_EQ(rules->isPlayerWin, s.playerWin);
    EXPECT_EQ(rules->qualifiedBots, s.qualifiedBots);
    EXPECT_EQ(rules->eliminatedBots, s.eliminatedBots);
    // Reports that follow the deciding one must not start the result flow again; an undecided
    // level must not have started it at all.
    EXPECT_EQ(rules->calculateResultCalls, s.panel != Panel::None ? 1 : 0)
        << "the result flow runs exactly once, when the outcome is decided";
    enemies.clear();
  }
}
