// The rarity grades that follow from a price, and the ownership record on a fresh install and
// after a damaged file.
#include <gtest/gtest.h>

#include "shop/ItemRarity.h"
#include "shop/ShopItem.h"
#include "shop/ShopManager.h"
#include "tests/support/SaveWorld.h"

TEST(ShopRarityTest, PricesGradeIntoTheFourRaritiesAtTheirBoundaries) {
  struct Case {
    int price;
    ItemRarity rarity;
  };
  // Each threshold is checked on both sides: 1000 is still Common while 1001 is Uncommon, 2000 and
  // 2001 part Uncommon from Epic, and 4999 and 5000 part Epic from Legendary.
  const Case cases[] = {
      {0, ItemRarity::Common},       {1000, ItemRarity::Common},     {1001, ItemRarity::Uncommon},
      {2000, ItemRarity::Uncommon},  {2001, ItemRarity::Epic},       {4999, ItemRarity::Epic},
      {5000, ItemRarity::Legendary}, {99999, ItemRarity::Legendary},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShopItem::GetRarity(c.price), c.rarity) << "price " << c.price;
  }
}

TEST(ShopRarityTest, EachRarityHasItsLabel) {
  EXPECT_EQ(ItemRarityName(ItemRarity::Common), "Common");
  EXPECT_EQ(ItemRarityName(ItemRarity::Uncommon), "Uncommon");
  EXPECT_EQ(ItemRarityName(ItemRarity::Epic), "Epic");
  EXPECT_EQ(ItemRarityName(ItemRarity::Legendary), "Legendary");
}

TEST(ShopOwnershipTest, AFreshInstallOwnsAndWearsItemZeroOnly) {
  testing_support::SaveWorld run;
  EXPECT_EQ(ShopManager::Data::instance().equiptItem, 0);
  EXPECT_TRUE(ShopManager::Data::IsUnlocked(0));
  // Besides ordinary items that are not owned, -1 must simply answer false, so an id outside the
  // catalogue counts as not owned.
  for (int id : {1, 2, 23, -1})
    EXPECT_FALSE(ShopManager::Data::IsUnlocked(id)) << id;
}

TEST(ShopOwnershipTest, GainedItemsStayOwnedAcrossARestart) {
  testing_support::SaveWorld run;
  ShopManager::Data::instance().unlockedItems.push_back(7);
  ShopManager::Data::instance().equiptItem = 7;
  // The quit notice has to come before the restart: until then the gained item has only been put
  // into the record in memory.
  run.world().NotifyApplicationQuit();

  run.Restart();
  EXPECT_TRUE(ShopManager::Data::IsUnlocked(7));
  EXPECT_EQ(ShopManager::Data::instance().equiptItem, 7);
  // The whole list is compared, so a load that dropped the default item 0, or added the stored
  // list to it as {0, 0, 7}, would fail.
  EXPECT_EQ(ShopManager::Data::instance().unlockedItems, (std::vector<int>{0, 7}));
}

TEST(ShopOwnershipTest, ADamagedFileGivesTheDefaultRecord) {
  testing_support::SaveWorld run;
  // The bad text is in place before the test first touches the record. What comes back must equal
  // the record of a fresh install.
  run.Write("(ShopManager+Data).ea", "not a save file at all");
  EXPECT_EQ(ShopManager::Data::instance().equiptItem, 0);
  EXPECT_EQ(ShopManager::Data::instance().unlockedItems, std::vector<int>{0});
}
