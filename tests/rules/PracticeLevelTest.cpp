// The level controller on the practice level: the count-down and the release of the
// contestants, the quotas a match record gives, and races and survival levels played as
// sequences of reports (who reports what, in which order) through the contestants' own
// TryQualified and Eliminated, with the counter, ranks, panels, outcome and progression events
// they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "actors/Enemy.h"
#include "actors/Player.h"
#include "flow/GameData.h"
#include "flow/PlayerMatchManager.h"
#include "platform/core/Time.h"
#include "platform/services/AnalyticsClient.h"
#include "rules/RuleManager.h"
#include "shop/ItemEquipt.h"
#include "shop/ShopManager.h"
#include "tests/support/GameWorld.h"

namespace {

using engine::ProgressionStatus;
using GameType = RuleManager::GameType;

// Gives count consecutive ids beginning at from, so Ids(0, 3) is {0, 1, 2}. A count of 0 gives an
// empty list, which stands for a match without bots or levels.
std::vector<int> Ids(int from, int count) {
  std::vector<int> ids;
  for (int i = from; i < from + count; ++i)
    ids.push_back(i);
  return ids;
}

// Each test opens a level with Open, drives it frame by frame and then reads labels, panels and
// events by scene path. The pointers belong to the level opened last, so they must be taken again
// after each Open.
class PracticeLevelTest : public ::testing::Test {
 protected:
  /// Opens a match whose record holds this many bots and levels played, and loads the practice
  /// level set to this game type (before its first frame).
  void Open(GameType type, int bots, int levelsPlayed, int delayStartGame = 5) {
    // The record is filled before the scene loads, so anything that reads it from loading onwards
    // finds this match and not the one of an earlier Open.
    PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
    match.qualified = Ids(0, bots);
    match.playedLevels = Ids(0, levelsPlayed);
    // winCount is static and outlives a scene, so wins from an earlier scenario would otherwise
    // raise the coins of this one.
    RuleManager::winCount = 0;
    game.Load("Practice");
    rules = RuleManager::instance.get();
    // Type and delay are set after loading, because the controller exists only then, and before
    // the first frame, after which the tests read quotas and label.
    rules->gameType = type;
    rules->delayStartGame = delayStartGame;
    player = engine::FindObjectOfType<Player>();
    enemies.clear();
    for (int id = 0; id < bots; ++id) {
      auto* bot = game.world().CreateGameObject("Bot " + std::to_string(id))->AddComponent<Enemy>();
      // The id equals the bot's index in enemies and matches an entry of the record's qualified
      // list, so a report can find its bot with enemies.at(id).
      bot->qualifiedId = id;
      enemies.push_back(bot);
    }
    // Drops what earlier scenarios and the loading have sent. The "Start level_1" the tests expect
    // is therefore sent after Open returns.
    analytics().ClearEvents();
  }
  engine::AnalyticsClient& analytics() { return engine::AnalyticsClient::Get(); }
  // A path that Find does not resolve reads as "(hidden)", so a missing label fails a comparison
  // instead of dereferencing null. An object that is found must carry a Label.
  std::string Text(const char* path) const {
    engine::GameObject* o = game.world().Find(path);
    return o ? o->GetComponent<engine::Label>()->text : "(hidden)";
  }
  bool Shown(const char* path) const { return game.world().Find(path) != nullptr; }
  /// The progression events sent so far, as "Start level_1".
  std::vector<std::string> Progression() {
    std::vector<std::string> out;
    for (const engine::AnalyticsEvent& e : analytics().events()) {
      // Events of other categories are skipped, so they cannot disturb the exact comparisons of
      // the tests.
      if (e.category != engine::AnalyticsEvent::Category::Progression) continue;
      // Any status other than Start or Complete is written as "Fail".
      const char* status = e.status == ProgressionStatus::Start      ? "Start"
                           : e.status == ProgressionStatus::Complete ? "Complete"
                                                                     : "Fail";
      out.push_back(std::string(status) + " " + e.progression);
    }
    return out;
  }

  // Mutable, so that the const helpers Text and Shown can call world() on it.
  mutable testing_support::GameWorld game;
  RuleManager* rules = nullptr;
  Player* player = nullptr;
  std::vector<Enemy*> enemies;
};

}  // namespace

