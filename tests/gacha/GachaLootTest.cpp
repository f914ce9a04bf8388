// The loot chest of a final victory on the practice level's real result screen: a first place
// with two hats left to win gets one of them, sees it two seconds after the chest starts
// opening and claims it into the final panel; with every hat owned the final panel shows at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "gacha/GachaLoot.h"
#include "gacha/GachaManager.h"
#include "gacha/LootBoxController.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/services/AnalyticsClient.h"
#include "rules/RuleManager.h"
#include "shop/ShopDataBase.h"
#include "shop/ShopManager.h"
#include "tests/support/GameWorld.h"

namespace {

// A null pointer counts as not shown, so a missing reference fails an EXPECT_TRUE without a crash,
// but it satisfies an EXPECT_FALSE.
bool Shown(const engine::Component* c) {
  return c && c->gameObject()->activeInHierarchy();
}
bool Shown(const engine::GameObject* o) {
  return o && o->activeInHierarchy();
}

class GachaLootTest : public ::testing::Test {
 protected:
  GachaLootTest() {
    game.AddText("FindMatch", R"({"objects": [{"name": "Matching"}]})");
    game.AddText("Home", R"({"objects": [{"name": "HomeScreen"}]})");
  }
  // Fetches rules and loot again on each call, because every call loads the level anew. Events are
  // cleared last, so Sent and UnlockEvents answer only for what happens after the entry.
  void Enter() {
    game.Load("Practice");
    rules = RuleManager::instance.get();
    loot = rules->gameObject()->GetComponentInChildren<GachaLoot>(true);
    game.RunSeconds(0.2);
    engine::AnalyticsClient::Get().ClearEvents();
  }
  // Rebuilds the owned list from the whole catalogue in ascending id order, leaving out the
  // missing ids; an empty argument means every hat is owned.
  void OwnAllBut(const std::vector<int>& missing) {
    std::vector<int>& owned = ShopManager::Data::instance().unlockedItems;
    owned.clear();
    for (int id = 0; id < ShopDataBase::GetItemCount(); ++id) {
      if (std::find(missing.begin(), missing.end(), id) == missing.end()) owned.push_back(id);
    }
  }
  bool Sent(const std::string& event) {
    for (const auto& e : engine::AnalyticsClient::Get().events()) {
      if (e.eventId == event) return true;
    }
    return false;
  }
  // rfind with position 0 matches only at the start of the id, so this counts unlock events of
  // every item, whatever follows the prefix.
  int UnlockEvents() {
    int n = 0;
    for (const auto& e : engine::AnalyticsClient::Get().events()) {
      if (e.eventId.rfind("gacha_unlock_", 0) == 0) ++n;
    }
    return n;
  }

  testing_support::GameWorld game;
  // Both pointers are null until Enter sets them.
  RuleManager* rules = nullptr;
  GachaLoot* loot = nullptr;
};

}  // namespace

TEST_F(GachaLootTest, AFirstPlaceWithTwoHatsLeftWinsOneSeesItAfterTheChestAndClaimsIt) {
  // Gathers the prizes of all eight rounds. Two equally likely hats would give the same one eight
  // times in 1 of 128 cases; the fixed seeds make the outcome repeatable.
  std::set<int> won;
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    // Undoes the previous round's win, which would otherwise leave a single hat to draw.
    OwnAllBut({3, 11});
    Enter();
    ASSERT_NE(loot, nullptr) << "the result screen carries the loot chest";
    rules->ShowGachaLoot();
    EXPECT_FALSE(Shown(rules->finalWinPanel.get())) << "the chest comes first";
    EXPECT_TRUE(Shown(loot->lootPanel.get()));
    game.RunSeconds(0.55);
    const int prize = loot->id;
    ASSERT_TRUE(prize == 3 || prize == 11) << prize;
    won.insert(prize);
    EXPECT_TRUE(ShopManager::Data::IsUnlocked(prize)) << "owned before the effect shows";
    EXPECT_FALSE(ShopManager::Data::IsUnlocked(prize == 3 ? 11 : 3)) << "one prize only";
    EXPECT_TRUE(Sent("gacha_unlock_" + std::to_string(prize) + "_success"));
    EXPECT_TRUE(Shown(loot->Chest(ItemRarityOf(prize))));

    // The chest effect starts about 0.5 s after ShowGachaLoot: 0.55 + 1.85 = 2.4 s is 1.9 s into
    // it, and the next 0.2 s brings it to 2.1 s, past the two-second mark.
    game.RunSeconds(1.85);
    EXPECT_FALSE(Shown(loot->result.get())) << "1.9 s into the chest effect";
    game.RunSeconds(0.2);
    ASSERT_TRUE(Shown(loot->claimBtn.get())) << "2.1 s into the chest effect";

    loot->claimBtn->Press();
    EXPECT_TRUE(Shown(rules->finalWinPanel.get())) << "claiming leads to the final panel";
    EXPECT_FALSE(Shown(loot->lootPanel.get()));
    EXPECT_TRUE(Sent("close_gacha"));
  }
  EXPECT_EQ(won, (std::set<int>{3, 11})) << "either hat can come out";
}

TEST_F(GachaLootTest, WithEveryHatOwnedTheChestClosesAtOnceAndTheFinalPanelShows) {
  OwnAllBut({});
  Enter();
  rules->ShowGachaLoot();
  game.RunSeconds(0.6);
  EXPECT_TRUE(Shown(rules->finalWinPanel.get())) << "never left before an empty chest";
  EXPECT_FALSE(Shown(loot->lootPanel.get()));
  EXPECT_FALSE(Shown(loot->result.get()));
  EXPECT_EQ(UnlockEvents(), 0);
  // An equal size shows that no duplicate was added to the full list.
  EXPECT_EQ(ShopManager::Data::instance().unlockedItems.size(),
            static_cast<size_t>(ShopDataBase::GetItemCount()));
}
