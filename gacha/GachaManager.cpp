/*
 * Runs the home screen's gacha panel. Start grants the daily free spin and binds the buttons; Open
 * shows the stage; Spin takes the payment, draws an unowned hat, records it and starts the chest
 * effect, and a scheduled ShowResult brings up the prize and the buttons again. The free flag, its
 * time stamp and the balance live in GameData, the owned hats in the shop's record, and the panels
 * are refreshed from those after each change.
 */
#include "gacha/GachaManager.h"

#include <string>

#include "ads/GameEvents.h"
#include "flow/GameConfig.h"
#include "flow/GameData.h"
#include "flow/UIHome.h"
#include "foundation/DateTime.h"
#include "foundation/Delegate.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/services/Haptics.h"
#include "platform/ui/UiActions.h"
#include "shop/ShopDataBase.h"
#include "shop/ShopItem.h"
#include "shop/ShopManager.h"

HR_REGISTER_COMPONENT(GachaManager, "GachaManager")

namespace {

// Scene data may bind controls to the gacha's operations by name.
const bool kActions = [] {
  // The lambda runs once during static initialization; the constant exists only to make that
  // happen.
  engine::UiActions::AddComponentAction<GachaManager>(
      "GachaManager.Open", [](GachaManager& g, const std::string&) { g.Open(); });
  engine::UiActions::AddComponentAction<GachaManager>(
      "GachaManager.Close", [](GachaManager& g, const std::string&) { g.Close(); });
  engine::UiActions::AddComponentAction<GachaManager>(
      "GachaManager.Spin", [](GachaManager& g, const std::string&) { g.Spin(); });
  return true;
}();

void Design(DesignEvent event) {
  GameEvents::Send(event);
}

}  // namespace

// Rarity is not looked up by itself but worked out from the catalogue cost, so changing an item's
// cost can change its rarity.
ItemRarity ItemRarityOf(int id) {
  return ShopItem::GetRarity(ShopDataBase::GetItem(id).cost);
}

void ShowRarityLabel(engine::Label* label, ItemRarity rarity) {
  if (!label) return;
  label->text = ItemRarityName(rarity);
  label->color = ShopDataBase::RarityColor(rarity);
}

void GachaManager::Awake() {
  Singleton::Awake();
  engine::Ref<GachaManager> self(this);
  // The hook is shared by the whole shop and may outlive this object, so it holds a Ref and checks
  // it before opening.
  ShopManager::openGacha = [self] {
    if (self) self->Open();
  };
}

// Should a newer gacha already have taken over instance, the hook is that one's and must stay.
void GachaManager::OnDestroy() {
  // The shop outlives the home scene: its gacha-only cards lose their way in with this gacha.
  if (instance.get() == this || !instance) ShopManager::openGacha = nullptr;
}

void GachaManager::Start() {
  // Has to come first: it may grant the free spin that the badge then shows.
  LoadConfig();
  UpdateFreeGacha();
}

void GachaManager::LoadConfig() {
  GameData& data = GameData::instance();
  // A stamp of zero days counts as never set, so a new player starts with a free spin.
  if (data.lastFreeGacha.TotalDays() == 0) {
    engine::Log::Info("get new free gacha!");
    data.isFreeGacha = true;
    StampGachaTime();
  }
  // The flag is only raised here and lowered by Spin: an unused free spin carries over to later
  // days, but several do not add up.
  if (data.lastFreeGacha.IsTheDayPassed()) {
    engine::Log::Info("the day is over!");
    data.isFreeGacha = true;
    StampGachaTime();
  }
  engine::SetShown(renderCamera.get(), false);
  engine::SetShown(shopPairRender.get(), false);
  if (costDisplay) costDisplay->text = std::to_string(cost);
  RegisterButtons();
  if (spinResult && shopPairRender) spinResult->texture = shopPairRender->renderResult();
  HideChests();
}

