// The hat shop as the player meets it on the real Home scene, run headless: the cards of a fresh
// install, buying with exactly enough coins and with too few, the owned-only switch, trying a hat
// on, and the thumbnail studios that render only while their cards can be seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "actors/Player.h"
#include "flow/GameData.h"
#include "flow/UIHome.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "shop/ItemEquipt.h"
#include "shop/ShopDataBase.h"
#include "shop/ShopItem.h"
#include "shop/ShopManager.h"
#include "shop/ShopPairRender.h"
#include "tests/support/GameWorld.h"

namespace {

// False for null as well as for an object that is off itself or under an inactive parent, so a
// button on a closed panel does not count as shown.
bool Shown(const engine::Component* c) {
  return c && c->gameObject()->activeInHierarchy();
}
bool Shown(const engine::GameObject* o) {
  return o && o->activeInHierarchy();
}

class ShopScreenTest : public ::testing::Test {
 protected:
  /// Enters the home scene with this balance and waits until every thumbnail studio exists.
  void Enter(int coins) {
    // The balance is set before the scene loads, so cards built during the load already see it.
    GameData::instance()._currency = coins;
    game.Load("Home");
    // The wait grows with the catalogue: 0.2 s, then 0.1 s for each item, then 0.5 s to spare.
    // With 31 items that is 0.2 + 3.1 + 0.5 = 3.8 s.
    game.RunSeconds(0.2 + 0.1 * ShopDataBase::GetItemCount() + 0.5);
  }
  ShopManager& shop() { return *ShopManager::instance; }
  // Looks a card up by catalogue index, which is not its place in the visible list; ListedCards
  // gives that order. An index outside shopItems throws through at().
  ShopItem& card(int id) { return *shop().shopItems.at(static_cast<size_t>(id)); }
  int count() { return ShopDataBase::GetItemCount(); }
  void Open() {
    shop().OpenShop();
    game.world().RunFrames(2);
  }
  /// The first item of the catalogue that can be bought with coins, beyond the free one.
  int buyable() {
    // Starts at 1 because item 0 is owned from the start. Only the catalogue is read, so a test
    // can call this before Enter and derive the starting balance from the price.
    for (int id = 1; id < count(); ++id) {
      if (!ShopDataBase::IsGacha(id)) return id;
    }
    return -1;
  }
  /// The catalogue index of the hat the home figure wears now (-1: none).
  int wornHat() {
    Player* figure = engine::FindObjectOfType<Player>();
    Character* model = figure ? figure->loadedCharacter() : nullptr;
    if (!model || !model->hatContainer) return -1;
    for (ItemEquipt* hat :
         model->hatContainer->gameObject()->GetComponentsInChildren<ItemEquipt>()) {
      // A hat that was just replaced can still hang under the container while it waits to be
      // destroyed. Without this check the old hat could be reported as the worn one.
      if (hat->gameObject()->isBeingDestroyed()) continue;
      for (int id = 0; id < count(); ++id) {
        // A worn hat carries no catalogue index here, so it is recognised by its name: that of the
        // item's prefab with the "(Clone)" ending of an instantiated copy.
        if (hat->gameObject()->name() ==
            ShopDataBase::GetItemEquip(id)->gameObject()->name() + "(Clone)") {
          return id;
        }
      }
    }
    return -1;
  }
  std::vector<int> listedIds() {
    std::vector<int> ids;
    for (ShopItem* c : shop().ListedCards())
      ids.push_back(c->id);
    return ids;
  }
  bool sent(const std::string& event) {
    // Searches the whole event log, so an event sent at any earlier point of the test also counts.
    for (const auto& e : engine::AnalyticsClient::Get().events()) {
      if (e.eventId == event) return true;
    }
    return false;
  }
  int cameraPasses() { return game.world().GetSystem<engine::RenderSystem>().stats().cameras; }

  testing_support::GameWorld game;
};

}  // namespace

