#pragma once

#include <vector>

#include "gacha/LootBoxController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Sprite.h"
#include "rules/ILootChest.h"
#include "shop/ItemRarity.h"
#include "shop/ShopPairRender.h"

/// The loot chest of a final victory won in first place: a free hat the player does not own
/// yet. It opens in place of the final panel, draws and owns the prize at once, plays the chest
/// of its rarity and then shows the prize with a claim button that leads to the final panel.
/// When the player already owns every hat there is nothing to give: the chest closes at once and
/// the final panel comes back.
class GachaLoot : public engine::Component, public ILootChest {
  HR_COMPONENT(GachaLoot)

  /// Real seconds between the unlock and the result panel.
  float delayShowResuslt = 2.0f;
  /// The result panel, holding claimBtn.
  engine::Ref<engine::GameObject> result;
  /// Claims the prize: on to the final panel.
  engine::Ref<engine::Button> claimBtn;
  engine::Ref<engine::Label> rarityText;
  engine::Ref<engine::Sprite> commonResult;
  engine::Ref<engine::Sprite> uncommonResult;
  engine::Ref<engine::Sprite> epicResult;
  engine::Ref<engine::Sprite> legendResult;
  /// The studio that shows the prize hat.
  engine::Ref<ShopPairRender> shopPairRender;
  engine::Ref<LootBoxController> common;
  engine::Ref<LootBoxController> uncommon;
  engine::Ref<LootBoxController> epic;
  engine::Ref<LootBoxController> legendary;
  /// The camera of the chest stage, on while the chest is open.
  engine::Ref<engine::Camera> renderCamera;
  /// Idle sparkles before the prize is drawn.
  engine::Ref<engine::ParticleSystem> sample;
  engine::Ref<engine::Image> rarityResult;
  engine::Ref<engine::RawImage> spinResult;
  /// The full-screen panel that shows the chest stage, on while the chest is open.
  engine::Ref<engine::GameObject> lootPanel;
  /// Catalogue index of the prize.
  int id = 0;

  template <class V>
  void Reflect(V& v) {
    v("delayShowResuslt", delayShowResuslt);
    v("result", result);
    v("claimBtn", claimBtn);
    v("rarityText", rarityText);
    v("commonResult", commonResult);
    v("uncommonResult", uncommonResult);
    v("epicResult", epicResult);
    v("legendResult", legendResult);
    v("shopPairRender", shopPairRender);
    v("common", common);
    v("uncommon", uncommon);
    v("epic", epic);
    v("legendary", legendary);
    v("renderCamera", renderCamera);
    v("sample", sample);
    v("rarityResult", rarityResult);
    v("spinResult", spinResult);
    v("lootPanel", lootPanel);
    v("id", id);
  }

  /// Seconds of real time the idle sparkles show before the prize is drawn.
  static constexpr float kDrawSeconds = 0.5f;

  /// Binds the claim button to the level's way to the final panel.
  void Start() override;

  /// Shows the chest stage; draws the prize half a second later.
  void Open() override;
  /// Draws, owns and shows the prize; with nothing left to win, hands straight back to the
  /// final panel.
  void ShowLoot();
  /// Hides the chest stage and the result; "close_gacha".
  void Close() override;
  /// Hides the result; "close_result".
  void CloseResult();

  void HideChests();
  void ShowGachaEffect(ItemRarity rarity);
  void ShowResult();
  void LoadRarityResult(ItemRarity rarity);
  static std::vector<int> GetAvaiableHats();

  /// The chest of a rarity (null when the stage has none for it).
  LootBoxController* Chest(ItemRarity rarity) const;

 private:
  /// The level's way to the final panel (RuleManager::CloseLoot).
  void Claim();
  engine::RoutineHandle pending_;
};
