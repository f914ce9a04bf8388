#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "shop/ItemRarity.h"

/// One card of the shop: the hat's live thumbnail (tap it to try the hat on), its price, its
/// rarity in the rarity's colour, the one action that applies (buy, equip or the gacha) and the
/// mark on the worn hat. Its thumbnail studio renders only while the card lies in the visible
/// band of the list and the shop is open.
class ShopItem : public engine::Component {
  HR_COMPONENT(ShopItem)

  /// The thumbnail; its button tries the hat on.
  engine::Ref<engine::RawImage> render;
  engine::Ref<engine::Button> buyBtn;
  engine::Ref<engine::Button> equipBtn;
  engine::Ref<engine::Button> gachaBtn;
  /// Buy button faces: the player can / cannot afford the item.
  engine::Ref<engine::Image> enough;
  engine::Ref<engine::Image> notEnough;
  /// Mark shown on the worn item.
  engine::Ref<engine::GameObject> equipt;
  /// Shown until the thumbnail studio exists.
  engine::Ref<engine::GameObject> loading;
  /// The price, on the buy button.
  engine::Ref<engine::Label> itemCost;
  /// The price, on the gacha button of a gacha-only item.
  engine::Ref<engine::Label> gachaCost;
  engine::Ref<engine::Label> rarityText;
  /// The card's background, tinted after the rarity.
  engine::Ref<engine::Image> background;

  /// This card's thumbnail studio.
  engine::Ref<engine::GameObject> renderObject;
  /// The card's own rectangle.
  engine::Ref<engine::RectTransform> rect;
  /// A studio has been attached.
  bool loaded = false;
  /// The item can only be won from the gacha.
  bool isGacha = false;
  /// The player owns the item.
  bool isUnlocked = false;
  ItemRarity rarity = ItemRarity::Common;
  /// The studio is currently active.
  bool rendering = false;
  /// The item's catalogue index.
  int id = 0;

  template <class V>
  void Reflect(V& v) {
    v("render", render);
    v("buyBtn", buyBtn);
    v("equipBtn", equipBtn);
    v("gachaBtn", gachaBtn);
    v("enough", enough);
    v("notEnough", notEnough);
    v("equipt", equipt);
    v("loading", loading);
    v("itemCost", itemCost);
    v("gachaCost", gachaCost);
    v("rarityText", rarityText);
    v("background", background);
  }

  /// The rarity of an item priced price coins: up to 1000 Common, up to 2000 Uncommon, up to
  /// 4999 Epic, 5000 and more Legendary.
  static ItemRarity GetRarity(int price);

  /// Shows catalogue item n: rarity label in its colour, price, background, action.
  void Load(int n);
  /// Refreshes ownership, the buy face (affordable or not) and which action shows.
  void UpdateItem();
  /// Lists the card when the item is owned or showUnlocked is off.
  void Sort(bool showUnlocked);
  /// Takes studio as this card's thumbnail studio, hidden until the card comes into view.
  void SetRender(engine::GameObject* studio);

  /// Buy button: buys with enough coins; otherwise "buy_item_N_failed", the shop closes and the
  /// home screen's coin panel opens. Raises onCurrencyChanged on success.
  void Buy();
  /// Equip button: wears the item if it is owned.
  void Equip();
  /// Thumbnail tapped: tries the hat on the player's figure until the shop closes.
  void Review();
  /// Gacha button: opens the gacha once it exists; until then the face says "gacha only".
  void OpenGacha();

  /// Binds the buttons.
  void Start() override;
  /// Starts or stops the studio as the card enters or leaves the visible band.
  void Update() override;
  /// A hidden card (the shop closed, or sorted out) stops its studio.
  void OnDisable() override;

  /// The price of the item in coins.
  int price() const { return price_; }

 private:
  bool InVisibleBand() const;
  void StartRendering();
  void StopRendering();
  int price_ = 0;
};
