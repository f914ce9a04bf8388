#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/ManagerSingleton.h"
#include "foundation/Serializable.h"

/// The persistent shop manager, owner of the ownership record. The shop screen it shows comes
/// with the shop itself.
class ShopManager : public Tavi::ManagerSingleton<ShopManager> {
  HR_COMPONENT(ShopManager)

  /// Which catalogue items the player owns and which one they wear.
  class Data : public Tavi::Serializable<Data> {
   public:
    static constexpr std::string_view fullTypeName = "ShopManager+Data";

    /// Catalogue index of the worn item (-1 would mean no hat; the shop never stores it).
    int equiptItem = 0;
    /// Catalogue indices of the owned items, in the order they were gained.
    std::vector<int> unlockedItems{0};

    /// Whether the player owns item id (opens the record on first use).
    static bool IsUnlocked(int id);

    /// Why this record would break the game (a value outside what the configuration holds),
    /// or "": such a file is damaged.
    std::string Problem() const;

    template <class V>
    void Reflect(V& v) {
      v("equiptItem", equiptItem);
      v("unlockedItems", unlockedItems);
    }
  };
};
