/*
 * Builds the shop's cards and thumbnail studios from the catalogue and keeps them in step with the
 * ownership record and the coin balance. Start runs the Build routine, which creates and orders
 * the cards, then adds the studios with a pause after each. Purchases, equips, balance changes and
 * closing the shop all end in UpdateItemsState, which redraws cards, labels and the figure's hat
 * from Data and GameData. An index into shopItems is an item id; the order on screen exists only
 * as the sibling order under holder.
 */
#include "shop/ShopManager.h"

#include <algorithm>
#include <string>

#include "actors/Character.h"
#include "actors/Player.h"
#include "ads/GameEvents.h"
#include "flow/GameConfig.h"
#include "flow/GameData.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/services/Haptics.h"
#include "platform/ui/UiActions.h"
#include "shop/ShopDataBase.h"
#include "shop/ShopItem.h"
#include "shop/ShopPairRender.h"

HR_REGISTER_COMPONENT(ShopManager, "ShopManager")

bool ShopManager::Data::IsUnlocked(int id) {
  const std::vector<int>& owned = instance().unlockedItems;
  return std::find(owned.begin(), owned.end(), id) != owned.end();
}

void ShopManager::OnEnable() {
  currencyHandler_ = GameData::onCurrencyChanged.Add([this](int cur) { RefreshUI(cur); });
}

void ShopManager::OnDisable() {
  GameData::onCurrencyChanged.Remove(currencyHandler_);
}

void ShopManager::Start() {
  // A copy brought along by a later scene is on its way out: the first shop stays the only one.
  if (instance.get() != this) return;
  StartRoutine(Build());
}

engine::Routine ShopManager::Build() {
  if (sort) sort->onValueChanged.AddListener([this](bool value) { OnSortChange(value); });
  CreateCards();
  // The comparison reads each card's ownership, gacha and rarity fields, so the cards must be
  // created and loaded before this call.
  OrderCards();
  player = engine::FindObjectOfType<Player>();
  if (closeShop) closeShop->onClick.AddListener([this] { CloseShop(); });

  co_await engine::WaitSeconds{0.1};
  UpdateItemsState();

  const int count = ShopDataBase::GetItemCount();
  // Studios find their card by index, so none are built unless there is exactly one card per
  // catalogue item; without a card template the list is empty and the routine ends here.
  if (!shopPairRender || static_cast<int>(shopItems.size()) != count) co_return;
  for (int i = 0; i < count; ++i) {
    // Studios stand 500 units apart along x: item 0 at 100, item 3 at 1600. The gap keeps each hat
    // away from the neighbouring studio's camera.
    const engine::Vec3 place{100.0f + 500.0f * static_cast<float>(i), 100.0f, 100.0f};
    ShopPairRender* studio = engine::Instantiate(*shopPairRender, place, engine::Quat{1, 0, 0, 0});
    studio->LoadItem(i, ShopDataBase::GetTexture(i), shopItems[static_cast<size_t>(i)].get());
    if (root) studio->transform()->SetParent(root.get(), true);
    shopPairs.emplace_back(studio);
    // The pause spreads the cost of the studios: at the default 0.1 s, 24 items take at least 2.4
    // s, and later cards wait longest for their thumbnail.
    co_await engine::WaitRealSeconds{loadDelayPerItem};
  }
}

void ShopManager::CreateCards() {
  if (!shopItem) return;
  const int count = ShopDataBase::GetItemCount();
  for (int id = 0; id < count; ++id) {
    ShopItem* card = engine::Instantiate(*shopItem, holder ? holder->transform() : nullptr);
    card->Load(id);
    shopItems.emplace_back(card);
  }
}

void ShopManager::OrderCards() {
  std::vector<ShopItem*> order;
  for (const engine::Ref<ShopItem>& card : shopItems) {
    if (card) order.push_back(card.get());
  }
  // Not owned first, buyable before gacha-only, then Common to Legendary; ties keep catalogue
  // order. The order stays as built: a purchase later in the run does not reshuffle the list.
  std::stable_sort(order.begin(), order.end(), [](const ShopItem* a, const ShopItem* b) {
    // The first difference decides, so an unowned gacha-only Legendary still comes before an owned
    // Common.
    if (a->isUnlocked != b->isUnlocked) return !a->isUnlocked;
    if (a->isGacha != b->isGacha) return !a->isGacha;
    return a->rarity < b->rarity;
  });
  for (size_t i = 0; i < order.size(); ++i) {
    engine::Transform* t = order[i]->transform();
    if (holder) t->SetParent(holder->transform(), false);
    t->SetSiblingIndex(static_cast<int>(i));
    t->set_localScale(engine::Vec3{1.0f});
  }
}

