// The home scene as the player meets it: the coin counter written at once on entry and counted
// at every later change, the ping of a refused purchase, the coin panel, the name field and the
// message box, on the real Home scene run headless.
#include <gtest/gtest.h>

#include <string>

#include "actors/Character.h"
#include "actors/Player.h"
#include "flow/Alerter.h"
#include "flow/GameData.h"
#include "flow/PlayerMatchManager.h"
#include "flow/PlayerSelectManager.h"
#include "flow/UIHome.h"
#include "foundation/File.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "rules/RuleManager.h"
#include "tests/support/GameWorld.h"

namespace {

// Drives the home screen frame by frame and reads the outcome from its widgets. Enter() puts a
// balance into the player record, loads the scene and runs one frame; a test then changes GameData
// or uses a control, and the coin counter follows through the currency event. The helpers go
// through instance pointers that the loaded scene supplies, so Enter() comes before them. The
// player and match records live outside the scenes, which is why they can be prepared before
// loading and inspected after a scene change.
class HomeScreenTest : public ::testing::Test {
 protected:
  /// Enters the home scene with this balance and runs its first frame.
  void Enter(int coins) {
    // Writes the field directly because set_currency would raise the event; this way the first
    // number shown comes from entering the scene alone.
    GameData::instance()._currency = coins;
    game.Load("Home");
    game.world().RunFrames(1);
  }
  UIHome& home() { return *UIHome::instance; }
  int shown() { return std::stoi(home().currency->text); }
  void Seconds(double s) { game.RunSeconds(s); }
  std::string scene() { return game.world().activeSceneName(); }
  /// Taps a control as a player does: a press and a release at its centre on the screen.
  void Tap(engine::GameObject* control) {
    // A failed ASSERT leaves only this helper, not the calling test, so the test goes on and its
    // next check reports the consequence.
    ASSERT_NE(control, nullptr);
    // Goes through the event system by screen position, unlike the direct Press() calls in other
    // tests, so the control needs a RectTransform.
    game.world().GetSystem<engine::EventSystem>().Tap(
        control->GetComponent<engine::RectTransform>()->screenRect().center());
    game.world().RunFrames(2);
  }

  testing_support::GameWorld game;
};

}  // namespace

TEST_F(HomeScreenTest, EnteringShowsTheBalanceAtOnceAndARewardCountsUpWithinOneSecond) {
  Enter(1250);
  EXPECT_EQ(home().currency->text, "1250") << "the first balance is written without counting";

  // The 300 coins are counted up over one second, so after half of it the number must lie strictly
  // between 1250 and 1550.
  GameData::instance().set_currency(1550);
  Seconds(0.5);
  EXPECT_GT(shown(), 1250);
  EXPECT_LT(shown(), 1550) << "half-way through the second it is still counting";
  Seconds(0.5);
  EXPECT_EQ(home().currency->text, "1550");
  // An extra second shows that the counter neither overshoots nor starts again.
  Seconds(1.0);
  EXPECT_EQ(home().currency->text, "1550") << "the count ends on the balance";
}

TEST_F(HomeScreenTest, ASecondChangeWithinTheSecondCountsOnFromTheNumberShown) {
  Enter(1250);
  GameData::instance().set_currency(1550);
  Seconds(0.5);
  const int midway = shown();
  GameData::instance().set_currency(2000);
  game.world().RunFrames(1);
  EXPECT_GE(shown(), midway) << "no jump back to the old balance";
  EXPECT_LT(shown(), 2000);
  // The second change came 0.5 s into the first count. Had it kept the old deadline, 2000 would be
  // reached 0.5 s later; at 0.6 s it must still be short, and at 1.1 s it must be done.
  Seconds(0.6);
  EXPECT_LT(shown(), 2000) << "the new count takes its own full second";
  Seconds(0.5);
  EXPECT_EQ(shown(), 2000);
}

TEST_F(HomeScreenTest, APingDuringACountShowsTheTrueBalanceAtOnceAndEndsTheCount) {
  Enter(1250);
  GameData::instance().set_currency(1550);
  Seconds(0.3);
  ASSERT_LT(shown(), 1550);
  home().PingCurrency();
  EXPECT_EQ(shown(), 1550);
  engine::Transform* counter = home().currency->transform();
  // Samples the swell near its peak, where the scale is about 1.25.
  Seconds(0.15);
  EXPECT_NEAR(counter->localScale().x, 1.25f, 0.02f) << "the counter swells";
  // These frames follow 0.45 s after the change, while a count that had not been stopped would
  // still be running and would overwrite 1550 with a smaller number.
  for (int i = 0; i < 30; ++i) {
    game.world().RunFrames(1);
    EXPECT_EQ(shown(), 1550) << "the stopped count writes nothing more";
  }
  EXPECT_NEAR(counter->localScale().x, 1.0f, 0.01f) << "and shrinks back";
}

TEST_F(HomeScreenTest, TheCoinPanelOpensAndClosesWithItsButtonsAndReportsIt) {
  Enter(0);
  // Discards whatever was reported on entering, so the list compared at the end holds only the
  // panel's own events.
  engine::AnalyticsClient::Get().ClearEvents();
  ASSERT_FALSE(home().currencyShop->activeSelf()) << "the coin panel starts closed";
  home().currencyBtn->Press();
  EXPECT_TRUE(home().currencyShop->activeSelf());
  home().closeCurrencyBtn->Press();
  EXPECT_FALSE(home().currencyShop->activeSelf());
  // Opening the panel from code reports a different event than opening it with the button.
  home().ShowCurrencyShop();
  EXPECT_TRUE(home().currencyShop->activeSelf());
  std::vector<std::string> designs;
  for (const engine::AnalyticsEvent& e : engine::AnalyticsClient::Get().events())
    designs.push_back(e.eventId);
  EXPECT_EQ(designs, (std::vector<std::string>{"open_currency_shop", "close_currency_shop",
                                               "show_currency_shop"}));
}

