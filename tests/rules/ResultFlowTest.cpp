// The level's result on the practice level, played as a match would leave it: the coins each
// outcome pays and shows, the bots and the level that a won level writes into the match record,
// the podium of the final victory, the double reward for a rewarded video, and the buttons a
// player taps to go on, through the user interface's event system.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "actors/Enemy.h"
#include "actors/Player.h"
#include "flow/GameConfig.h"
#include "flow/GameData.h"
#include "flow/MatchPairRender.h"
#include "flow/PlayerMatchManager.h"
#include "flow/PlayerSelectManager.h"
#include "foundation/File.h"
#include "gacha/GachaLoot.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/services/AdScreen.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/PlacementSdk.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "rules/ILootChest.h"
#include "rules/RuleManager.h"
#include "tests/support/GameWorld.h"

namespace {

using GameType = RuleManager::GameType;

// The path prefix of the result panels; the tests append the panel and the control below it.
const std::string kPanels = "Rules/Results/Canvas/";
constexpr int kPlayer = RuleManager::kPlayerId;

// Gives count consecutive ids beginning at from. Ids(0, 25) as a finishing order fills all 25
// places of a first level before the player arrives.
std::vector<int> Ids(int from, int count) {
  std::vector<int> ids;
  for (int i = from; i < from + count; ++i)
    ids.push_back(i);
  return ids;
}

/// A loot chest that records what the result flow asks of it.
class RecordingChest : public engine::Component, public ILootChest {
 public:
  const char* TypeName() const override { return "RecordingChest"; }
  void Open() override { ++opened; }
  void Close() override { ++closed; }
  // Counts rather than flags, so that a test can tell one call from several.
  int opened = 0;
  int closed = 0;
};

// A test opens a level with Open, decides it with Finish, Out or EndGame, and then checks coins,
// panels and match record. The raw pointers hold only until the next Open or until a button loads
// another scene.
class ResultFlowTest : public ::testing::Test {
 protected:
  ResultFlowTest() {
    // The result buttons load these two scenes by name. One object in each is enough, as the tests
    // check only which scene became active.
    game.AddText("FindMatch", R"({"objects": [{"name": "Matching"}]})");
    game.AddText("Home", R"({"objects": [{"name": "HomeScreen"}]})");
    // The name that the tests expect on the lose panel's tag and on the player's podium plate.
    PlayerSelectManager::Data::instance().playerName = "Ada";
  }