std::vector<ShopItem*> ShopManager::ListedCards() const {
  std::vector<ShopItem*> listed;
  if (!holder) return listed;
  // Walks holder's children instead of shopItems because only the sibling order matches the
  // screen. activeSelf ignores hidden parents, so the answer is the same while the shop is closed.
  for (engine::Transform* child : holder->transform()->children()) {
    ShopItem* card = child->gameObject()->GetComponent<ShopItem>();
    if (card && child->gameObject()->activeSelf()) listed.push_back(card);
  }
  return listed;
}

void ShopManager::OpenShop() {
  player = engine::FindObjectOfType<Player>();
  engine::SetShown(root.get(), true);
  isOpenning = true;
  if (shopPanel) shopPanel->SetActive(true);
}

void ShopManager::CloseShop() {
  engine::SetShown(root.get(), false);
  isOpenning = false;
  if (shopPanel) shopPanel->SetActive(false);
  // LoadReview never touches Data, so this refresh, which reads equiptItem, is what takes a
  // tried-on hat off again.
  UpdateItemsState();
  GameEvents::Send(DesignEvent::CloseShop);
  engine::Haptics::LightTap();
}

void ShopManager::Show() {
  engine::SetShown(root.get(), true);
}

void ShopManager::Hide() {
  engine::SetShown(root.get(), false);
}

void ShopManager::BuyItem(int id) {
  // The id must be recorded before Equip, whose refresh recounts the owned items and updates the
  // cards.
  Data::instance().unlockedItems.push_back(id);
  Equip(id);
}

void ShopManager::Equip(int id) {
  Data::instance().equiptItem = id;
  UpdateItemsState();
}

void ShopManager::UpdateItemsState() {
  for (const engine::Ref<ShopItem>& card : shopItems) {
    if (card) card->UpdateItem();
  }
  const int count = ShopDataBase::GetItemCount();
  int owned = 0;
  // Counts catalogue ids, not list entries, so duplicates and ids beyond the catalogue add
  // nothing: {0, 3, 3, 99} with 24 items shows "2/24".
  for (int id = 0; id < count; ++id) {
    if (Data::IsUnlocked(id)) ++owned;
  }
  if (itemOwned) itemOwned->text = std::to_string(owned) + "/" + std::to_string(count);
  if (coins) coins->text = std::to_string(GameData::instance().currency());
  if (Character* model = PlayerModel()) model->LoadHat(WornHatModel());
}

int ShopManager::WornHatModel() {
  // A worn item beyond the catalogue's worn models (a save from a larger catalogue) shows the
  // last one, as the other screens that dress the figure do, rather than failing the screen.
  const int last = static_cast<int>(GameConfig::Require().data.shopDataBase.itemsEquipt.size()) - 1;
  // With 31 worn models last is 30, so 40 becomes 30 and -7 becomes -1, the id for no hat. An
  // empty list makes last -1, which still leaves a valid range.
  return std::clamp(Data::instance().equiptItem, -1, last);
}

void ShopManager::LoadReview(int id) {
  if (Character* model = PlayerModel()) model->LoadHat(id);
}

void ShopManager::RefreshUI(int) {
  UpdateItemsState();
}

void ShopManager::OnSortChange(bool value) {
  for (const engine::Ref<ShopItem>& card : shopItems) {
    if (card) card->Sort(value);
  }
}

engine::Texture* ShopManager::GetItemRender(int id) {
  return ShopDataBase::GetTexture(id);
}

Character* ShopManager::PlayerModel() {
  // Looked up on every call because the shop outlives scenes, and a figure found earlier may
  // belong to one already unloaded.
  player = engine::FindObjectOfType<Player>();
  if (!player) return nullptr;
  if (Character* model = player->loadedCharacter()) return model;
  return player->gameObject()->GetComponentInChildren<Character>();
}

namespace {

// Buttons of other screens reach the one shop from scene data, whatever object they name.
const bool kActions = [] {
  // Registered during static initialisation, before any shop exists, so the instance is looked up
  // when the action fires and a missing shop makes it do nothing.
  engine::UiActions::Add("ShopManager.OpenShop", [](engine::GameObject*, const std::string&) {
    if (ShopManager* shop = ShopManager::instance.get()) shop->OpenShop();
  });
  engine::UiActions::Add("ShopManager.CloseShop", [](engine::GameObject*, const std::string&) {
    if (ShopManager* shop = ShopManager::instance.get()) shop->CloseShop();
  });
  return true;
}();

}  // namespace

std::string ShopManager::Data::Problem() const {
  // Stricter than WornHatModel, which lets -1 through: with 31 models only 0 to 30 pass here.
  const int items = static_cast<int>(GameConfig::Require().data.shopDataBase.itemsEquipt.size());
  if (equiptItem >= 0 && equiptItem < items) return "";
  return "/equiptItem: expected a catalogue index from 0 to " + std::to_string(items - 1) +
         ", found " + std::to_string(equiptItem);
}