// Samples the label after each frame and keeps one entry per change of text. With READY at frame
// f, "4" is due at f + 60, GO at f + 300 and the start at f + 360.
TEST_F(PracticeLevelTest, TheCountDownReadsReadyFourThreeTwoOneGoAtOneSecondSteps) {
  Open(GameType::Qualified, 31, 1);
  struct Step {
    uint64_t frame;
    std::string text;
    bool controls;
  };
  std::vector<Step> steps;
  uint64_t started = 0;
  // 480 frames are eight seconds at 60 frames a second. The start needs about six, and the rest
  // leaves time for the label to shrink to zero.
  for (int i = 0; i < 8 * 60; ++i) {
    game.world().Frame();
    const std::string text = Text("Canvas/Countdown");
    // Only a change of text adds a step, so a label that flickered back to an earlier text would
    // make the list too long and fail the size check.
    if (steps.empty() || steps.back().text != text) {
      steps.push_back({engine::Time::frameCount(), text, Shown("Canvas/MoveStick")});
      EXPECT_EQ(Shown("Canvas/MoveStick"), Shown("Canvas/Jump")) << text;
    }
    // Zero means "not started yet", so only the first frame on which the controller reports the
    // start is kept.
    if (!started && rules->isGameStarted()) started = engine::Time::frameCount();
  }
  const std::vector<std::string> expected = {"READY", "4", "3", "2", "1", "GO"};
  // Fatal on purpose: the loop below indexes expected by step, and a longer list would read past
  // its end.
  ASSERT_EQ(steps.size(), expected.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].text, expected[i]);
    EXPECT_EQ(steps[i].frame - steps[0].frame, 60 * i) << steps[i].text << " one second later";
    EXPECT_EQ(steps[i].controls, steps[i].text == "GO") << "the controls appear with GO";
  }
  EXPECT_EQ(started - steps.back().frame, 60u) << "the contestants go one second after GO";
  EXPECT_EQ(Progression(), std::vector<std::string>{"Start level_1"});
  // The label ends at scale zero but stays findable. If it were hidden instead, Find would give
  // null and this line would dereference it.
  EXPECT_EQ(game.world().Find("Canvas/Countdown")->transform()->localScale().x, 0.0f)
      << "the count-down shrinks away";
  EXPECT_EQ(Text("Canvas/Counter/Kind"), "Qualified");
  EXPECT_EQ(Text("Canvas/Counter/Count"), "0/25");
}

// Follows the scale of the label through the first step only. The second pulse starts 60 frames
// after READY, and the test stops just before it.
TEST_F(PracticeLevelTest, TheCountDownPulsesEachStep) {
  Open(GameType::Qualified, 31, 1);
  engine::Transform* label = nullptr;
  float largest = 0.0f;
  // 30 frames are half a second, enough to pass the peak at 0.4 s, near frame 24. The maximum is
  // kept because the scale is already falling again when the loop ends.
  for (int i = 0; i < 30; ++i) {
    game.world().Frame();
    label = game.world().Find("Canvas/Countdown")->transform();
    largest = std::max(largest, label->localScale().x);
  }
  EXPECT_NEAR(largest, 1.2f, 0.02f) << "grows to 1.2 in 0.4 s";
  game.RunSeconds(0.5);
  EXPECT_NEAR(label->localScale().x, 1.0f, 0.01f) << "and back";
}

// A delay of 0 skips the numbers and GO. The label stays at READY, and the controls, absent on the
// first frame, are there once the level has started.
TEST_F(PracticeLevelTest, WithNoDelayTheLabelReadsReadyAndTheStartComesASecondLater) {
  Open(GameType::Qualified, 31, 1, 0);
  game.world().Frame();
  const uint64_t first = engine::Time::frameCount();
  EXPECT_EQ(Text("Canvas/Countdown"), "READY");
  EXPECT_FALSE(Shown("Canvas/MoveStick"));
  // The limit of 200 frames keeps the test from hanging if the start never comes; the check below
  // then fails.
  game.world().RunUntil([&] { return rules->isGameStarted(); }, 200);
  EXPECT_EQ(engine::Time::frameCount() - first, 60u);
  EXPECT_TRUE(Shown("Canvas/MoveStick"));
  EXPECT_TRUE(Shown("Canvas/Jump"));
  EXPECT_EQ(Text("Canvas/Countdown"), "READY");
}