TEST_F(ShopScreenTest, AFreshInstallOwnsOneOfNWearsItemZeroAndOffersEveryOtherItem) {
  Enter(0);
  Open();
  EXPECT_EQ(shop().itemOwned->text, "1/" + std::to_string(count()));
  EXPECT_TRUE(Shown(card(0).equipt.get())) << "item 0 is marked worn";
  EXPECT_FALSE(Shown(card(0).buyBtn.get()));
  EXPECT_FALSE(Shown(card(0).equipBtn.get()));
  EXPECT_FALSE(Shown(card(0).gachaBtn.get())) << "and offers no action";
  EXPECT_EQ(wornHat(), 0) << "the figure wears it";
  for (int id = 1; id < count(); ++id) {
    const bool gacha = ShopDataBase::IsGacha(id);
    const std::string price = std::to_string(ShopDataBase::GetItem(id).cost);
    EXPECT_FALSE(Shown(card(id).equipt.get())) << id;
    EXPECT_FALSE(Shown(card(id).equipBtn.get())) << id;
    EXPECT_EQ(Shown(card(id).buyBtn.get()), !gacha) << id;
    EXPECT_EQ(Shown(card(id).gachaBtn.get()), gacha) << id;
    // The price has its own label on each kind of card, gachaCost or itemCost, so the label is
    // picked by the same flag that decides which of the two buttons shows.
    EXPECT_EQ((gacha ? card(id).gachaCost : card(id).itemCost)->text, price) << id;
    EXPECT_EQ(card(id).rarityText->text, ItemRarityName(ShopItem::GetRarity(std::stoi(price))));
  }
}

TEST_F(ShopScreenTest, BuyingWithExactlyThePriceLeavesNoCoinsOwnsAndWearsAtOnce) {
  const int id = buyable();
  const int price = ShopDataBase::GetItem(id).cost;
  // The balance equals the price, the lowest one that must still be accepted: the card shows it as
  // affordable and the purchase leaves exactly 0.
  Enter(price);
  Open();
  ASSERT_TRUE(Shown(card(id).enough.get())) << "affordable before";

  card(id).buyBtn->Press();
  // No frame runs between the press and these checks, so the record, the cards and the owned count
  // must all be updated within the press itself.
  EXPECT_EQ(GameData::instance().currency(), 0);
  EXPECT_TRUE(ShopManager::Data::IsUnlocked(id));
  EXPECT_EQ(ShopManager::Data::instance().equiptItem, id);
  EXPECT_TRUE(Shown(card(id).equipt.get()));
  EXPECT_FALSE(Shown(card(id).buyBtn.get()));
  EXPECT_TRUE(Shown(card(0).equipBtn.get())) << "the old hat can be worn again";
  EXPECT_EQ(shop().itemOwned->text, "2/" + std::to_string(count()));
  EXPECT_TRUE(sent("buy_item_" + std::to_string(id) + "_success"));
  // The figure is looked at one frame later, unlike the record and the cards.
  game.world().RunFrames(1);
  EXPECT_EQ(wornHat(), id);
  for (int other = 1; other < count(); ++other) {
    if (other == id) continue;
    // With 0 coins left a buyable card must show its notEnough face. A gacha card passes through
    // the second half, as its buy button is switched off.
    EXPECT_TRUE(Shown(card(other).notEnough.get()) ||
                !card(other).buyBtn->gameObject()->activeSelf())
        << "every card's buy face is refreshed: " << other;
    // activeSelf reads the object's own switch, so a hidden parent cannot make this check pass for
    // a face that was left on.
    EXPECT_FALSE(card(other).enough->gameObject()->activeSelf()) << other;
  }
}