  /// A match of bots, levelsPlayed levels into it (this one included) with wins already won,
  /// on the practice level of the given kind, let go after a one-step count-down.
  void Open(GameType type, int bots, int levelsPlayed, int wins = 0) {
    PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
    // The loop below appends, so without this a second Open in the same test would add its bots to
    // those of the first.
    match.matchesCharacters.clear();
    for (int id = 0; id < bots; ++id) {
      // The name carries the id, and the position in the list equals it: bots[4] is "Bot 4" with
      // id 4. The podium test relies on both.
      match.matchesCharacters.emplace_back(1, "Bot " + std::to_string(id), id);
    }
    match.qualified = Ids(0, bots);
    match.playedLevels = Ids(0, levelsPlayed);
    match.isNewMatch = false;
    // Levels count from 0, so the current one is the last entry of playedLevels: three levels
    // played give {0, 1, 2} and curL 2.
    match.curL = levelsPlayed - 1;
    // Static, so it must be set for each Open. It holds the wins before this level; winning the
    // level adds one more.
    RuleManager::winCount = wins;
    game.Load("Practice");
    rules = RuleManager::instance.get();
    rules->gameType = type;
    rules->delayStartGame = 0;
    player = engine::FindObjectOfType<Player>();
    enemies.clear();
    for (int id = 0; id < bots; ++id) {
      // Index, qualifiedId and the record's id agree, which lets Finish and Out look a bot up by
      // its id.
      auto* bot = game.world().CreateGameObject("Bot " + std::to_string(id))->AddComponent<Enemy>();
      bot->qualifiedId = id;
      enemies.push_back(bot);
    }
    // The start comes one second after the first frame, so the contestants are free to report when
    // Open returns.
    game.RunSeconds(1.2);
    // Taken after the start, so CoinsWon counts only what the result pays, even when several cases
    // share one currency.
    coinsBefore = GameData::instance().currency();
    // Removes the events of the count-down and of earlier cases, so DesignEvents lists only what
    // the result screen sends.
    analytics().ClearEvents();
  }
  /// Reports in order: a bot's qualified id, or kPlayer, reaching the finish.
  void Finish(const std::vector<int>& who) {
    for (int id : who) {
      // The cast gives both branches the common type BaseActor*. A bot id outside the opened match
      // makes at() throw.
      BaseActor* actor = id == kPlayer ? static_cast<BaseActor*>(player) : enemies.at(id);
      actor->TryQualified();
    }
    // One frame after the last report lets the result appear before the test looks at it.
    game.world().Frame();
  }
  // The counterpart of Finish for contestants that fall. In a survival level, enough bots out win
  // the level without any report by the player.
  void Out(const std::vector<int>& who) {
    for (int id : who) {
      BaseActor* actor = id == kPlayer ? static_cast<BaseActor*>(player) : enemies.at(id);
      actor->Eliminated();
    }
    game.world().Frame();
  }
  /// A rewarded video (and an interstitial) ready, as after the ad networks started.
  void VideosReady() {
    engine::PlacementSdk::Get().Initialize("test-game", true);
    // The videos are not ready at once after Initialize; two seconds of game time let them load.
    game.RunSeconds(2.0);
    // A fatal check in a helper leaves only the helper: the test itself goes on, with the failure
    // recorded.
    ASSERT_TRUE(engine::PlacementSdk::Get().IsReady("rewardedVideo"));
  }

  engine::AnalyticsClient& analytics() { return engine::AnalyticsClient::Get(); }
  engine::EventSystem& events() { return game.world().GetSystem<engine::EventSystem>(); }
  // Gives null for an object that is not shown, which Shown and Text rely on.
  engine::GameObject* Find(const std::string& path) const { return game.world().Find(path); }
  bool Shown(const std::string& path) const { return Find(path) != nullptr; }
  std::string Text(const std::string& path) const {
    engine::GameObject* o = Find(path);
    return o ? o->GetComponent<engine::Label>()->text : "(hidden)";
  }
  /// Taps a control as a player does: a press and a release at its centre on the screen.
  void Tap(const std::string& path) {
    engine::GameObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path << " is not on the screen";
    // The tap goes to a point on the screen through the event system and does not call the button
    // directly, so layout and hit testing are covered too.
    events().Tap(o->GetComponent<engine::RectTransform>()->screenRect().center());
    game.world().Frame();
  }
  int CoinsWon() const { return GameData::instance().currency() - coinsBefore; }
  std::vector<std::string> DesignEvents() {
    std::vector<std::string> out;
    for (const engine::AnalyticsEvent& e : analytics().events()) {
      // Keeps the order of sending and any repeats, so a button that reported twice would show up.
      if (e.category == engine::AnalyticsEvent::Category::Design) out.push_back(e.eventId);
    }
    return out;
  }
  /// The figure's loaded model, or null.
  Character* Model(const char* figure) const {
    engine::GameObject* o = Find("Rules/Results/Studio/" + std::string(figure));
    // Null when the figure is not in the scene, so callers check the result before they read the
    // model.
    if (!o) return nullptr;
    return o->GetComponent<MatchPairRender>()->player->loadedCharacter();
  }
  /// Quits the run and reads back the match record the automatic save wrote.
  void ExpectSavedAsInMemory(bool matchGoesOn) {
    // A reference to the live record, so the file is compared with the state in memory after the
    // save. The sizes below hold only for a match of 31 bots on its first level.
    const PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
    // The quit notice is what makes the automatic save write the file, so it has to come before
    // the file is read.
    game.world().NotifyApplicationQuit();
    std::string json, problem;
    ASSERT_TRUE(Tavi::File::Inspect(match.path(), json, problem)) << problem;
    const nlohmann::json saved = nlohmann::json::parse(json);
    EXPECT_EQ(saved["qualified"].get<std::vector<int>>(), match.qualified);
    EXPECT_EQ(saved["playedLevels"].get<std::vector<int>>(), match.playedLevels);
    EXPECT_EQ(saved["curL"].get<int>(), match.curL);
    EXPECT_EQ(saved["isNewMatch"].get<bool>(), !matchGoesOn);
    // The first level has 25 places. One is the player's, which leaves 24 bots for the next level.
    EXPECT_EQ(saved["qualified"].size(), matchGoesOn ? 24u : 0u);
    // The level just won and the next one, which is recorded as played as soon as it is chosen.
    EXPECT_EQ(saved["playedLevels"].size(), matchGoesOn ? 2u : 0u);
    EXPECT_EQ(saved["matchesCharacters"].size(), matchGoesOn ? 31u : 0u);
  }
  // The state after a lost level or the final victory: an empty record marked as a new match, and
  // no wins carried over.
  static void ExpectNoMatch(const PlayerMatchManager::Data& match) {
    EXPECT_TRUE(match.isNewMatch);
    EXPECT_EQ(match.curL, 0);
    EXPECT_TRUE(match.qualified.empty());
    EXPECT_TRUE(match.playedLevels.empty());
    EXPECT_TRUE(match.matchesCharacters.empty());
    EXPECT_EQ(RuleManager::winCount, 0);
  }