TEST_F(PracticeLevelTest, TheContestantsWaitForTheStartAndThePlayerPutsOnTheEquippedHat) {
  // Set before Open, so the player finds the equipped item when it loads its character.
  ShopManager::Data::instance().equiptItem = 13;
  Open(GameType::Qualified, 31, 1);
  // With the delay of 5 the start is due about 6 s in, after READY, 4, 3, 2, 1 and GO at one
  // second each. At 5.9 s the contestants must still be held.
  game.RunSeconds(5.9);
  EXPECT_FALSE(rules->isGameStarted());
  // A jump that was carried out would clear jumpable, so the flag staying true shows that the call
  // was refused.
  player->Jump();
  EXPECT_TRUE(player->jumpable) << "no jump before the start";
  ASSERT_NE(player->loadedCharacter(), nullptr);
  game.RunSeconds(0.3);  // the hat goes on 0.1 s after the start
  std::vector<ItemEquipt*> hats =
      player->loadedCharacter()->hatContainer->gameObject()->GetComponentsInChildren<ItemEquipt>();
  // Exactly one hat: a second would mean it was put on twice. The check is fatal because hats[0]
  // is read next.
  ASSERT_EQ(hats.size(), 1u);
  EXPECT_EQ(hats[0]->gameObject()->name(), "Hat_TopHat(Clone)");
}

// The start rank is the bots plus the player, and the elimination quota is that number less the
// places, kept within 1 to 16. For 24 bots and 16 places: 25 contestants, 25 - 16 = 9 to
// eliminate.
TEST_F(PracticeLevelTest, TheQuotasComeFromTheMatchRecordAndAreClamped) {
  struct Case {
    int levelsPlayed, bots, qualify, eliminate, startRank;
  };
  // A match of 31 bots in which the player wins every level, then the clamps.
  const Case cases[] = {
      {1, 31, 25, 7, 32}, {2, 24, 16, 9, 25}, {3, 15, 12, 4, 16},
      {4, 11, 8, 4, 12},  {5, 7, 3, 5, 8},    {6, 2, 1, 2, 3},
      {7, 2, 1, 2, 3},    {1, 0, 25, 1, 1},  // no bots: the elimination quota is raised to 1
      {7, 31, 1, 16, 32},                    // 31 to eliminate is cut to 16
      {0, 5, 1, 5, 6},                       // a level count outside the table gives one place
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("P = " + std::to_string(c.levelsPlayed) + ", B = " + std::to_string(c.bots));
    Open(GameType::Qualified, c.bots, c.levelsPlayed);
    // The quotas and the counter label are read only after one frame has run on the newly loaded
    // level.
    game.world().Frame();
    EXPECT_EQ(rules->qualifiedAmount, c.qualify);
    EXPECT_EQ(rules->eliminationAmount, c.eliminate);
    EXPECT_EQ(rules->startRank, c.startRank);
    EXPECT_EQ(Text("Canvas/Counter/Count"), "0/" + std::to_string(c.qualify));
  }
}