// Adds listeners without removing old ones, so it must run only once per object; a second run
// would make one click act twice.
void GachaManager::RegisterButtons() {
  engine::Ref<GachaManager> self(this);
  auto on = [self](const engine::Ref<engine::Button>& button, void (GachaManager::*action)()) {
    if (!button) return;
    button->onClick.AddListener([self, action] {
      if (self) (self.get()->*action)();
    });
  };
  on(spin, &GachaManager::Spin);
  on(open, &GachaManager::Open);
  on(close, &GachaManager::Close);
  on(closeResult, &GachaManager::CloseResult);
  on(equiptResult, &GachaManager::EquipResult);
}

// Called both when a free spin is granted and when it is used, so the wait for the next one counts
// from the later of the two.
void GachaManager::StampGachaTime() {
  GameData::instance().lastFreeGacha = Tavi::DateTime::Now();
}

void GachaManager::UpdateFreeGacha() {
  engine::SetShown(freeGacha.get(), GameData::instance().isFreeGacha);
}

void GachaManager::UpdateSpinState() {
  const GameData& data = GameData::instance();
  engine::SetShown(free.get(), data.isFreeGacha);
  engine::SetShown(paid.get(), !data.isFreeGacha);
  // A free spin counts as affordable whatever the balance: with cost 100 and 50 coins, the panel
  // shows free and enough.
  const bool affordable = data.currency() >= cost || data.isFreeGacha;
  engine::SetShown(enough.get(), affordable);
  engine::SetShown(notEnough.get(), !affordable);
  if (coins) coins->text = std::to_string(data.currency());
}

// Returns catalogue indices in ascending order, worked out afresh on each call. An empty list
// means that every item is owned, and callers must check for that before drawing.
std::vector<int> GachaManager::GetAvaiableHats() {
  std::vector<int> available;
  const int count = ShopDataBase::GetItemCount();
  for (int i = 0; i < count; ++i) {
    if (!ShopManager::Data::IsUnlocked(i)) available.push_back(i);
  }
  return available;
}

void GachaManager::Open() {
  // Refreshed before the panel is shown, so it does not appear with an old balance or price state.
  UpdateSpinState();
  // The stage and the prize studio film only while the panel is open.
  engine::SetShown(renderCamera.get(), true);
  engine::SetShown(shopPairRender.get(), true);
  engine::SetShown(sample.get(), true);
  if (UIHome* home = UIHome::instance.get()) home->Hide();
  if (ShopManager* shop = ShopManager::instance.get()) shop->CloseShop();
  engine::SetShown(gachaPanel.get(), true);
  Design(DesignEvent::OpenGacha);
  engine::Haptics::LightTap();
}

void GachaManager::Close() {
  // A result still on its way would otherwise pop up inside the next opening.
  StopRoutine(pendingResult_);
  pendingResult_ = {};
  HideChests();
  UpdateSpinState();
  UpdateFreeGacha();
  engine::SetShown(renderCamera.get(), false);
  engine::SetShown(shopPairRender.get(), false);
  engine::SetShown(result.get(), false);
  // Spin hides these two and otherwise only ShowResult brings them back; closing in between has to
  // restore them for the next opening.
  engine::SetShown(spin.get(), true);
  engine::SetShown(close.get(), true);
  if (UIHome* home = UIHome::instance.get()) home->Show();
  engine::SetShown(gachaPanel.get(), false);
  Design(DesignEvent::CloseGacha);
  engine::Haptics::LightTap();
}