  mutable testing_support::GameWorld game;
  RuleManager* rules = nullptr;
  Player* player = nullptr;
  std::vector<Enemy*> enemies;
  int coinsBefore = 0;
};

}  // namespace

TEST_F(ResultFlowTest, EachOutcomePaysItsCoinsAndShowsThem) {
  // coins is what the level adds to the currency, shown is the number on the panel. They differ
  // after earlier wins: the third win in a row pays 50 and shows 150.
  struct Case {
    std::string name;
    int levelsPlayed, bots, wins;
    std::vector<int> finish;  // in order; the player last, or not at all for a loss
    bool won;
    int coins;
    // A winner's rank is the place in the race. A loser's is the number of contestants still in,
    // so 31 bots and the player give 32.
    std::string shown, rank, panel;
  };
  // The losses come from filling all the places: 25 bots finish on the first level and 12 on the
  // third, and the player has none left.
  const Case cases[] = {
      {"the first level won, third over the line",
       1,
       31,
       0,
       {0, 1, kPlayer},
       true,
       50,
       "50",
       "3",
       "WinPanel"},
      {"the third level won in a row", 3, 15, 2, {kPlayer}, true, 50, "150", "1", "WinPanel"},
      {"the first level lost", 1, 31, 0, Ids(0, 25), false, 10, "10", "32", "LosePanel"},
      {"a level lost after two wins", 3, 15, 2, Ids(0, 12), false, 50, "100", "16", "LosePanel"},
      {"the final victory (three places), first",
       5,
       7,
       4,
       {kPlayer},
       true,
       100,
       "250",
       "1",
       "FinalWinPanel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(GameType::Qualified, c.bots, c.levelsPlayed, c.wins);
    Finish(c.finish);
    // Fatal, because coins, ranks and panels mean nothing if the level was decided the other way.
    ASSERT_EQ(rules->isPlayerWin, c.won);
    EXPECT_EQ(CoinsWon(), c.coins);
    EXPECT_EQ(RuleManager::currentReward, std::stoi(c.shown));
    if (c.panel == "FinalWinPanel") {  // a first place at the final: the loot chest comes first
      EXPECT_TRUE(Shown("Rules/Results/GachaLoot/Canvas/Panel"));
      // Closing the chest is what lets the final panel appear, so the panel check below would fail
      // without it.
      rules->CloseLoot();
      game.world().Frame();
    }
    EXPECT_TRUE(Shown(kPanels + c.panel));
    // Each reward text of the screen is checked, including those on panels that are not shown.
    for (const auto& reward : rules->rewards)
      EXPECT_EQ(reward->text, c.shown);
    for (const auto& rank : rules->ranks)
      EXPECT_EQ(rank->text, c.rank);
    // A loss also ends the match, so the record must be empty, and the player's figure takes the
    // losing pose.
    if (!c.won) {
      ExpectNoMatch(PlayerMatchManager::Data::instance());
      EXPECT_TRUE(Shown("Rules/Results/Studio/Player")) << "the player's figure";
      EXPECT_EQ(Text(kPanels + "LosePanel/Card/NameTag/PlayerName"), "Ada");
      ASSERT_NE(Model("Player"), nullptr);
      EXPECT_TRUE(Model("Player")->animator()->GetBool("Lose"));
    }
  }
}

// Of the 16 places one is the player's, so 15 bots go on. Four finished ahead and 15 - 4 = 11 are
// drawn from the rest of the level.
TEST_F(ResultFlowTest, ARaceWonFifthKeepsTheFourBotsAheadAndDrawsElevenMore) {
  Open(GameType::Qualified, 24, 2);  // 25 contestants, 16 places
  ASSERT_EQ(rules->qualifiedAmount, 16);
  const std::vector<int> ahead = {3, 8, 11, 20};
  Finish({3, 8, 11, 20, kPlayer});
  const PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
  // Fatal, since the next check steps four entries into the list.
  ASSERT_EQ(match.qualified.size(), 15u);
  EXPECT_EQ(std::vector<int>(match.qualified.begin(), match.qualified.begin() + 4), ahead)
      << "those who finished first keep their places, in their order";
  // A set drops repeats, so 15 distinct ids prove that no drawn bot was already among those ahead
  // or drawn twice.
  EXPECT_EQ(std::set<int>(match.qualified.begin(), match.qualified.end()).size(), 15u)
      << "no bot twice";
  for (int id : match.qualified) {
    EXPECT_GE(id, 0);
    EXPECT_LT(id, 24) << "only bots of the level go on";
  }
  EXPECT_EQ(match.matchesCharacters.size(), 24u) << "the match's bots are all kept";
  ASSERT_EQ(match.playedLevels.size(), 3u);
  EXPECT_EQ(std::vector<int>(match.playedLevels.begin(), match.playedLevels.begin() + 2),
            (std::vector<int>{0, 1}));
  EXPECT_EQ(match.playedLevels.back(), match.curL) << "the next level is recorded as played";
  // Levels 0 and 1 are already in the record, so the next one must be 2 or higher and below
  // maxLevel.
  EXPECT_GE(match.curL, 2) << "a level not yet played";
  EXPECT_LT(match.curL, GameConfig::Require().data.maxLevel);
  EXPECT_FALSE(match.isNewMatch);
  EXPECT_EQ(RuleManager::winCount, 1);
}

TEST_F(ResultFlowTest, ASurvivalLevelWonTakesTheNineFallenOutAndKeepsTheRest) {
  Open(GameType::Elimination, 24, 2);  // 25 contestants: 16 places, 9 to fall
  ASSERT_EQ(rules->eliminationAmount, 9);
  const std::vector<int> fallen = {2, 4, 6, 8, 10, 12, 14, 16, 18};
  // The ninth fall fills the quota and wins the level for the player, who reports nothing.
  Out(fallen);
  ASSERT_TRUE(rules->isPlayerWin);
  const PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
  std::vector<int> rest;
  for (int id = 0; id < 24; ++id) {
    // The ids are collected in ascending order, as Open put them into the record, so the
    // comparison also checks that the order was kept.
    if (std::find(fallen.begin(), fallen.end(), id) == fallen.end()) rest.push_back(id);
  }
  EXPECT_EQ(match.qualified, rest) << "everyone still standing, in the record's order";
  EXPECT_EQ(match.qualified.size(), 15u);
  // The fallen are cleared once they have been taken out of the record.
  EXPECT_TRUE(rules->eliminatedBots.empty());
  EXPECT_EQ(match.playedLevels.size(), 3u);
}

TEST_F(ResultFlowTest, TheAutomaticSaveWritesTheNextLevelsBotsAndNumberAfterAWin) {
  Open(GameType::Qualified, 31, 1);
  // A win in second place with 31 bots on the first level, the case for which
  // ExpectSavedAsInMemory has its sizes.
  Finish({3, kPlayer});
  ExpectSavedAsInMemory(true);
}

TEST_F(ResultFlowTest, TheAutomaticSaveWritesNoMatchAfterALoss) {
  Open(GameType::Qualified, 31, 1);
  // Ends the level as a death zone does: the player has not qualified, so it is a loss and the
  // record is emptied before the save.
  rules->EndGame();
  game.world().Frame();
  ExpectSavedAsInMemory(false);
}

TEST_F(ResultFlowTest, TheFinalRaceWithThePlayerSecondPutsTheWinnerThePlayerAndABotOnThePodium) {
  Open(GameType::Qualified, 7, 5, 4);  // 8 contestants, 3 places: the last level
  const PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
  // A copy, because the final victory clears matchesCharacters while the colours of the winner are
  // still needed below.
  const std::vector<CharacterInfo> bots = match.matchesCharacters;
  // Bot 4 first and the player second leave the third of the three places open, so the podium has
  // to fill it with another bot.
  Finish({4, kPlayer});

  EXPECT_TRUE(Shown(kPanels + "FinalWinPanel"));
  EXPECT_FALSE(Shown(kPanels + "WinPanel"));
  const std::string podium = kPanels + "FinalWinPanel/Card/Podium/";
  EXPECT_EQ(Text(podium + "Plate1/Top1Name"), "Bot 4");
  EXPECT_EQ(Text(podium + "Plate2/Top2Name"), "Ada");
  const std::string third = Text(podium + "Plate3/Top3Name");
  EXPECT_NE(third, "Bot 4");
  // rfind with position 0 matches only at the start of the text, so this checks the prefix "Bot "
  // whichever bot was drawn.
  EXPECT_EQ(third.rfind("Bot ", 0), 0u) << third << ": a random bot of the level";

  struct Figure {
    const char* name;
    const char* pose;
  };
  // Each step of the podium has its own pose, so a figure put on the wrong step fails here.
  for (const Figure f : {Figure{"Podium/Top1", "Win1"}, Figure{"Podium/Top2", "isDancing"},
                         Figure{"Podium/Top3", "Win2"}}) {
    SCOPED_TRACE(f.name);
    Character* model = Model(f.name);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->animator()->GetBool(f.pose));
  }
  Character* winner = Model("Podium/Top1");
  // Fatal, so that index 0 below is read only when the model has as many renderers as the bot has
  // colours.
  ASSERT_EQ(winner->smr.size(), bots[4].colors.size()) << "the winner in its own colours";
  EXPECT_EQ(winner->smr[0]->material()->color, bots[4].colors[0]);

  // The final's rank texts read 1 although the player came second here.
  for (const auto& rank : rules->ranks)
    EXPECT_EQ(rank->text, "1");
  EXPECT_EQ(CoinsWon(), 100) << "50 for the level, 50 for the victory";
  ExpectNoMatch(match);
  EXPECT_TRUE(Shown(kPanels + "FinalWinPanel")) << "no loot chest for a second place";
}