namespace {

// Bot ids start at 0, so -1 cannot be taken for a bot.
constexpr int kPlayer = -1;
// Finish and Out go through the contestant's own methods. DeathZone calls EndGame on the
// controller, whoever the report names.
enum class Act { Finish, Out, DeathZone };
struct Report {
  int who;  // kPlayer or a bot's qualified id
  Act act;
};
std::vector<Report> Bots(Act act, int from, int count) {
  std::vector<Report> reports;
  for (int id : Ids(from, count))
    reports.push_back({id, act});
  return reports;
}
// Takes the first list by value and appends to that copy, so calls can be nested to chain several
// groups of reports.
std::vector<Report> Then(std::vector<Report> a, const std::vector<Report>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// None means that the level is still running after the last report.
enum class Panel { None, Win, Lose };

/// One level: the match so far, the reports in order, and what the level must show afterwards.
struct Scenario {
  std::string name;
  GameType type;
  int bots;  // entries of the match record's qualified list; one level played
  std::vector<Report> reports;
  std::string counter;
  // The two counts include the player and go on after the outcome is decided, as with the eighth
  // bot out in a survival level. startRank falls by one for each bot eliminated before that point,
  // but not for the player.
  int qualified, eliminated, startRank;
  Panel panel;
  bool playerWin;
  // The bots recorded while the outcome was open. In the race won 10th, nine are recorded although
  // the count reaches 25.
  std::vector<int> qualifiedBots, eliminatedBots;
  std::vector<std::string> events;  // progression events after "Start level_1"
};

}  // namespace

TEST_F(PracticeLevelTest, RacesAndSurvivalLevelsEndAsTheirReportsDecide) {
  const std::vector<std::string> none;
  const std::vector<std::string> complete{"Complete level_1"};
  const std::vector<std::string> fail{"Fail level_1"};
  // In the second race 9 + 1 + 20 = 30 contestants finish, but label and count stop at the 25
  // places. In the survival level with eight out, the label stops at 7/7 while the count reaches
  // 8.
  const Scenario scenarios[] = {
      {"race: 25 bots take every place; a 26th changes nothing, not even the label",
       GameType::Qualified,
       31,
       Bots(Act::Finish, 0, 26),
       "25/25",
       25,
       0,
       32,
       Panel::Lose,
       false,
       Ids(0, 25),
       {},
       fail},
      {"race: the player 10th wins at once; later bots count up to 25/25 unrecorded",
       GameType::Qualified,
       31,
       Then(Then(Bots(Act::Finish, 0, 9), {{kPlayer, Act::Finish}}), Bots(Act::Finish, 9, 20)),
       "25/25",
       25,
       0,
       32,
       Panel::Win,
       true,
       Ids(0, 9),
       {},
       complete},
      {"race: the death zone loses at once, without an event",
       GameType::Qualified,
       31,
       Then(Bots(Act::Finish, 0, 3), {{kPlayer, Act::DeathZone}}),
       "3/25",
       3,
       0,
       32,
       Panel::Lose,
       false,
       Ids(0, 3),
       {},
       none},
      {"race: the death zone after qualifying keeps the win; later reports only count",
       GameType::Qualified,
       31,
       {{kPlayer, Act::Finish}, {kPlayer, Act::DeathZone}, {4, Act::Out}},
       "1/25",
       1,
       1,
       32,
       Panel::Win,
       true,
       {},
       {},
       complete},
      {"race: a bot eliminated meanwhile lowers the rank",
       GameType::Qualified,
       31,
       {{2, Act::Out}, {3, Act::Finish}, {kPlayer, Act::Finish}},
       "2/25",
       2,
       1,
       31,
       Panel::Win,
       true,
       {3},
       {2},
       complete},
      {"survival, quota 7: six out keep it running",
       GameType::Elimination,
       31,
       Bots(Act::Out, 0, 6),
       "6/7",
       0,
       6,
       26,
       Panel::None,
       false,
       {},
       Ids(0, 6),
       none},
      {"survival, quota 7: the seventh wins, an eighth is ignored",
       GameType::Elimination,
       31,
       Bots(Act::Out, 0, 8),
       "7/7",
       0,
       8,
       25,
       Panel::Win,
       true,
       {},
       Ids(0, 7),
       complete},
      {"survival: the player out as the third report loses, without an event",
       GameType::Elimination,
       31,
       Then(Bots(Act::Out, 0, 2), {{kPlayer, Act::Out}}),
       "3/7",
       0,
       3,
       30,
       Panel::Lose,
       false,
       {},
       Ids(0, 2),
       none},
      {"survival: the player out completing the quota loses",
       GameType::Elimination,
       1,
       {{kPlayer, Act::Out}, {0, Act::Out}},
       "1/1",
       0,
       2,
       2,
       Panel::Lose,
       false,
       {},
       {},
       none},
      {"survival: the death zone loses at once",
       GameType::Elimination,
       31,
       {{3, Act::Out}, {kPlayer, Act::DeathZone}, {4, Act::Out}},
       "2/7",
       0,
       2,
       31,
       Panel::Lose,
       false,
       {},
       {3},
       none},
      {"survival: the player reaching a finish wins; the label shows eliminations",
       GameType::Elimination,
       31,
       {{5, Act::Finish}, {kPlayer, Act::Finish}},
       "0/7",
       2,
       0,
       32,
       Panel::Win,
       true,
       {5},
       {},
       complete},
      {"each contestant reports once however often it is touched",
       GameType::Qualified,
       31,
       {{2, Act::Finish},
        {2, Act::Finish},
        {2, Act::Out},
        {2, Act::Out},
        {kPlayer, Act::Out},
        {kPlayer, Act::Out}},
       "1/25",
       1,
       2,
       31,
       Panel::Lose,
       false,
       {2},
       {2},
       none},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    Open(s.type, s.bots, 1, 0);  // a count-down of one step, to keep the test short
    // The currency carries over from one scenario to the next, so only the difference can be
    // checked.
    const int coinsBefore = GameData::instance().currency();
    // With no delay the start comes one second after the first frame; 1.2 s is safely past it.
    game.RunSeconds(1.2);
    ASSERT_TRUE(rules->isGameStarted());
    for (const Report& r : s.reports) {
      // The cast gives both branches the common type BaseActor*, since Player* and Enemy* do not
      // convert to each other. An id without a bot makes at() throw.
      BaseActor* actor = r.who == kPlayer ? static_cast<BaseActor*>(player) : enemies.at(r.who);
      if (r.act == Act::Finish) actor->TryQualified();
      if (r.act == Act::Out) actor->Eliminated();
      if (r.act == Act::DeathZone) rules->EndGame();
    }
    // Labels and panels are checked only after a frame has followed the last report.
    game.world().Frame();

    EXPECT_EQ(Text("Canvas/Counter/Count"), s.counter);
    EXPECT_EQ(rules->currentQualified, s.qualified);
    EXPECT_EQ(rules->currentElimination, s.eliminated);
    EXPECT_EQ(rules->startRank, s.startRank);
    EXPECT_EQ(Shown("Rules/Results/Canvas/WinPanel"), s.panel == Panel::Win);
    EXPECT_EQ(Shown("Rules/Results/Canvas/LosePanel"), s.panel == Panel::Lose);
    EXPECT_FALSE(Shown("Rules/Results/Canvas/FinalWinPanel"));
    EXPECT_EQ(rules->isGameFinished(), s.panel != Panel::None);
    EXPECT_EQ(rules->isPlayerWin, s.playerWin);
    if (s.playerWin) {
      // A won level's result hands the recorded bots on to the match record: those ahead of
      // the player keep their places in front; a survival level's fallen are taken out.
      ASSERT_GE(rules->qualifiedBots.size(), s.qualifiedBots.size());
      EXPECT_TRUE(
          std::equal(s.qualifiedBots.begin(), s.qualifiedBots.end(), rules->qualifiedBots.begin()));
      // For a race the list is empty and the loop does nothing, so the removal from the record is
      // checked for survival levels alone.
      for (int id : s.type == GameType::Elimination ? s.eliminatedBots : std::vector<int>{}) {
        EXPECT_EQ(std::count(PlayerMatchManager::Data::instance().qualified.begin(),
                             PlayerMatchManager::Data::instance().qualified.end(), id),
                  0);
      }
    } else {
      // After a loss or in a running level the lists are still as recorded, so they can be
      // compared exactly.
      EXPECT_EQ(rules->qualifiedBots, s.qualifiedBots);
      EXPECT_EQ(rules->eliminatedBots, s.eliminatedBots);
    }
    std::vector<std::string> events{"Start level_1"};
    events.insert(events.end(), s.events.begin(), s.events.end());
    EXPECT_EQ(Progression(), events);
    // A win pays 50 and a loss 10, the amount for a loss without earlier wins, which holds because
    // Open sets winCount to 0.
    const int coins = s.panel == Panel::None ? 0 : s.playerWin ? 50 : 10;
    EXPECT_EQ(GameData::instance().currency() - coinsBefore, coins)
        << "the result is paid exactly once, when the outcome is decided";
  }
}
