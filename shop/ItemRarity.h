#pragma once

#include <string>

/// The grade of a shop item, which follows from its price (ShopItem::GetRarity).
enum class ItemRarity { Common = 0, Uncommon = 1, Epic = 2, Legendary = 3 };

/// The label shown for a rarity: "Common", "Uncommon", "Epic" or "Legendary".
std::string ItemRarityName(ItemRarity rarity);

/// Picks, of four things kept one per rarity, the one that belongs to rarity.
template <class T>
T* ForRarity(ItemRarity rarity, T* common, T* uncommon, T* epic, T* legendary) {
  switch (rarity) {
    case ItemRarity::Common:
      return common;
    case ItemRarity::Uncommon:
      return uncommon;
    case ItemRarity::Epic:
      return epic;
    case ItemRarity::Legendary:
      return legendary;
  }
  return nullptr;
}
