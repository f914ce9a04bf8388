// The home screen's gacha as the player meets it on the real Home scene, run headless with the
// local clock and the random generator in the test's hands: the daily free spin across midnight,
// the refusals, the fairness of the draw, the prize owned before any effect, the chest opening
// and the result two seconds later, equipping the prize, and the shop's way in.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "flow/GameData.h"
#include "flow/UIHome.h"
#include "foundation/DateTime.h"
#include "gacha/GachaManager.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/services/AnalyticsClient.h"
#include "shop/ShopDataBase.h"
#include "shop/ShopItem.h"
#include "shop/ShopManager.h"
#include "tests/support/GameWorld.h"

namespace {

// Null counts as not shown: a missing reference fails an EXPECT_TRUE instead of crashing, yet
// passes an EXPECT_FALSE.
bool Shown(const engine::Component* c) {
  return c && c->gameObject()->activeInHierarchy();
}
bool Shown(const engine::GameObject* o) {
  return o && o->activeInHierarchy();
}

// Every test time lies in March 2026 on a whole minute, so the cases differ only in day, hour and
// minute.
engine::LocalDateTime At(int day, int hour, int minute) {
  return engine::LocalDateTime{2026, 3, day, hour, minute, 0};
}

class GachaManagerTest : public ::testing::Test {
 protected:
  GachaManagerTest() {
    // The clock and the generator must be set before Enter, since the home scene stamps the free
    // spin with this time and the spins draw from this seed.
    engine::LocalClock::Set(At(5, 10, 0));
    engine::Random::InitState(17);
  }
  // The clock is set through a static call and would outlive the fixture, so it is cleared for
  // whatever test runs next.
  ~GachaManagerTest() override { engine::LocalClock::Clear(); }