TEST_F(ResultFlowTest, AFirstPlaceAtTheFinalOpensTheLootChestInsteadAndClosingItShowsThePodium) {
  Open(GameType::Qualified, 7, 5, 4);
  // A recording chest stands in for the result screen's own loot chest.
  for (GachaLoot* real : Find("Rules")->GetComponentsInChildren<GachaLoot>(true))
    engine::Destroy(real->gameObject());
  // Lets the destruction take effect, so that the only chest left under Rules is the recording one
  // added next.
  game.world().Frame();
  engine::GameObject* holder = game.world().CreateGameObject("Chest");
  // Placed below Rules, where the chest it replaces was found.
  holder->transform()->SetParent(Find("Rules")->transform());
  auto* chest = holder->AddComponent<RecordingChest>();
  Finish({kPlayer});
  EXPECT_EQ(chest->opened, 1);
  EXPECT_FALSE(Shown(kPanels + "FinalWinPanel")) << "the chest comes first";
  EXPECT_FALSE(Shown("Canvas/MoveStick")) << "nor the level's controls";
  EXPECT_FALSE(Shown("Canvas/Jump"));
  // The podium is still out of sight while the chest is open, so its name plate cannot be found
  // yet.
  EXPECT_EQ(Text(kPanels + "FinalWinPanel/Card/Podium/Plate1/Top1Name"), "(hidden)");

  // Called directly, as the recording chest has no button of its own. It must close the chest once
  // and then show the panel that was held back.
  rules->CloseLoot();
  game.world().Frame();
  EXPECT_EQ(chest->closed, 1);
  EXPECT_TRUE(Shown(kPanels + "FinalWinPanel"));
  EXPECT_EQ(Text(kPanels + "FinalWinPanel/Card/Podium/Plate1/Top1Name"), "Ada");
}

