#pragma once

#include "shop/ItemRarity.h"

/// One entry of the shop screen. The screen itself comes with the shop; the rarity rule lives
/// here because every screen that shows an item grades it the same way.
class ShopItem {
 public:
  /// The rarity of an item priced price coins: up to 1000 Common, up to 2000 Uncommon, up to
  /// 4999 Epic, 5000 and more Legendary.
  static ItemRarity GetRarity(int price);
};