TEST_F(ShopScreenTest, BuyingWithoutEnoughCoinsChangesNothingAndOpensTheCoinPanel) {
  const int id = buyable();
  const int price = ShopDataBase::GetItem(id).cost;
  // One coin short is the highest balance that must still be refused.
  Enter(price - 1);
  Open();
  ASSERT_TRUE(Shown(card(id).notEnough.get()));

  card(id).buyBtn->Press();
  EXPECT_EQ(GameData::instance().currency(), price - 1);
  EXPECT_FALSE(ShopManager::Data::IsUnlocked(id));
  EXPECT_EQ(ShopManager::Data::instance().equiptItem, 0);
  EXPECT_EQ(ShopManager::Data::instance().unlockedItems, std::vector<int>{0});
  EXPECT_TRUE(sent("buy_item_" + std::to_string(id) + "_failed"));
  EXPECT_FALSE(sent("buy_item_" + std::to_string(id) + "_success"));
  EXPECT_FALSE(shop().isOpenning) << "the shop closes";
  EXPECT_FALSE(shop().shopPanel->activeSelf());
  EXPECT_TRUE(UIHome::instance->currencyShop->activeSelf()) << "the coin panel opens";
  EXPECT_TRUE(sent("show_currency_shop"));
  // The pulse is an animation, so a few frames have to run before the counter's scale can be seen
  // above 1.
  game.world().RunFrames(6);
  EXPECT_GT(UIHome::instance->currency->transform()->localScale().x, 1.0f) << "the counter pulses";
}

TEST_F(ShopScreenTest, TheOwnedOnlySwitchKeepsTheOrderTheShopWasBuiltIn) {
  Enter(100000);
  Open();
  const std::vector<int> built = listedIds();
  ASSERT_EQ(built.size(), static_cast<size_t>(count()));
  EXPECT_EQ(built.back(), 0) << "owned items come last";
  for (size_t i = 1; i < built.size(); ++i) {
    const ShopItem& a = card(built[i - 1]);
    const ShopItem& b = card(built[i]);
    // Tuples compare from left to right and false sorts before true. A buyable card 9 (false,
    // false, r, 9) therefore comes before a gacha card 2 of the same rarity (false, true, r, 2),
    // whatever their ids. The id comes last and is unique, so neighbours are never equal and the
    // strict comparison holds.
    const auto key = [](const ShopItem& c) {
      return std::make_tuple(c.isUnlocked, c.isGacha, static_cast<int>(c.rarity), c.id);
    };
    EXPECT_LT(key(a), key(b)) << "not owned, buyable, cheaper rarity, then catalogue order";
  }

  // The bought card now counts as owned, so sorting afresh would move it to the end of the list.
  // The checks below demand its old place instead, both in the filtered list and after the switch
  // goes off again.
  const int id = buyable();
  card(id).buyBtn->Press();
  shop().sort->SetIsOn(true);
  EXPECT_EQ(listedIds(), (std::vector<int>{id, 0})) << "only owned cards, still in built order";
  shop().sort->SetIsOn(false);
  EXPECT_EQ(listedIds(), built) << "a purchase does not reshuffle the list";
}

TEST_F(ShopScreenTest, TryingAHatOnLastsUntilTheShopCloses) {
  Enter(0);
  Open();
  // The last item is neither worn nor owned on a fresh install, and with 0 coins it cannot have
  // been bought, so seeing it on the figure can only come from trying it on.
  const int id = count() - 1;
  // The card's picture is itself the button for trying on, apart from the buy and equip buttons.
  card(id).render->GetComponent<engine::Button>()->Press();
  game.world().RunFrames(1);
  EXPECT_EQ(wornHat(), id);
  EXPECT_EQ(ShopManager::Data::instance().equiptItem, 0) << "trying on does not wear it";
  EXPECT_TRUE(sent("review_item_" + std::to_string(id)));

  shop().closeShop->Press();
  game.world().RunFrames(1);
  EXPECT_EQ(wornHat(), 0) << "the worn hat is back on";
  EXPECT_TRUE(sent("close_shop"));
}

TEST_F(ShopScreenTest, EachStudioStandsFarFromTheSceneInARowOf500Metres) {
  Enter(0);
  ASSERT_EQ(shop().shopPairs.size(), static_cast<size_t>(count()));
  for (int i = 0; i < count(); ++i) {
    // Studio 0 stands at x = 100, studio 1 at 600 and studio 3 at 1600, all with y and z at 100.
    const engine::Vec3 p = shop().shopPairs[static_cast<size_t>(i)]->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 100.0f + 500.0f * static_cast<float>(i)) << i;
    EXPECT_FLOAT_EQ(p.y, 100.0f) << i;
    EXPECT_FLOAT_EQ(p.z, 100.0f) << i;
    // Studio i must draw into texture i and card i must show that same texture; a mismatch in
    // either would put the wrong hat on a card.
    EXPECT_EQ(shop().shopPairs[static_cast<size_t>(i)]->renderResult(),
              ShopDataBase::GetTexture(i));
    EXPECT_EQ(card(i).render->texture.get(), ShopDataBase::GetTexture(i)) << "the card shows it";
  }
}