TEST_F(ResultFlowTest, ARewardedVideoDoublesTheRewardOnceAndTheButtonGoes) {
  Open(GameType::Qualified, 31, 1);
  // The video must be ready before the result appears: whether the button is shown is decided then
  // and not looked at again.
  VideosReady();
  Finish({kPlayer});
  const std::string button = kPanels + "WinPanel/Card/DoubleReward";
  ASSERT_TRUE(Shown(button)) << "a video is ready";
  ASSERT_EQ(CoinsWon(), 50);

  Tap(button);
  EXPECT_TRUE(engine::AdScreen::Get().showing()) << "the video plays";
  EXPECT_TRUE(Shown(button)) << "nothing is paid before the end";
  EXPECT_EQ(CoinsWon(), 50);
  // Waits for the video to end by itself, for at most 1200 frames, which is 20 seconds.
  game.world().RunUntil([] { return !engine::AdScreen::Get().showing(); }, 60 * 20);
  // The reward is checked one frame after the video has closed.
  game.world().Frame();
  EXPECT_EQ(CoinsWon(), 100) << "the shown reward once more";
  EXPECT_TRUE(rules->isRewarded);
  EXPECT_FALSE(Shown(button)) << "once per result";

  // The coin texts count from 50 to 100 within a second of game time.
  std::vector<int> shown;
  // Reads before it advances, so sample 0 is the text as it stands now and sample 60 the text 60
  // frames later. Ten more frames show that it stays at 100.
  for (int frame = 0; frame < 70; ++frame) {
    shown.push_back(std::stoi(Text(kPanels + "WinPanel/Card/Stats/Coins/Reward")));
    game.world().Frame();
  }
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "up, never down";
  // Above 50 because the count has already begun by the first sample.
  EXPECT_GT(shown.front(), 50);
  EXPECT_LT(shown.front(), 60) << "from about 50";
  EXPECT_EQ(shown[60], 100) << "at 100 within one second";
  for (const auto& reward : rules->rewards)
    EXPECT_EQ(reward->text, "100");
  // Counting the texts up is for show only; the coins were paid once, when the video ended.
  EXPECT_EQ(CoinsWon(), 100);
}