TEST_F(HomeScreenTest, HideAndShowTakeTheWholeScreenAwayAndBack) {
  Enter(0);
  // Only the root object is switched off; UIHome itself must stay reachable, or Show() could not
  // bring the screen back.
  home().Hide();
  EXPECT_FALSE(home().root->activeSelf());
  home().Show();
  EXPECT_TRUE(home().root->activeSelf());
}

TEST_F(HomeScreenTest, TheNameFieldShowsTheStoredNameAndStoresAnyTextEvenAnEmptyOne) {
  // Set before the scene loads, since the field takes its text from the record on entry.
  PlayerSelectManager::Data::instance().playerName = "Wobbly";
  Enter(0);
  engine::InputField& field = *PlayerSelectManager::instance->playerName;
  EXPECT_EQ(field.text(), "Wobbly");
  field.SetText("Zoom");
  EXPECT_EQ(PlayerSelectManager::Data::instance().playerName, "Zoom");
  field.SetText("");
  EXPECT_EQ(PlayerSelectManager::Data::instance().playerName, "");
  // Saves and then opens the file separately, so the check does not read the record still in
  // memory.
  ASSERT_TRUE(PlayerSelectManager::Data::Save());
  EXPECT_EQ(Tavi::File::Open<PlayerSelectManager::Data>("")->playerName, "")
      << "read back from its file, the empty name is not replaced by the default";
}

TEST_F(HomeScreenTest, TheFigureDancesCentreStageInTheWornHat) {
  Enter(0);
  Player* figure = PlayerSelectManager::instance->player.get();
  ASSERT_NE(figure, nullptr);
  Character* model = figure->loadedCharacter();
  ASSERT_NE(model, nullptr) << "the selected model is loaded on the display figure";
  EXPECT_TRUE(model->animator()->GetBool("isDancing"));
  EXPECT_FALSE(model->hatContainer->children().empty()) << "the worn hat is on";
}

TEST_F(HomeScreenTest, TheMessageBoxShowsTheLatestTextAndATapClosesIt) {
  Enter(0);
  Alerter& alerter = *Alerter::instance;
  EXPECT_FALSE(alerter.isOpen());
  alerter.ShowAlert("ONE");
  // The second text replaces the first instead of queueing behind it, so a single press is enough
  // to close the box.
  alerter.ShowAlert("TWO");
  EXPECT_TRUE(alerter.isOpen());
  EXPECT_EQ(alerter.alert->text, "TWO");
  alerter.alertPanel->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(alerter.isOpen());
}

TEST_F(HomeScreenTest, HomeAfterAWonLevelThenPlayStartsANewMatchWithNewBots) {
  PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
  // Builds the state after a won first level: 31 bots, all qualified, with names that can be
  // recognised at the end if they survive.
  for (int id = 0; id < 31; ++id) {
    match.matchesCharacters.emplace_back(1, "Old Bot " + std::to_string(id), id);
    match.qualified.push_back(id);
  }
  match.playedLevels = {0};
  match.isNewMatch = false;
  match.firstTime = false;
  game.Load("Practice");
  // Removes the start delay, so the short wait below is enough before the player qualifies.
  RuleManager::instance->delayStartGame = 0;
  Seconds(1.2);
  engine::FindObjectOfType<Player>()->TryQualified();
  game.world().RunFrames(2);
  ASSERT_TRUE(RuleManager::instance->winPanel->activeInHierarchy());
  // The later check on isNewMatch proves something only if the flag is still false here.
  ASSERT_FALSE(match.isNewMatch) << "the won level carries the match on";

  Tap(RuleManager::instance->home->gameObject());
  game.world().RunFrames(2);
  ASSERT_EQ(scene(), "Home");
  EXPECT_TRUE(match.isNewMatch) << "the home screen abandoned the match";
  EXPECT_TRUE(match.qualified.empty());
  EXPECT_TRUE(match.playedLevels.empty());
  EXPECT_TRUE(match.matchesCharacters.empty());

  Seconds(0.5);
  Tap(game.world().Find("Canvas/Root/Play"));
  // Match making takes its own time, so this steps up to 1800 frames, 30 s at 60 frames a second,
  // and stops as soon as the scene changes.
  for (int i = 0; i < 60 * 30 && scene() != "_LoadMap"; ++i)
    game.world().RunFrames(1);
  ASSERT_EQ(scene(), "_LoadMap") << "match making made the new field and opened the match";
  EXPECT_FALSE(match.isNewMatch);
  EXPECT_EQ(match.playedLevels.size(), 1u) << "the first level of a new match";
  ASSERT_FALSE(match.matchesCharacters.empty());
  // rfind with position 0 matches only at the start of the name, so npos means the name does not
  // begin with "Old Bot".
  for (const CharacterInfo& bot : match.matchesCharacters)
    EXPECT_EQ(bot.name.rfind("Old Bot", 0), std::string::npos) << "new bots: " << bot.name;
}
