#pragma once

#include <string>

#include "foundation/Singleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

/// The home screen's controls: the coin counter (written at once on entry, counted over one
/// second at every later change), the coin panel, the shop button, the play control that leaves
/// for match making and the free-coins video. The shop and the gacha reach it to ping the
/// counter, open the coin panel and hide the screen while they are open.
class UIHome : public Tavi::Singleton<UIHome> {
  HR_COMPONENT(UIHome)

  /// Coins a watched home-screen video pays.
  static constexpr int kVideoReward = 300;

  /// Opens and closes the coin panel.
  engine::Ref<engine::Button> currencyBtn;
  engine::Ref<engine::Button> closeCurrencyBtn;
  /// Opens the shop.
  engine::Ref<engine::Button> shopBtn;
  /// The coin panel.
  engine::Ref<engine::GameObject> currencyShop;
  /// Everything of the home screen that hides while the gacha is open.
  engine::Ref<engine::GameObject> root;
  /// The coin counter: always a plain decimal integer.
  engine::Ref<engine::Label> currency;
  /// The first balance notification has not arrived yet (it is written without counting).
  bool firstTime = true;

  template <class V>
  void Reflect(V& v) {
    v("currencyBtn", currencyBtn);
    v("closeCurrencyBtn", closeCurrencyBtn);
    v("shopBtn", shopBtn);
    v("currencyShop", currencyShop);
    v("root", root);
    v("currency", currency);
    v("firstTime", firstTime);
  }

  void OnEnable() override;
  void OnDisable() override;
  /// Announces the stored balance to every coin display, registers the buttons and brings the
  /// shop's item states up to date.
  void Start() override;

  /// A new balance: written at once the first time, counted towards afterwards (a running count
  /// and a pending pulse end are stopped first).
  void UpdateCur(int val);
  /// Counts the label from the number it shows to newVal over one second of game time.
  engine::Routine UpdateCurrency(int newVal);
  /// Shows the true balance at once (ending any count) and pulses the counter.
  void PingCurrency();
  /// Opens the coin panel for a refused purchase; design event "show_currency_shop".
  void ShowCurrencyShop();
  /// The coin panel's buttons: show / hide it; design events "open_currency_shop" /
  /// "close_currency_shop"; a light haptic tap.
  void OpenCurrencyShop();
  void CloseCurrencyShop();
  /// The shop button: opens the shop; design event "open_shop"; a light haptic tap.
  void OpenShop();
  /// Hides / shows the home screen (the gacha opens over it).
  void Hide();
  void Show();
  /// The play control: hides the shop, loads scene n, a light haptic tap, design event "play",
  /// and an interstitial if its cool-down allows.
  void Load(const std::string& n);
  /// The free-coins control: plays a rewarded video that pays kVideoReward coins when watched
  /// to the end; tells the player when none is ready or it was skipped.
  void WatchAds();

  /// The integer the counter shows now (0 while it shows none).
  int shownCurrency() const;

 private:
  void WriteCurrency(int value);
  void RegisterButtons();

  int currencyHandler_ = 0;
};