TEST_F(ResultFlowTest, ASkippedVideoChangesNothing) {
  // The settings are copied, changed and set again before VideosReady initializes the ads, so the
  // video that plays can be closed early.
  engine::PlacementSdkSettings settings = engine::PlacementSdk::Get().settings();
  for (auto& placement : settings.placements)
    placement.skippable = true;
  engine::PlacementSdk::Get().set_settings(settings);
  Open(GameType::Qualified, 31, 1);
  VideosReady();
  Finish({kPlayer});
  Tap(kPanels + "WinPanel/Card/DoubleReward");
  // Close gives true only if the video could be closed; without the skippable setting the test
  // could not go on.
  ASSERT_TRUE(engine::AdScreen::Get().Close()) << "the viewer skips it";
  // Half a second in which a late reward would still arrive and be noticed.
  game.RunSeconds(0.5);
  EXPECT_EQ(CoinsWon(), 50);
  EXPECT_FALSE(rules->isRewarded);
  EXPECT_TRUE(Shown(kPanels + "WinPanel/Card/DoubleReward")) << "it may be tried again";
}

TEST_F(ResultFlowTest, WithNoVideoReadyTheRewardButtonIsHiddenAndStaysHidden) {
  Open(GameType::Qualified, 31, 1);
  // The result appears before any video is ready, the reverse of the order in the test of the
  // double reward.
  Finish({kPlayer});
  EXPECT_FALSE(Shown(kPanels + "WinPanel/Card/DoubleReward"));
  VideosReady();  // a video that becomes ready later does not bring it back
  EXPECT_FALSE(Shown(kPanels + "WinPanel/Card/DoubleReward"));
  // The player can still go on when there is no video to watch.
  EXPECT_TRUE(Shown(kPanels + "WinPanel/Card/Next"));
}

