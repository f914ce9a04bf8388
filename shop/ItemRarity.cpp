/*
 * Turns a rarity into its label; a value outside the four enumerators yields "Common".
 */
#include "shop/ItemRarity.h"

std::string ItemRarityName(ItemRarity rarity) {
  switch (rarity) {
    case ItemRarity::Common:
      return "Common";
    case ItemRarity::Uncommon:
      return "Uncommon";
    case ItemRarity::Epic:
      return "Epic";
    case ItemRarity::Legendary:
      return "Legendary";
  }
  return "Common";
}
