#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ManagerSingleton.h"
#include "foundation/Serializable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

class Character;
class Player;
class ShopItem;
class ShopPairRender;

/// The hat shop: the one screen that lists every catalogue item as a card with a live
/// thumbnail, and the owner of the ownership record. It lives for the whole run (the first one
/// created survives every scene load), builds its cards and thumbnail studios once, before its
/// first frame, and is then only shown and hidden. The home screen opens it; closing it puts the
/// worn hat back on the player's figure.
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

  /// Real seconds between creating two thumbnail studios.
  float loadDelayPerItem = 0.1f;
  /// Parent of all thumbnail studios; shown while the shop is usable.
  engine::Ref<engine::Transform> root;
  /// Lower and upper edge of the band of the card list whose cards render their thumbnails.
  engine::Ref<engine::RectTransform> min;
  engine::Ref<engine::RectTransform> max;
  /// The player's figure in the current scene, looked up when needed.
  engine::Ref<Player> player;
  /// Owned items and all items, "3/24".
  engine::Ref<engine::Label> itemOwned;
  /// The coin balance shown in the shop's header.
  engine::Ref<engine::Label> coins;
  /// On: only owned cards are listed.
  engine::Ref<engine::Toggle> sort;
  /// The shop's panel.
  engine::Ref<engine::GameObject> shopPanel;
  /// Card template.
  engine::Ref<ShopItem> shopItem;
  /// Thumbnail studio template.
  engine::Ref<ShopPairRender> shopPairRender;
  /// Parent of the cards: the content of the scrolling list.
  engine::Ref<engine::RectTransform> holder;
  engine::Ref<engine::Button> closeShop;
  /// The cards in catalogue order (index = item index).
  std::vector<engine::Ref<ShopItem>> shopItems;
  /// The studios in catalogue order.
  std::vector<engine::Ref<ShopPairRender>> shopPairs;
  /// The shop panel is open.
  bool isOpenning = false;

  /// Opens the gacha screen from a gacha-only card. The gacha sets it when it exists; while it
  /// is empty a gacha-only card only shows that the item comes from the gacha.
  static inline std::function<void()> openGacha;

  template <class V>
  void Reflect(V& v) {
    v("loadDelayPerItem", loadDelayPerItem);
    v("root", root);
    v("min", min);
    v("max", max);
    v("itemOwned", itemOwned);
    v("coins", coins);
    v("sort", sort);
    v("shopPanel", shopPanel);
    v("shopItem", shopItem);
    v("shopPairRender", shopPairRender);
    v("holder", holder);
    v("closeShop", closeShop);
  }

  /// Shows the studios and the panel (the home screen's shop button).
  void OpenShop();
  /// Hides the studios and the panel, puts the worn hat back on; "close_shop", light tap.
  void CloseShop();
  /// Shows the studios' parent only (back on the home screen after a level).
  void Show();
  /// Hides the studios' parent only (leaving the home screen for a match).
  void Hide();
  /// Appends id to the owned items, then wears it.
  void BuyItem(int id);
  /// Wears owned item id and refreshes the cards and the figure.
  void Equip(int id);
  /// Refreshes every card, the owned count and the coins, and puts the worn hat on the scene's
  /// player figure if there is one.
  void UpdateItemsState();
  /// Puts hat id on the player's figure without wearing it.
  void LoadReview(int id);
  /// The coin balance changed to cur.
  void RefreshUI(int cur);
  /// value on: only owned cards are listed; off: all of them, in the order the shop was built.
  void OnSortChange(bool value);
  /// The thumbnail picture of item id.
  engine::Texture* GetItemRender(int id);
  /// The cards the list shows now, top to bottom (the order is fixed when the shop is built).
  std::vector<ShopItem*> ListedCards() const;

  void OnEnable() override;
  void OnDisable() override;
  /// Starts building the shop (the first instance only).
  void Start() override;

 private:
  engine::Routine Build();
  void CreateCards();
  void OrderCards();
  /// The model of the scene's player figure; null without a figure or a model.
  Character* PlayerModel();
  /// The catalogue index of the worn model to put on the figure.
  int WornHatModel();
  int currencyHandler_ = 0;
};
