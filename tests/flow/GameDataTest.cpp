// The player record: the coin balance and the event every coin display hears, on a fresh
// install and across a restart.
#include <gtest/gtest.h>

#include <vector>

#include "flow/GameData.h"
#include "tests/support/SaveWorld.h"

namespace {

/// A coin display: hears every balance while it is registered.
struct CoinDisplay {
  CoinDisplay() {
    // The handler captures this, so it must be removed before the display goes away; the stored id
    // is what lets the destructor do that.
    id = GameData::onCurrencyChanged.Add([this](int coins) { shown.push_back(coins); });
  }
  ~CoinDisplay() { GameData::onCurrencyChanged.Remove(id); }
  int id = 0;
  std::vector<int> shown;
};

// Each test gets its own SaveWorld and so starts from the state of a fresh install.
class GameDataTest : public ::testing::Test {
 protected:
  testing_support::SaveWorld run;
};

}  // namespace

TEST_F(GameDataTest, AFreshInstallHasNoCoinsAndAFreeSpinAndShowsZeroEverywhere) {
  GameData& record = GameData::instance();
  EXPECT_EQ(record.currency(), 0);
  EXPECT_TRUE(record.isFreeGacha);
  EXPECT_EQ(record.lastFreeGacha, Tavi::DateTime());

  CoinDisplay home, shop;
  // Raises the event with the unchanged balance, so each display hears a single 0.
  record.UpdateCurrency();
  EXPECT_EQ(home.shown, std::vector<int>{0});
  EXPECT_EQ(shop.shown, std::vector<int>{0});
  EXPECT_EQ(record.currency(), 0) << "UpdateCurrency changes nothing";
}

TEST_F(GameDataTest, EverySetRaisesTheEventOncePerHandlerEvenWithTheSameValue) {
  GameData& record = GameData::instance();
  CoinDisplay display;
  record.set_currency(150);
  record.set_currency(150);
  EXPECT_EQ(display.shown, (std::vector<int>{150, 150}));
}

TEST_F(GameDataTest, TheBalanceIsStoredAsTheCallerComputedItEvenBelowZero) {
  GameData& record = GameData::instance();
  record.set_currency(150);
  // 150 - 200 gives -50 and the setter does not clamp it, so checking that the player can afford
  // something is the caller's duty.
  record.set_currency(record.currency() - 200);
  EXPECT_EQ(record.currency(), -50);
}

TEST_F(GameDataTest, ARemovedDisplayHearsNothingMore) {
  GameData& record = GameData::instance();
  std::vector<int> shown;
  {
    CoinDisplay display;
    record.set_currency(10);
    // Copied out before the closing brace, because the display's own list is destroyed with it.
    shown = display.shown;
  }
  record.set_currency(20);
  EXPECT_EQ(shown, std::vector<int>{10});
  EXPECT_TRUE(GameData::onCurrencyChanged.empty());
}

TEST_F(GameDataTest, TheBalanceReachesItsFileOnQuitAndIsReadBackAfterARestart) {
  GameData::instance().set_currency(275);
  GameData::instance().isFreeGacha = false;
  // The quit notification is what writes the new balance to disk; setting it only changes memory,
  // as the last test shows.
  run.world().NotifyApplicationQuit();
  EXPECT_TRUE(run.Exists("(GameData).ea"));

  // Drops the records held in memory, so the values checked below can only come from the file.
  run.Restart();
  EXPECT_EQ(GameData::instance().currency(), 275);
  EXPECT_FALSE(GameData::instance().isFreeGacha);
}

TEST_F(GameDataTest, AChangeWithoutQuitOrPauseIsLostWhenTheProcessDies) {
  GameData::instance().set_currency(40);
  // No quit notification comes first, so 40 never reached the file and the balance falls back to
  // 0.
  run.Restart();
  EXPECT_EQ(GameData::instance().currency(), 0);
}
