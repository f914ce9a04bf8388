#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"
#include "shop/ItemEquipt.h"
#include "shop/ItemRarity.h"

/// The shop catalogue, held by the game configuration. An item is its index in these parallel
/// lists: entry i of each list describes item i.
struct ShopDataBase {
  /// Colours of the rarity labels "Common", "Uncommon", "Epic" and "Legendary".
  engine::Color common;
  engine::Color uncommon;
  engine::Color epic;
  engine::Color legendary;
  /// Display model of each item (shop thumbnails, gacha and loot-chest previews).
  std::vector<engine::Ref<ItemEquipt>> items;
  /// Model mounted on a character's hat mount when the item is worn.
  std::vector<engine::Ref<ItemEquipt>> itemsEquipt;
  /// Price of each item in coins.
  std::vector<int> costs;
  /// One off-screen picture per item, into which the shop renders its thumbnail.
  std::vector<engine::Ref<engine::Texture>> textures;
  /// True: the item cannot be bought, only won from the gacha.
  std::vector<bool> gachas;

  template <class V>
  void Reflect(V& v) {
    v("common", common);
    v("uncommon", uncommon);
    v("epic", epic);
    v("legendary", legendary);
    v("items", items);
    v("itemsEquipt", itemsEquipt);
    v("costs", costs);
    v("textures", textures);
    v("gachas", gachas);
  }

  /// A catalogue item: its display template and its price in coins.
  struct Item {
    ItemEquipt* item = nullptr;
    int cost = 0;
  };

  // Each of these reads the configuration's catalogue. An index outside the lists is the
  // caller's fault and throws std::out_of_range.

  /// The worn model of item i.
  static ItemEquipt* GetItemEquip(int i);
  /// The display model and the price of item i.
  static Item GetItem(int i);
  /// The thumbnail picture of item i.
  static engine::Texture* GetTexture(int i);
  /// The number of catalogue items.
  static int GetItemCount();
  /// Whether item i can only be won from the gacha.
  static bool IsGacha(int i);
  /// The colour of a rarity's label, card and chest effect in the configuration's catalogue.
  static engine::Color RarityColor(ItemRarity rarity);
};