TEST_F(ResultFlowTest, TheResultButtonsAndEscapeTakeThePlayerOn) {
  struct Case {
    std::string name;
    std::vector<int> finish;  // empty: the player falls into a death zone
    std::string press;        // a button's path below the panels, or "Escape"
    std::string scene, event;
  };
  const Case cases[] = {
      {"won: next", {kPlayer}, "WinPanel/Card/Next", "FindMatch", "next"},
      {"won: home", {kPlayer}, "WinPanel/Card/Home", "Home", "home"},
      {"lost: play again", {}, "LosePanel/Card/Next", "FindMatch", "next"},
      {"lost: home", {}, "LosePanel/Card/Home", "Home", "home"},
      {"lost: Escape", {}, "Escape", "Home", "home"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(GameType::Qualified, 31, 1);
    // An empty finishing order stands for the death zone, since Finish with no reports would leave
    // the level running.
    if (c.finish.empty()) {
      rules->EndGame();
      game.world().Frame();
    } else {
      Finish(c.finish);
    }
    if (c.press == "Escape") {
      auto& input = game.world().GetSystem<engine::InputSystem>();
      // The key is held for one frame so that the press is seen, then released so that it does not
      // stay down in the next case.
      input.InjectKey(engine::Key::Escape, true);
      game.world().Frame();
      input.InjectKey(engine::Key::Escape, false);
    } else {
      // Two taps in the same moment leave once.
      const engine::Vec2 at =
          Find(kPanels + c.press)->GetComponent<engine::RectTransform>()->screenRect().center();
      // No frame runs between the two taps, and the point was worked out beforehand, so the second
      // one arrives while the first is still being carried out.
      events().Tap(at);
      events().Tap(at);
    }
    game.world().Frame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, c.scene);
    // Exactly one event shows that the double tap was taken once; a second would make the list
    // longer.
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{c.event});
  }
}

TEST_F(ResultFlowTest, TheChampionsButtonGoesHome) {
  Open(GameType::Qualified, 7, 5, 4);
  // Second place on purpose: a first place would open the loot chest and hold back the panel with
  // this button.
  Finish({2, kPlayer});
  Tap(kPanels + "FinalWinPanel/Card/NextChampion");
  game.world().Frame();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Home");
}
