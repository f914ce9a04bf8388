#pragma once

#include <string>

/// The grade of a shop item, which follows from its price (ShopItem::GetRarity).
enum class ItemRarity { Common = 0, Uncommon = 1, Epic = 2, Legendary = 3 };

/// The label shown for a rarity: "Common", "Uncommon", "Epic" or "Legendary".
std::string ItemRarityName(ItemRarity rarity);
