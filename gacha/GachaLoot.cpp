/*
 * Runs the victory chest as a chain of timed steps. Open shows the stage and schedules ShowLoot,
 * which draws a hat, records it as owned and starts the chest effect; that in turn schedules
 * ShowResult. pending_ holds whichever wait is running, so Close can stop the chain at either
 * point. The scheduled calls hold a Ref to the component and do nothing once it is gone.
 */
#include "gacha/GachaLoot.h"

#include "ads/GameEvents.h"
#include "foundation/Delegate.h"
#include "gacha/GachaManager.h"
#include "platform/core/Random.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/services/Haptics.h"
#include "rules/RuleManager.h"
#include "shop/ShopDataBase.h"
#include "shop/ShopManager.h"

HR_REGISTER_COMPONENT(GachaLoot, "GachaLoot")

void GachaLoot::Start() {
  engine::Ref<GachaLoot> self(this);
  if (claimBtn)
    claimBtn->onClick.AddListener([self] {
      if (self) self->Claim();
    });
  // A texture already set in the scene is kept; the studio's picture only fills an empty one.
  if (spinResult && shopPairRender && !spinResult->texture)
    spinResult->texture = shopPairRender->renderResult();
}

void GachaLoot::Claim() {
  // The rules object above this chest in the hierarchy comes first; the global instance is the
  // fallback.
  RuleManager* rules = gameObject()->GetComponentInParent<RuleManager>();
  if (!rules) rules = RuleManager::instance.get();
  if (rules) {
    rules->CloseLoot();
    return;
  }
  Close();  // a chest on its own (a try-out scene): it just closes
}

void GachaLoot::Open() {
  engine::SetShown(lootPanel.get(), true);
  engine::SetShown(renderCamera.get(), true);
  engine::SetShown(shopPairRender.get(), true);
  engine::SetShown(sample.get(), true);
  engine::SetShown(result.get(), false);
  engine::Ref<GachaLoot> self(this);
  pending_ = Tavi::Delegate::Schedule(this, kDrawSeconds, [self] {
    if (self) self->ShowLoot();
  });
}

void GachaLoot::ShowLoot() {
  // This wait has just run out, so its handle is dropped before anything below can start a new one
  // or call Close.
  pending_ = {};
  const std::vector<int> available = GetAvaiableHats();
  if (available.empty()) {
    // Nothing left to win: never leave the player before an empty chest.
    Claim();
    return;
  }
  // The list is not empty here, and the index is valid because Range leaves out its upper bound.
  id = available[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(available.size())))];
  const ItemRarity rarity = ItemRarityOf(id);
  // Ownership is recorded before the effect starts, so the prize does not depend on ShowResult
  // being reached.
  ShopManager::Data::instance().unlockedItems.push_back(id);
  if (ShopManager* shop = ShopManager::instance.get()) shop->UpdateItemsState();
  LoadRarityResult(rarity);
  if (shopPairRender) shopPairRender->LoadItem(id);
  GameEvents::Send(ItemEvent::GachaUnlockSuccess, id);
  engine::Haptics::SuccessPulse();
  ShowGachaEffect(rarity);
}

void GachaLoot::ShowGachaEffect(ItemRarity rarity) {
  engine::SetShown(sample.get(), false);
  engine::Ref<GachaLoot> self(this);
  // The result is timed by this wait and not by the chest, so it appears even when the stage has
  // no chest for the rarity.
  pending_ = Tavi::Delegate::Schedule(this, delayShowResuslt, [self] {
    if (self) self->ShowResult();
  });
  LootBoxController* chest = Chest(rarity);
  engine::SetShown(chest, true);
  ShowRarityLabel(rarityText.get(), rarity);
  if (chest) chest->Play();
}

void GachaLoot::ShowResult() {
  pending_ = {};
  engine::SetShown(result.get(), true);
}

void GachaLoot::LoadRarityResult(ItemRarity rarity) {
  if (!rarityResult) return;
  // The pictures must be passed in the order common, uncommon, epic, legend, since ForRarity picks
  // by position.
  rarityResult->sprite = ForRarity(rarity, commonResult.get(), uncommonResult.get(),
                                   epicResult.get(), legendResult.get());
}

void GachaLoot::Close() {
  // Stops a draw or result still on its way, which would otherwise act on a closed stage.
  StopRoutine(pending_);
  pending_ = {};
  HideChests();
  engine::SetShown(renderCamera.get(), false);
  engine::SetShown(shopPairRender.get(), false);
  engine::SetShown(result.get(), false);
  engine::SetShown(lootPanel.get(), false);
  GameEvents::Send(DesignEvent::CloseGacha);
  engine::Haptics::LightTap();
}

// Leaves the panel, the cameras and any running wait alone; Close is the full shutdown.
void GachaLoot::CloseResult() {
  HideChests();
  engine::SetShown(result.get(), false);
  GameEvents::Send(DesignEvent::CloseResult);
  engine::Haptics::LightTap();
}

void GachaLoot::HideChests() {
  LootBoxController::ClearAndHide({common.get(), uncommon.get(), epic.get(), legendary.get()});
  // The sparkles belong to the state without a chest, so they return whenever the chests are
  // hidden.
  engine::SetShown(sample.get(), true);
}

// Uses the home gacha's list, so both chests draw from the same pool.
std::vector<int> GachaLoot::GetAvaiableHats() {
  return GachaManager::GetAvaiableHats();
}

LootBoxController* GachaLoot::Chest(ItemRarity rarity) const {
  return ForRarity(rarity, common.get(), uncommon.get(), epic.get(), legendary.get());
}