TEST_F(ShopScreenTest, OnlyTheStudiosOfCardsInSightRenderAndNoneOnceTheShopCloses) {
  Enter(0);
  const int closedPasses = cameraPasses();
  EXPECT_EQ(closedPasses, 1) << "the home camera alone while the shop is closed";

  engine::RectTransform* list =
      shop().holder->transform()->parent()->gameObject()->GetComponent<engine::RectTransform>();
  // Works out the expected set from screen rectangles alone, without asking the shop. A card that
  // only partly overlaps the list still counts as in sight.
  auto inSight = [&] {
    std::set<int> ids;
    const engine::ScreenRect view = list->screenRect();
    for (ShopItem* c : shop().ListedCards()) {
      if (!c->rect->screenRect().Intersect(view).empty()) ids.insert(c->id);
    }
    return ids;
  };
  auto renderingIds = [&] {
    std::set<int> ids;
    for (int i = 0; i < count(); ++i) {
      if (shop().shopPairs[static_cast<size_t>(i)]->gameObject()->activeInHierarchy())
        ids.insert(i);
    }
    return ids;
  };

  Open();
  const std::set<int> top = inSight();
  EXPECT_GT(top.size(), 0u);
  // The upper bound gives the test its meaning: if most cards fitted into the view, rendering
  // every studio would hardly differ from rendering the visible ones. With 31 items at most 14 may
  // be in sight.
  EXPECT_LT(top.size(), static_cast<size_t>(count()) / 2);
  EXPECT_EQ(renderingIds(), top);
  // One pass for the home camera plus one for each visible card's studio, so five cards in sight
  // make six passes.
  EXPECT_EQ(cameraPasses(), 1 + static_cast<int>(top.size()));

  // Jumps to the middle of the list. The frames after it let the shop switch studios before the
  // sets are compared again.
  list->GetComponent<engine::ScrollRect>()->SetNormalizedPosition(engine::Vec2{0.0f, 0.5f});
  game.world().RunFrames(3);
  const std::set<int> middle = inSight();
  EXPECT_NE(middle, top) << "scrolling brought other cards into sight";
  EXPECT_EQ(renderingIds(), middle);
  EXPECT_EQ(cameraPasses(), 1 + static_cast<int>(middle.size()));

  shop().CloseShop();
  game.world().RunFrames(2);
  EXPECT_TRUE(renderingIds().empty());
  EXPECT_EQ(cameraPasses(), closedPasses);
  // Activating the parent must not wake the studios, so the pass count has to stay at the closed
  // baseline.
  shop().Show();
  game.world().RunFrames(2);
  EXPECT_EQ(cameraPasses(), closedPasses)
      << "showing the studios' parent renders none while closed";
}

TEST_F(ShopScreenTest, AGachaOnlyCardShowsItsPriceAndDoesNothingUntilTheGachaExists) {
  Enter(100000);
  Open();
  int id = -1;
  for (int i = 0; i < count() && id < 0; ++i) {
    if (ShopDataBase::IsGacha(i)) id = i;
  }
  ASSERT_GE(id, 0);
  // The hook is static and outlives a test, so it is cleared first to make sure that no handler is
  // set. Without one, a press must send no event, spend nothing and leave the shop open.
  ShopManager::openGacha = nullptr;
  card(id).gachaBtn->Press();
  EXPECT_FALSE(sent("open_gacha_from_shop"));
  EXPECT_TRUE(shop().isOpenning);
  EXPECT_EQ(GameData::instance().currency(), 100000);

  int opened = 0;
  ShopManager::openGacha = [&] { ++opened; };
  card(id).gachaBtn->Press();
  // The handler captures the local counter by reference, so it must be removed before the test
  // ends, or the static hook would keep a dangling reference.
  ShopManager::openGacha = nullptr;
  EXPECT_EQ(opened, 1) << "the gacha's entry is one call";
  EXPECT_TRUE(sent("open_gacha_from_shop"));
}

