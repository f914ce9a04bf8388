/*
 * Drives the home screen's currency counter, shop buttons, play control and rewarded video.
 * Between OnEnable and OnDisable, currency changes arrive through GameData::onCurrencyChanged and
 * reach UpdateCur, which writes the first value directly and lets a routine count towards later
 * ones. The label's text is the only store of the number on screen: shownCurrency parses it back,
 * so a count starts from what the player sees. RegisterButtons binds the shop buttons, while Load
 * and WatchAds are reached through registered action names.
 */
#include "flow/UIHome.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "ads/AdAssignment.h"
#include "ads/GameEvents.h"
#include "audio/Audio.h"
#include "flow/Alerter.h"
#include "flow/GameData.h"
#include "foundation/Delegate.h"
#include "foundation/Int.h"
#include "platform/animation/Tweens.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/services/Haptics.h"
#include "platform/ui/UiActions.h"
#include "shop/ShopManager.h"

HR_REGISTER_COMPONENT(UIHome, "UIHome")

namespace {

// The home scene binds its play and free-coins controls to these.
const bool kActions = [] {
  // The registration is a side effect of initialising kActions; the value true has no meaning of
  // its own.
  engine::UiActions::AddComponentAction<UIHome>(
      "UIHome.Load", [](UIHome& home, const std::string& scene) { home.Load(scene); });
  engine::UiActions::AddComponentAction<UIHome>(
      "UIHome.WatchAds", [](UIHome& home, const std::string&) { home.WatchAds(); });
  return true;
}();

/// Seconds each half of the counter's pulse takes, and how far it grows.
constexpr float kPulseSeconds = 0.15f;
constexpr float kPulseScale = 1.25f;

void Design(DesignEvent event) {
  GameEvents::Send(event);
}

ShopManager* Shop() {
  return ShopManager::instance.get();
}

void Alert(const std::string& message) {
  if (Alerter* alerter = Alerter::instance.get()) alerter->ShowAlert(message);
}

}  // namespace

void UIHome::OnEnable() {
  engine::Ref<UIHome> self(this);
  // The returned handle is kept because OnDisable needs it to remove this one handler.
  currencyHandler_ = GameData::onCurrencyChanged.Add([self](int val) {
    if (self) self->UpdateCur(val);
  });
}

void UIHome::OnDisable() {
  GameData::onCurrencyChanged.Remove(currencyHandler_);
  currencyHandler_ = 0;
}

void UIHome::Start() {
  GameData::instance().UpdateCurrency();
  RegisterButtons();
  if (ShopManager* shop = Shop()) shop->UpdateItemsState();
}

void UIHome::RegisterButtons() {
  engine::Ref<UIHome> self(this);
  // Binds one button to one member function. A button that is not set is skipped, and the Ref is
  // tested at each click, so a late click on a destroyed screen does nothing.
  auto on = [self](const engine::Ref<engine::Button>& button, void (UIHome::*action)()) {
    if (!button) return;
    button->onClick.AddListener([self, action] {
      if (self) (self.get()->*action)();
    });
  };
  on(currencyBtn, &UIHome::OpenCurrencyShop);
  on(closeCurrencyBtn, &UIHome::CloseCurrencyShop);
  on(shopBtn, &UIHome::OpenShop);
}

void UIHome::UpdateCur(int val) {
  // The first value is written as it is, so the counter does not run up from whatever text the
  // label started with.
  if (firstTime) {
    firstTime = false;
    WriteCurrency(val);
    return;
  }
  // Two running counts would overwrite each other's number each frame. If a count from 100 to 200
  // is stopped at 150 and the new value is 300, the next one goes on from 150.
  StopAllRoutines();
  StartRoutine(UpdateCurrency(val));
}

engine::Routine UIHome::UpdateCurrency(int newVal) {
  const int c = shownCurrency();
  float t = 0.0f;
  do {
    t += engine::Time::deltaTime();
    // The count takes about one second: going from 100 to 200, it shows 125 at t 0.25. The clamp
    // keeps the last pass from overshooting, and the do loop writes at least once even if a single
    // frame lasts longer than the whole second.
    const float k = std::clamp(t, 0.0f, 1.0f);
    WriteCurrency(Tavi::Int::round(static_cast<float>(c) + (newVal - c) * k));
    co_await engine::EndOfFrame{};
  } while (t < 1.0f);
}

void UIHome::PingCurrency() {
  // A count still in progress has to stop first, or its next frame would replace the value written
  // here.
  StopAllRoutines();
  WriteCurrency(GameData::instance().currency());
  if (!currency) return;
  engine::Transform* counter = currency->transform();
  // Ends a scale tween left from an earlier pulse, so that two do not pull on the counter at once.
  engine::Tweens::Kill(counter);
  engine::Tweens::Scale(counter, kPulseScale, kPulseSeconds);
  engine::Ref<engine::Label> label = currency;
  // The second half starts when the first ends: up to 1.25 in 0.15 s, then back to 1, about 0.3 s
  // in all.
  Tavi::Delegate::Schedule(this, kPulseSeconds, [label] {
    if (label) engine::Tweens::Scale(label->transform(), 1.0f, kPulseSeconds);
  });
}

void UIHome::ShowCurrencyShop() {
  // Opens the same panel as OpenCurrencyShop, but reports its own event and gives no haptic tap.
  Design(DesignEvent::ShowCurrencyShop);
  if (currencyShop) currencyShop->SetActive(true);
}

void UIHome::OpenCurrencyShop() {
  if (currencyShop) currencyShop->SetActive(true);
  Design(DesignEvent::OpenCurrencyShop);
  engine::Haptics::LightTap();
}

void UIHome::CloseCurrencyShop() {
  if (currencyShop) currencyShop->SetActive(false);
  Design(DesignEvent::CloseCurrencyShop);
  engine::Haptics::LightTap();
}

void UIHome::OpenShop() {
  if (ShopManager* shop = Shop()) shop->OpenShop();
  Design(DesignEvent::OpenShop);
  engine::Haptics::LightTap();
}

void UIHome::Hide() {
  if (root) root->SetActive(false);
}

void UIHome::Show() {
  if (root) root->SetActive(true);
}

void UIHome::Load(const std::string& n) {
  if (ShopManager* shop = Shop()) shop->Hide();
  engine::SceneManager::LoadScene(n);
  engine::Haptics::LightTap();
  Design(DesignEvent::Play);
  AdAssignment::ShowAds();
}

void UIHome::WatchAds() {
  if (!AdAssignment::IsRewardAdsAvaiable()) {
    Alert("NO ADS AVAILABLE");
    return;
  }
  // The first callback pays the reward, the second only shows a message. Neither captures this
  // component, so the payout does not depend on the screen still existing. The balance is read
  // when the reward is paid, so a change made during the video is kept.
  AdAssignment::ForceShowAds(
      [] {
        GameData& data = GameData::instance();
        data.set_currency(data.currency() + kVideoReward);
        Tavi::Audio::Play(Tavi::AudioList::Money);
        Design(DesignEvent::RewardedUser);
      },
      [] { Alert("PLEASE WATCH FULL ADS"); });
}

int UIHome::shownCurrency() const {
  if (!currency) return 0;
  const std::string& text = currency->text;
  // from_chars leaves value untouched if the text does not begin with a number, so an empty label
  // counts as 0. It stops at the first other character: "1,250" would read as 1, which is why
  // WriteCurrency must keep writing plain digits.
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void UIHome::WriteCurrency(int value) {
  if (currency) currency->text = std::to_string(value);
}
