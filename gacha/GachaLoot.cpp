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

namespace {

void SetShown(engine::GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
void SetShown(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}

}  // namespace

void GachaLoot::Start() {
  engine::Ref<GachaLoot> self(this);
  if (claimBtn)
    claimBtn->onClick.AddListener([self] {
      if (self) self->Claim();
    });
  if (spinResult && shopPairRender && !spinResult->texture)
    spinResult->texture = shopPairRender->renderResult();
}

void GachaLoot::Claim() {
  RuleManager* rules = gameObject()->GetComponentInParent<RuleManager>();
  if (!rules) rules = RuleManager::instance.get();
  if (rules) {
    rules->CloseLoot();
    return;
  }
  Close();  // a chest on its own (a try-out scene): it just closes
}

void GachaLoot::Open() {
  SetShown(lootPanel.get(), true);
  SetShown(renderCamera.get(), true);
  SetShown(shopPairRender.get(), true);
  SetShown(sample.get(), true);
  SetShown(result.get(), false);
  engine::Ref<GachaLoot> self(this);
  pending_ = Tavi::Delegate::Schedule(this, kDrawSeconds, [self] {
    if (self) self->ShowLoot();
  });
}

void GachaLoot::ShowLoot() {
  pending_ = {};
  const std::vector<int> available = GetAvaiableHats();
  if (available.empty()) {
    // Nothing left to win: never leave the player before an empty chest.
    Claim();
    return;
  }
  id = available[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(available.size())))];
  const ItemRarity rarity = ItemRarityOf(id);
  ShopManager::Data::instance().unlockedItems.push_back(id);
  if (ShopManager* shop = ShopManager::instance.get()) shop->UpdateItemsState();
  LoadRarityResult(rarity);
  if (shopPairRender) shopPairRender->LoadItem(id);
  GameEvents::Send(ItemEvent::GachaUnlockSuccess, id);
  engine::Haptics::SuccessPulse();
  ShowGachaEffect(rarity);
}

void GachaLoot::ShowGachaEffect(ItemRarity rarity) {
  SetShown(sample.get(), false);
  engine::Ref<GachaLoot> self(this);
  pending_ = Tavi::Delegate::Schedule(this, delayShowResuslt, [self] {
    if (self) self->ShowResult();
  });
  LootBoxController* chest = Chest(rarity);
  SetShown(chest, true);
  ShowRarityLabel(rarityText.get(), rarity);
  if (chest) chest->Play();
}

void GachaLoot::ShowResult() {
  pending_ = {};
  SetShown(result.get(), true);
}

void GachaLoot::LoadRarityResult(ItemRarity rarity) {
  if (!rarityResult) return;
  rarityResult->sprite = ForRarity(rarity, commonResult.get(), uncommonResult.get(),
                                   epicResult.get(), legendResult.get());
}

void GachaLoot::Close() {
  StopRoutine(pending_);
  pending_ = {};
  HideChests();
  SetShown(renderCamera.get(), false);
  SetShown(shopPairRender.get(), false);
  SetShown(result.get(), false);
  SetShown(lootPanel.get(), false);
  GameEvents::Send(DesignEvent::CloseGacha);
  engine::Haptics::LightTap();
}

void GachaLoot::CloseResult() {
  HideChests();
  SetShown(result.get(), false);
  GameEvents::Send(DesignEvent::CloseResult);
  engine::Haptics::LightTap();
}

void GachaLoot::HideChests() {
  LootBoxController::ClearAndHide({common.get(), uncommon.get(), epic.get(), legendary.get()});
  SetShown(sample.get(), true);
}

std::vector<int> GachaLoot::GetAvaiableHats() {
  return GachaManager::GetAvaiableHats();
}

LootBoxController* GachaLoot::Chest(ItemRarity rarity) const {
  return ForRarity(rarity, common.get(), uncommon.get(), epic.get(), legendary.get());
}