  /// Enters the home scene now and lets its screens start.
  void Enter() {
    game.Load("Home");
    game.RunSeconds(0.3);
    // Drops the events of the start-up, so that Sent reports only what the test itself causes.
    analytics().ClearEvents();
  }
  /// A record whose free spin was already used today (the clock's day).
  void NoFreeSpin() {
    GameData& data = GameData::instance();
    data.isFreeGacha = false;
    // Uses the clock as it stands at the call, so set the clock first. A stamp from an earlier day
    // would bring the free spin back on entering.
    data.lastFreeGacha = Tavi::DateTime(engine::LocalClock::Now());
  }
  /// The player owns everything but these items.
  void OwnAllBut(const std::vector<int>& missing) {
    std::vector<int>& owned = ShopManager::Data::instance().unlockedItems;
    // The list is rebuilt rather than trimmed, so earlier wins do not carry over; an empty
    // argument leaves nothing to win.
    owned.clear();
    for (int id = 0; id < ShopDataBase::GetItemCount(); ++id) {
      if (std::find(missing.begin(), missing.end(), id) == missing.end()) owned.push_back(id);
    }
  }
  /// The first catalogue item at this price.
  int ItemPriced(int price) {
    for (int id = 0; id < ShopDataBase::GetItemCount(); ++id) {
      if (ShopDataBase::GetItem(id).cost == price) return id;
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with item
    // 0.
    ADD_FAILURE() << "no item priced " << price;
    return 0;
  }
  bool Owns(int id) { return ShopManager::Data::IsUnlocked(id); }
  GachaManager& gacha() { return *GachaManager::instance; }
  engine::AnalyticsClient& analytics() { return engine::AnalyticsClient::Get(); }
  bool Sent(const std::string& event) {
    for (const auto& e : analytics().events()) {
      if (e.eventId == event) return true;
    }
    return false;
  }
  std::string Unlocked(int id) { return "gacha_unlock_" + std::to_string(id) + "_success"; }
  /// The chest models and bursts standing in the scene.
  std::vector<std::string> Tagged(const char* tag) {
    std::vector<std::string> names;
    for (engine::GameObject* o : game.world().FindGameObjectsWithTag(tag)) {
      // Objects already on their way out can still be found by tag; skipping them leaves only the
      // chests and bursts that remain.
      if (!o->isBeingDestroyed()) names.push_back(o->name());
    }
    return names;
  }

  testing_support::GameWorld game;
};

}  // namespace

TEST_F(GachaManagerTest, AFreshInstallGetsTheFreeSpinAndStampsToday) {
  Enter();
  const GameData& data = GameData::instance();
  EXPECT_TRUE(data.isFreeGacha);
  EXPECT_EQ(data.lastFreeGacha, Tavi::DateTime(2026, 3, 5, 10, 0, 0));
  EXPECT_TRUE(Shown(gacha().freeGacha.get())) << "the home screen's chest button is badged";

  gacha().open->Press();
  EXPECT_TRUE(Shown(gacha().gachaPanel.get()));
  EXPECT_FALSE(Shown(UIHome::instance->root.get())) << "the gacha hides the home screen";
  EXPECT_TRUE(Shown(gacha().free.get()));
  EXPECT_FALSE(Shown(gacha().paid.get()));
  EXPECT_TRUE(Shown(gacha().enough.get())) << "a free spin needs no coins";
  EXPECT_TRUE(Sent("open_gacha"));
}

TEST_F(GachaManagerTest, TheFreeSpinComesBackOnTheNextCalendarDayNotTheSameEvening) {
  struct Case {
    engine::LocalDateTime used, back;
    bool granted;
  };
  const Case cases[] = {
      {At(5, 23, 50), At(6, 0, 10), true},  // twenty minutes later, but a new day
      {At(5, 9, 0), At(5, 20, 0), false},   // eleven hours later, the same day
  };
  for (const Case& c : cases) {
    // Names the case by its return time: 6 March at 0 h gives 600, 5 March at 20 h gives 520.
    SCOPED_TRACE(c.back.day * 100 + c.back.hour);
    // This stamps with the clock before c.used is set: 10:00 in the first round, 0:10 on 6 March
    // in the second. Neither equals c.used, so the stamp check after the spin needs a fresh stamp.
    NoFreeSpin();
    GameData::instance().isFreeGacha = true;  // granted earlier that day
    engine::LocalClock::Set(c.used);
    Enter();
    gacha().Open();
    gacha().Spin();
    EXPECT_FALSE(GameData::instance().isFreeGacha) << "used";
    EXPECT_EQ(GameData::instance().lastFreeGacha, Tavi::DateTime(c.used)) << "stamped when used";
    gacha().Close();

    engine::LocalClock::Set(c.back);
    // The scene is loaded a second time because the free spin is granted on entering, not while
    // the old scene stands.
    Enter();
    EXPECT_EQ(GameData::instance().isFreeGacha, c.granted);
    EXPECT_EQ(Shown(gacha().freeGacha.get()), c.granted);
  }
}

TEST_F(GachaManagerTest, WithoutTheFreeSpinACoinShortOfTheCostIsRefusedAndTheExactCostIsEnough) {
  struct Case {
    int coins;
    bool spins;
  };
  // The two purses lie on either side of the limit: 999 is one coin short of the cost, and 1000
  // pays it and leaves 0.
  for (const Case& c : {Case{999, false}, Case{1000, true}}) {
    SCOPED_TRACE(c.coins);
    NoFreeSpin();
    GameData::instance()._currency = c.coins;
    Enter();
    // A copy, not a reference, so that it still holds the old list after the spin changes the
    // record.
    const std::vector<int> ownedBefore = ShopManager::Data::instance().unlockedItems;
    // The coin amounts of the cases only make sense at this cost, so another price stops the test
    // here.
    ASSERT_EQ(gacha().cost, 1000);
    gacha().Open();
    EXPECT_TRUE(Shown(gacha().paid.get()));
    EXPECT_EQ(Shown(gacha().notEnough.get()), !c.spins);
    EXPECT_EQ(Shown(gacha().enough.get()), c.spins);

    gacha().spin->Press();
    if (c.spins) {
      EXPECT_EQ(GameData::instance().currency(), 0);
      EXPECT_EQ(ShopManager::Data::instance().unlockedItems.size(), ownedBefore.size() + 1);
      EXPECT_TRUE(Shown(gacha().gachaPanel.get()));
      gacha().Close();
      // The checks below the if belong to the refusal alone.
      continue;
    }
    EXPECT_TRUE(Sent("gacha_failed"));
    EXPECT_EQ(GameData::instance().currency(), 999) << "nothing charged";
    EXPECT_EQ(ShopManager::Data::instance().unlockedItems, ownedBefore) << "nothing won";
    EXPECT_FALSE(Shown(gacha().gachaPanel.get())) << "the gacha closes";
    EXPECT_TRUE(Shown(UIHome::instance->currencyShop.get())) << "and the coin panel opens";
    EXPECT_TRUE(Shown(UIHome::instance->root.get()));
  }
}

TEST_F(GachaManagerTest, OwningEverythingClosesTheGachaWithoutChargingOrAnyEvent) {
  NoFreeSpin();
  // Five times the cost, so an unchanged balance cannot come from a lack of coins.
  GameData::instance()._currency = 5000;
  OwnAllBut({});
  Enter();
  gacha().Open();
  analytics().ClearEvents();
  gacha().Spin();
  EXPECT_EQ(GameData::instance().currency(), 5000);
  EXPECT_FALSE(Shown(gacha().gachaPanel.get()));
  EXPECT_FALSE(Sent("gacha_failed"));
}

TEST_F(GachaManagerTest, ThreeUnownedItemsAreEachWonAboutOneTimeInThree) {
  // One item from each of three rarities, found by price, so that the loop can also compare the
  // rarity text with the item drawn.
  const std::vector<int> missing = {ItemPriced(500 + 100), ItemPriced(1500), ItemPriced(6000)};
  const std::map<int, std::string> rarity = {
      {missing[0], "Common"}, {missing[1], "Uncommon"}, {missing[2], "Legendary"}};
  NoFreeSpin();
  Enter();
  gacha().Open();
  // 3000 draws: each count has mean 1000 and standard deviation about 26; 1000 +- 155 is six
  // deviations, which a fair draw leaves about once in a billion runs.
  constexpr int kDraws = 3000;
  std::map<int, int> wins;
  for (int i = 0; i < kDraws; ++i) {
    // Both the list and the purse are reset before each draw. Otherwise the second spin would
    // choose between two items and would have no coins to pay with.
    OwnAllBut(missing);
    GameData::instance()._currency = gacha().cost;
    gacha().Spin();
    ++wins[gacha().id];
    ASSERT_TRUE(rarity.count(gacha().id)) << "only an item not owned can be won";
    EXPECT_EQ(gacha().rarityText->text, rarity.at(gacha().id));
    // Closes without waiting for the chest effect, then runs one frame before the next draw, which
    // keeps 3000 draws short.
    gacha().CloseResult();
    game.world().Frame();
  }
  for (int id : missing) {
    // An item that was never drawn reads as 0 here and fails the lower bound. The fixture's fixed
    // seed repeats the same draws on each run, so a failure points to a change in the draw or in
    // the use of the generator.
    EXPECT_GT(wins[id], 845) << id;
    EXPECT_LT(wins[id], 1155) << id;
  }
}

TEST_F(GachaManagerTest, ThePrizeIsOwnedAtTheSpinAndStaysOwnedWhenTheGachaClosesBeforeTheResult) {
  Enter();
  gacha().Open();
  gacha().Spin();
  // Kept by value, so the later checks still name this prize whatever the gacha does with its id.
  const int prize = gacha().id;
  EXPECT_TRUE(Owns(prize)) << "owned before any effect";
  EXPECT_TRUE(Sent(Unlocked(prize)));
  EXPECT_FALSE(Shown(gacha().spin.get())) << "no second spin while the chest opens";
  EXPECT_FALSE(Shown(gacha().close.get()));

  // Closes the gacha well inside the two-second wait; the 3.0 s that follow run to 3.5 s after the
  // spin, past the moment the result was due.
  game.RunSeconds(0.5);
  gacha().Close();
  game.RunSeconds(3.0);
  EXPECT_TRUE(Owns(prize));
  EXPECT_FALSE(Shown(gacha().result.get())) << "the result due later does not pop up";
  gacha().Open();
  EXPECT_FALSE(Shown(gacha().result.get())) << "not even inside the next opening";
  EXPECT_TRUE(Tagged("Icon").empty()) << "the chests are cleared";
}

TEST_F(GachaManagerTest, TheChestOfThePrizesRarityShakesOpenAndTheResultShowsTwoSecondsLater) {
  const int legendary = ItemPriced(6000);
  // With a single item left to win the draw is certain, so the test can name the chest and the
  // rarity beforehand.
  OwnAllBut({legendary});
  Enter();
  gacha().Open();
  gacha().Spin();
  ASSERT_EQ(gacha().id, legendary);
  EXPECT_TRUE(Shown(gacha().legendary.get()));
  EXPECT_FALSE(Shown(gacha().common.get()));
  EXPECT_EQ(gacha().rarityText->text, "Legendary");
  EXPECT_EQ(gacha().rarityResult->sprite.get(), gacha().legendResult.get());

  // The steps add up from the spin: 0.1 s for the closed chest, 0.45 s for the open one, 1.85 s
  // just before the result and 2.15 s just after it. Changing one step shifts all the later ones.
  game.RunSeconds(0.1);
  // Comparing the whole list also shows that no second chest stands beside this one.
  EXPECT_EQ(Tagged("Icon"), std::vector<std::string>{"ChestLegendaryClosed(Clone)"})
      << "the closed chest shakes first";
  game.RunSeconds(0.35);
  EXPECT_EQ(Tagged("Icon"), std::vector<std::string>{"ChestLegendaryOpen(Clone)"});
  EXPECT_EQ(Tagged("Effects"), std::vector<std::string>{"ChestBurstLegendary(Clone)"});
  game.RunSeconds(1.4);
  EXPECT_FALSE(Shown(gacha().result.get())) << "1.85 s after the spin";
  game.RunSeconds(0.3);
  EXPECT_TRUE(Shown(gacha().result.get())) << "2.15 s after the spin";
  EXPECT_TRUE(Shown(gacha().spin.get())) << "spin again";
  EXPECT_TRUE(Shown(gacha().close.get()));
}

TEST_F(GachaManagerTest, EquippingThePrizeWearsItAndClosesTheGacha) {
  Enter();
  gacha().Open();
  gacha().Spin();
  // Past the two-second wait, so the result and its equip button are up before the press.
  game.RunSeconds(2.2);
  gacha().equiptResult->Press();
  EXPECT_EQ(ShopManager::Data::instance().equiptItem, gacha().id);
  EXPECT_TRUE(Sent("equip_result"));
  EXPECT_TRUE(Sent("close_gacha"));
  EXPECT_FALSE(Shown(gacha().gachaPanel.get()));
  EXPECT_TRUE(Shown(UIHome::instance->root.get()));
}

TEST_F(GachaManagerTest, AGachaOnlyCardOfTheShopOpensTheGacha) {
  Enter();
  // The wait grows with the catalogue, 0.1 s per item plus half a second: 20 items would give 2.5
  // s. The card is later taken from shopItems by item id, and at() throws if it is not there yet.
  game.RunSeconds(0.1 * ShopDataBase::GetItemCount() + 0.5);
  int gachaOnly = -1;
  for (int id = 0; id < ShopDataBase::GetItemCount() && gachaOnly < 0; ++id) {
    if (ShopDataBase::IsGacha(id)) gachaOnly = id;
  }
  // Must stop the test when nothing was found, because -1 cast to size_t would become a huge
  // index.
  ASSERT_GE(gachaOnly, 0);
  ShopManager& shop = *ShopManager::instance;
  shop.OpenShop();
  game.world().Frame();
  shop.shopItems.at(static_cast<size_t>(gachaOnly))->gachaBtn->Press();
  EXPECT_TRUE(Sent("open_gacha_from_shop"));
  EXPECT_TRUE(Sent("open_gacha"));
  EXPECT_TRUE(Shown(gacha().gachaPanel.get()));
  EXPECT_FALSE(shop.isOpenning) << "the gacha closes the shop";
}
