/*
 * Answers catalogue queries by item index, fetching the list from the game configuration on each
 * call. The indexed lookups use at(), so a bad index throws instead of reading past a list.
 */
#include "shop/ShopDataBase.h"

#include <cstddef>

#include "flow/GameConfig.h"

namespace {

const ShopDataBase& Catalogue() {
  return GameConfig::Require().data.shopDataBase;
}

// A negative index becomes the largest size_t, so at() rejects -1 just like an index past the end.
size_t Index(int i) {
  return i < 0 ? static_cast<size_t>(-1) : static_cast<size_t>(i);
}

}  // namespace

ItemEquipt* ShopDataBase::GetItemEquip(int i) {
  return Catalogue().itemsEquipt.at(Index(i)).get();
}

ShopDataBase::Item ShopDataBase::GetItem(int i) {
  const ShopDataBase& c = Catalogue();
  // Each list is checked on its own: a model without a cost also throws.
  return Item{c.items.at(Index(i)).get(), c.costs.at(Index(i))};
}

engine::Texture* ShopDataBase::GetTexture(int i) {
  return Catalogue().textures.at(Index(i)).get();
}

int ShopDataBase::GetItemCount() {
  return static_cast<int>(Catalogue().items.size());
}

bool ShopDataBase::IsGacha(int i) {
  return Catalogue().gachas.at(Index(i));
}

engine::Color ShopDataBase::RarityColor(ItemRarity rarity) {
  const ShopDataBase& catalogue = GameConfig::Require().data.shopDataBase;
  switch (rarity) {
    case ItemRarity::Common:
      return catalogue.common;
    case ItemRarity::Uncommon:
      return catalogue.uncommon;
    case ItemRarity::Epic:
      return catalogue.epic;
    case ItemRarity::Legendary:
      return catalogue.legendary;
  }
  return catalogue.common;
}
