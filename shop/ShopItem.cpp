/*
 * Runs one shop card. Load takes price and rarity from the catalogue, UpdateItem derives the
 * controls from ownership and balance, and taps go on to ShopManager, UIHome or the gacha
 * callback. After SetRender hands over a preview object, Update switches it on and off as the card
 * enters and leaves the visible band. Load comes before UpdateItem, which reads the id and price
 * it sets.
 */
#include "shop/ShopItem.h"

#include <string>

#include "ads/GameEvents.h"
#include "flow/GameConfig.h"
#include "flow/GameData.h"
#include "flow/UIHome.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/services/Haptics.h"
#include "shop/ShopDataBase.h"
#include "shop/ShopManager.h"

HR_REGISTER_COMPONENT(ShopItem, "ShopItem")

namespace {

/// The rarity colour washed towards white: the card's background.
engine::Color CardTint(engine::Color c) {
  // Keeps 28% of each channel's distance from white: 0 becomes 0.72, 0.5 becomes 0.86 and 1 stays
  // 1.
  const float keep = 0.28f;
  return engine::Color{1.0f - (1.0f - c.r) * keep, 1.0f - (1.0f - c.g) * keep,
                       1.0f - (1.0f - c.b) * keep, 1.0f};
}

}  // namespace

ItemRarity ShopItem::GetRarity(int price) {
  // The bounds are inclusive: 1000 is Common, 1001 and 2000 Uncommon, 4999 Epic, 5000 Legendary.
  if (price <= 1000) return ItemRarity::Common;
  if (price <= 2000) return ItemRarity::Uncommon;
  if (price <= 4999) return ItemRarity::Epic;
  return ItemRarity::Legendary;
}

void ShopItem::Start() {
  if (buyBtn) buyBtn->onClick.AddListener([this] { Buy(); });
  if (equipBtn) equipBtn->onClick.AddListener([this] { Equip(); });
  if (gachaBtn) gachaBtn->onClick.AddListener([this] { OpenGacha(); });
  if (render) {
    if (auto* button = render->GetComponent<engine::Button>()) {
      button->onClick.AddListener([this] { Review(); });
    }
  }
  rect = GetComponent<engine::RectTransform>();
}

void ShopItem::Load(int n) {
  id = n;
  price_ = ShopDataBase::GetItem(id).cost;
  rarity = GetRarity(price_);
  isGacha = ShopDataBase::IsGacha(id);
  gameObject()->set_name("Item" + std::to_string(id));
  const engine::Color color = ShopDataBase::RarityColor(rarity);
  if (rarityText) {
    rarityText->text = ItemRarityName(rarity);
    rarityText->color = color;
  }
  if (background) background->color = CardTint(color);
  UpdateItem();
}

void ShopItem::UpdateItem() {
  const ShopManager::Data& record = ShopManager::Data::instance();
  const bool owned = ShopManager::Data::IsUnlocked(id);
  // An item that is not owned does not count as worn, even if the record names it.
  const bool worn = owned && record.equiptItem == id;
  isUnlocked = owned;

  const bool affordable = GameData::instance().currency() >= price_;
  engine::SetShown(notEnough.get(), !affordable);
  engine::SetShown(enough.get(), affordable);
  const std::string cost = std::to_string(price_);
  if (itemCost) itemCost->text = cost;
  if (gachaCost) gachaCost->text = cost;

  // These four conditions exclude each other, so a card offers equip, buy or gacha, or shows the
  // worn mark.
  engine::SetShown(equipBtn.get(), owned && !worn);
  engine::SetShown(buyBtn.get(), !owned && !isGacha);
  engine::SetShown(gachaBtn.get(), !owned && isGacha);
  if (equipt) equipt->SetActive(worn);
}

void ShopItem::Sort(bool showUnlocked) {
  // Reads the ownership cached by the last UpdateItem, so the card must be refreshed before
  // sorting.
  gameObject()->SetActive(isUnlocked || !showUnlocked);
}

void ShopItem::SetRender(engine::GameObject* studio) {
  renderObject = studio;
  loaded = true;
  // The flag and the object's active state change together; the preview starts off and waits for
  // Update to find the card in view.
  rendering = false;
  studio->SetActive(false);
  if (loading) loading->SetActive(false);
}

void ShopItem::Buy() {
  GameData& data = GameData::instance();
  // The buy button stays visible when coins are short, so the balance is tested at the tap; a
  // shortfall leads to the currency shop.
  if (data.currency() < price_) {
    GameEvents::Send(ItemEvent::BuyItemFailed, id);
    if (ShopManager* shop = ShopManager::instance.get()) shop->CloseShop();
    if (UIHome* home = UIHome::instance.get()) {
      home->ShowCurrencyShop();
      home->PingCurrency();
    }
    return;
  }
  data.set_currency(data.currency() - price_);
  if (ShopManager* shop = ShopManager::instance.get()) shop->BuyItem(id);
  GameEvents::Send(ItemEvent::BuyItemSuccess, id);
  engine::Haptics::SuccessPulse();
}

void ShopItem::Equip() {
  if (!ShopManager::Data::IsUnlocked(id)) return;
  if (ShopManager* shop = ShopManager::instance.get()) shop->Equip(id);
  GameEvents::Send(ItemEvent::EquipItem, id);
  engine::Haptics::LightTap();
}

void ShopItem::Review() {
  if (ShopManager* shop = ShopManager::instance.get()) shop->LoadReview(id);
  engine::Haptics::LightTap();
  GameEvents::Send(ItemEvent::ReviewItem, id);
}

void ShopItem::OpenGacha() {
  if (!ShopManager::openGacha) return;
  GameEvents::Send(DesignEvent::OpenGachaFromShop);
  ShopManager::openGacha();
}

void ShopItem::Update() {
  if (!loaded) return;
  const bool visible = InVisibleBand();
  if (rendering && !visible) StopRendering();
  const ShopManager* shop = ShopManager::instance.get();
  // Opening the shop is a condition for starting only; a running preview stops on leaving the band
  // or on disable.
  if (!rendering && visible && shop && shop->isOpenning) StartRendering();
}

void ShopItem::OnDisable() {
  // Switches the preview off along with the card; loaded stays true, so Update can start it again
  // later.
  if (rendering) StopRendering();
}

bool ShopItem::InVisibleBand() const {
  const ShopManager* shop = ShopManager::instance.get();
  // Without a finished layout or both band markers there is nothing to compare, so the card counts
  // as out of view.
  if (!rect || !rect->laidOut() || !shop || !shop->min || !shop->max) return false;
  const float height = rect->worldPosition().y;
  return height > shop->min->worldPosition().y && height < shop->max->worldPosition().y;
}

void ShopItem::StartRendering() {
  rendering = true;
  if (renderObject) renderObject->SetActive(true);
}

void ShopItem::StopRendering() {
  rendering = false;
  if (renderObject) renderObject->SetActive(false);
}
