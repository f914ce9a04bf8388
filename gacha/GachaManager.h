#pragma once

#include <vector>

#include "foundation/Singleton.h"
#include "gacha/LootBoxController.h"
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
#include "shop/ItemRarity.h"
#include "shop/ShopPairRender.h"

/// The gacha of the home screen: a spin for cost coins, or the one free spin of the day, wins one
/// random hat the player does not own yet. The prize is drawn and owned the moment the spin is
/// pressed; then the chest of its rarity shakes open, and after delayShowResuslt real seconds the
/// prize turns in its studio with buttons to wear it, spin again or close. The free spin comes
/// with the first home screen of a later calendar day than the last grant or use.
class GachaManager : public Tavi::Singleton<GachaManager> {
  HR_COMPONENT(GachaManager)

  /// Coins per paid spin.
  int cost = 1000;
  /// Real seconds between the spin and the result panel.
  float delayShowResuslt = 2.0f;
  /// The prize's rarity name, in the rarity's colour.
  engine::Ref<engine::Label> rarityText;
  /// The result panel's background picture per rarity.
  engine::Ref<engine::Sprite> commonResult;
  engine::Ref<engine::Sprite> uncommonResult;
  engine::Ref<engine::Sprite> epicResult;
  engine::Ref<engine::Sprite> legendResult;
  /// Faces of the spin button: a spin is affordable (or free) / it is not.
  engine::Ref<engine::GameObject> enough;
  engine::Ref<engine::GameObject> notEnough;
  /// The studio that shows the prize hat; its camera renders into spinResult's picture.
  engine::Ref<ShopPairRender> shopPairRender;
  /// The four chest effects, one per rarity.
  engine::Ref<LootBoxController> common;
  engine::Ref<LootBoxController> uncommon;
  engine::Ref<LootBoxController> epic;
  engine::Ref<LootBoxController> legendary;
  /// The camera of the chest stage, on only while the panel is open.
  engine::Ref<engine::Camera> renderCamera;
  /// Idle sparkles while no chest plays.
  engine::Ref<engine::ParticleSystem> sample;
  engine::Ref<engine::GameObject> gachaPanel;
  /// Badge on the home screen's gacha entry: a free spin is waiting.
  engine::Ref<engine::GameObject> freeGacha;
  engine::Ref<engine::Button> spin;
  engine::Ref<engine::Button> open;
  engine::Ref<engine::Button> close;
  engine::Ref<engine::Button> closeResult;
  engine::Ref<engine::Button> equiptResult;
  /// The spin's price shown as "FREE" / as cost coins.
  engine::Ref<engine::GameObject> free;
  engine::Ref<engine::GameObject> paid;
  /// The result panel.
  engine::Ref<engine::GameObject> result;
  /// Shows the rarity's result picture.
  engine::Ref<engine::Image> rarityResult;
  /// Shows the prize studio's picture.
  engine::Ref<engine::RawImage> spinResult;
  /// Shows cost.
  engine::Ref<engine::Label> costDisplay;
  /// Shows the coin balance while the panel hides the home screen's counter.
  engine::Ref<engine::Label> coins;
  /// Catalogue index of the last prize.
  int id = 0;

  template <class V>
  void Reflect(V& v) {
    v("cost", cost);
    v("delayShowResuslt", delayShowResuslt);
    v("rarityText", rarityText);
    v("commonResult", commonResult);
    v("uncommonResult", uncommonResult);
    v("epicResult", epicResult);
    v("legendResult", legendResult);
    v("enough", enough);
    v("notEnough", notEnough);
    v("shopPairRender", shopPairRender);
    v("common", common);
    v("uncommon", uncommon);
    v("epic", epic);
    v("legendary", legendary);
    v("renderCamera", renderCamera);
    v("sample", sample);
    v("gachaPanel", gachaPanel);
    v("freeGacha", freeGacha);
    v("spin", spin);
    v("open", open);
    v("close", close);
    v("closeResult", closeResult);
    v("equiptResult", equiptResult);
    v("free", free);
    v("paid", paid);
    v("result", result);
    v("rarityResult", rarityResult);
    v("spinResult", spinResult);
    v("costDisplay", costDisplay);
    v("coins", coins);
    v("id", id);
  }

  /// Takes the gacha-only cards of the shop as a way in.
  void Awake() override;
  void OnDestroy() override;
  /// Grants the day's free spin if it is due, then binds the buttons.
  void Start() override;

  /// Opens the panel over the home screen (and closes the shop); "open_gacha".
  void Open();
  /// Closes the panel and brings the home screen back; "close_gacha".
  void Close();
  /// One spin: refused without coins or free spin ("gacha_failed", the coin panel), closes
  /// without charging when everything is owned; otherwise pays, draws, owns and plays the chest.
  /// Raises onCurrencyChanged on a paid spin.
  void Spin();
  /// Back from the result to the spin view; "close_result".
  void CloseResult();
  /// Wears the prize and closes; "equip_result".
  void EquipResult();

  void UpdateSpinState();
  void UpdateFreeGacha();
  void HideChests();
  void ShowResult();
  void ShowGachaEffect(ItemRarity rarity);
  void LoadRarityResult(ItemRarity rarity);
  /// Catalogue indices the player does not own, in increasing order.
  static std::vector<int> GetAvaiableHats();
  /// Stamps the free-spin record with the current local date and time.
  static void StampGachaTime();
  void LoadConfig();

  /// The chest of a rarity (null when the scene has none for it).
  LootBoxController* Chest(ItemRarity rarity) const;
  /// The result picture of a rarity.
  engine::Sprite* RarityPicture(ItemRarity rarity) const;

 private:
  void RegisterButtons();
  engine::RoutineHandle pendingResult_;
};

/// The rarity of catalogue item id, by its price.
ItemRarity ItemRarityOf(int id);

/// Writes a prize's rarity on label ("Epic" and so on) in the rarity's colour; nothing without a
/// label.
void ShowRarityLabel(engine::Label* label, ItemRarity rarity);