TEST_F(ShopScreenTest, TheShopIsBuiltOnceAndStaysThroughSceneLoads) {
  Enter(0);
  // Kept from before the second load. shop() reads the static instance afresh, so equal addresses
  // mean the first shop is still the one in charge.
  ShopManager* first = &shop();
  game.Load("Home");
  game.world().RunFrames(5);
  EXPECT_EQ(&shop(), first) << "the shop of the second Home scene gave way";
  EXPECT_EQ(engine::FindObjectsOfType<ShopManager>().size(), 1u);
  EXPECT_EQ(shop().shopItems.size(), static_cast<size_t>(count())) << "no second set of cards";
  // The figure of the first scene went with that scene, so the surviving shop has to find the new
  // one rather than hold on to the old.
  shop().LoadReview(5);
  game.world().RunFrames(1);
  EXPECT_EQ(wornHat(), 5) << "the new scene's figure is the one dressed";
}

TEST_F(ShopScreenTest, DraggingTheListScrollsItWithoutBuyingWhatTheFingerStartedOn) {
  // Coins are plentiful on purpose: if the drag counted as a press, the purchase would succeed and
  // show in the balance and the owned list.
  Enter(100000);
  Open();
  auto& events = game.world().GetSystem<engine::EventSystem>();
  auto* list =
      shop().holder->transform()->parent()->gameObject()->GetComponent<engine::ScrollRect>();
  ASSERT_NE(list, nullptr);
  const float before = list->normalizedPosition().y;

  // The first listed card's buy button, dragged up by a finger (pointer 1).
  const engine::Vec2 start = shop()
                                 .ListedCards()
                                 .front()
                                 ->buyBtn->GetComponent<engine::RectTransform>()
                                 ->screenRect()
                                 .center();
  events.PointerDown(start, 1);
  game.world().RunFrames(1);
  // Ten moves of 30 pixels, one each frame, add up to the 300 at which the finger is lifted.
  // Smaller y is further up the screen, which carries the list towards its end and lowers its
  // normalized position.
  for (int step = 1; step <= 10; ++step) {
    events.PointerMove(start - engine::Vec2{0.0f, 30.0f * static_cast<float>(step)}, 1);
    game.world().RunFrames(1);
  }
  events.PointerUp(start - engine::Vec2{0.0f, 300.0f}, 1);
  // The position is read only after 30 more frames, so any movement that goes on after the release
  // is included.
  game.world().RunFrames(30);
  EXPECT_LT(list->normalizedPosition().y, before) << "the list moved on towards its end";
  EXPECT_EQ(GameData::instance().currency(), 100000) << "nothing was bought";
  EXPECT_EQ(ShopManager::Data::instance().unlockedItems, std::vector<int>{0});

  // The mouse wheel over the list scrolls it further.
  const float dragged = list->normalizedPosition().y;
  // Wheel takes no position, so pointer 0 must first be moved over the list for the scroll to
  // reach it.
  events.PointerMove(list->GetComponent<engine::RectTransform>()->screenRect().center(), 0);
  events.Wheel(engine::Vec2{0.0f, -3.0f});
  game.world().RunFrames(30);
  EXPECT_LT(list->normalizedPosition().y, dragged);
}

// The record is changed before Enter so that the scene loads with it. With 31 items the stored
// index is 36 and the figure wears hat 30. That hat is only displayed, not gained: the owned count
// stays at 1 and even its own card is not marked as worn.
TEST_F(ShopScreenTest, AWornItemBeyondTheCatalogueShowsTheLastHatInsteadOfFailing) {
  ShopManager::Data::instance().equiptItem = count() + 5;  // a save from a larger catalogue
  Enter(0);
  Open();
  EXPECT_EQ(wornHat(), count() - 1);
  EXPECT_EQ(shop().itemOwned->text, "1/" + std::to_string(count()));
  for (int id = 0; id < count(); ++id)
    EXPECT_FALSE(Shown(card(id).equipt.get())) << "no card is marked worn: " << id;
  EXPECT_TRUE(Shown(card(0).equipBtn.get())) << "the owned hat can be worn again";
}