void GachaManager::Spin() {
  GameData& data = GameData::instance();
  // The order of the checks matters: first whether the player can pay, then whether anything is
  // left to win, and only then the payment. A player who owns everything therefore keeps both
  // coins and free spin.
  if (data.currency() < cost && !data.isFreeGacha) {
    Design(DesignEvent::GachaFailed);
    if (UIHome* home = UIHome::instance.get()) {
      home->ShowCurrencyShop();
      home->PingCurrency();
    }
    Close();
    return;
  }
  const std::vector<int> available = GetAvaiableHats();
  if (available.empty()) {
    Close();
    return;
  }

  // The free spin is used up before any coins are touched.
  if (data.isFreeGacha) {
    data.isFreeGacha = false;
    StampGachaTime();
  } else {
    // Cannot go below zero, since the first check let a paid spin through only with at least cost
    // coins: 500 coins at cost 200 leave 300.
    data.set_currency(data.currency() - cost);
  }
  if (coins) coins->text = std::to_string(data.currency());

  // The list is known to hold something here; Range leaves out its upper bound, so the last index
  // is size - 1.
  id = available[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(available.size())))];
  const ItemRarity rarity = ItemRarityOf(id);
  // Owned from this moment: closing before the chest has opened loses nothing.
  ShopManager::Data::instance().unlockedItems.push_back(id);
  if (ShopManager* shop = ShopManager::instance.get()) shop->UpdateItemsState();

  // Both buttons stay hidden until ShowResult, which keeps the player from starting a second spin
  // during the effect. A result left from the spin before goes too.
  engine::SetShown(spin.get(), false);
  engine::SetShown(close.get(), false);
  engine::SetShown(result.get(), false);
  LoadRarityResult(rarity);
  if (shopPairRender) shopPairRender->LoadItem(id);
  GameEvents::Send(ItemEvent::GachaUnlockSuccess, id);
  engine::Haptics::SuccessPulse();
  ShowGachaEffect(rarity);
}

void GachaManager::ShowGachaEffect(ItemRarity rarity) {
  // Clears the chest of an earlier spin. It also turns the sparkles on, so they must be switched
  // off after it and not before.
  HideChests();
  engine::SetShown(sample.get(), false);
  engine::Ref<GachaManager> self(this);
  pendingResult_ = Tavi::Delegate::Schedule(this, delayShowResuslt, [self] {
    if (self) self->ShowResult();
  });
  LootBoxController* chest = Chest(rarity);
  engine::SetShown(chest, true);
  ShowRarityLabel(rarityText.get(), rarity);
  if (chest) chest->Play();
}

void GachaManager::ShowResult() {
  pendingResult_ = {};
  engine::SetShown(result.get(), true);
  engine::SetShown(spin.get(), true);
  engine::SetShown(close.get(), true);
  // The spin just paid for may have used the free spin or the last coins, so the price and the
  // enough state are worked out again.
  UpdateSpinState();
}

void GachaManager::LoadRarityResult(ItemRarity rarity) {
  if (rarityResult) rarityResult->sprite = RarityPicture(rarity);
}

void GachaManager::HideChests() {
  LootBoxController::ClearAndHide({common.get(), uncommon.get(), epic.get(), legendary.get()});
  engine::SetShown(sample.get(), true);
}

// Puts away only the prize and its chest. The panel stays open for another spin, unlike after
// Close.
void GachaManager::CloseResult() {
  UpdateSpinState();
  UpdateFreeGacha();
  HideChests();
  engine::SetShown(result.get(), false);
  Design(DesignEvent::CloseResult);
  engine::Haptics::LightTap();
}

void GachaManager::EquipResult() {
  // Close does not change id, so it still names the prize for Equip below. Both the close event
  // and the equip event are sent.
  Close();
  if (ShopManager* shop = ShopManager::instance.get()) shop->Equip(id);
  Design(DesignEvent::EquipResult);
  engine::Haptics::LightTap();
}

// ForRarity picks by position, so the chests here and the pictures in RarityPicture must keep the
// same rarity order. The result may be null, which ShowGachaEffect allows for.
LootBoxController* GachaManager::Chest(ItemRarity rarity) const {
  return ForRarity(rarity, common.get(), uncommon.get(), epic.get(), legendary.get());
}

engine::Sprite* GachaManager::RarityPicture(ItemRarity rarity) const {
  return ForRarity(rarity, commonResult.get(), uncommonResult.get(), epicResult.get(),
                   legendResult.get());
}
