#include "shop/ShopItem.h"

ItemRarity ShopItem::GetRarity(int price) {
  if (price <= 1000) return ItemRarity::Common;
  if (price <= 2000) return ItemRarity::Uncommon;
  if (price <= 4999) return ItemRarity::Epic;
  return ItemRarity::Legendary;
}
