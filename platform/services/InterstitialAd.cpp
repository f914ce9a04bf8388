/*
 * Gives the game a handle on a full-screen ad whose state is shared with AdUnitSdk, which does the
 * loading and showing. The handle registers its state when built, and the events it hands out live
 * in that state.
 */
#include "platform/services/InterstitialAd.h"

#include "platform/services/AdUnitAdState.h"
#include "platform/services/AdUnitSdk.h"

namespace engine {

InterstitialAd::InterstitialAd(std::string adUnitId) : state_(std::make_shared<AdUnitAdState>()) {
  state_->kind = AdUnitAdState::Kind::Interstitial;
  state_->adUnitId = std::move(adUnitId);
  AdUnitSdk::Get().Track(state_);
}

InterstitialAd::~InterstitialAd() {
  Destroy();
}

void InterstitialAd::LoadAd(const AdRequest&) {
  AdUnitSdk::Get().Load(*state_);
}

bool InterstitialAd::IsLoaded() const {
  return state_->loaded && !state_->destroyed;
}

void InterstitialAd::Show() {
  AdUnitSdk::Get().ShowFullScreen(state_);
}

void InterstitialAd::Destroy() {
  // Lets the destructor follow an explicit Destroy without effect.
  if (state_->destroyed) return;
  // The state is marked, not freed, because others may still hold the shared pointer.
  state_->destroyed = true;
  state_->loaded = false;
  state_->onLoaded.Clear();
  state_->onFailedToLoad.Clear();
  state_->onClosed.Clear();
}

const std::string& InterstitialAd::adUnitId() const {
  return state_->adUnitId;
}
AdEvent<>& InterstitialAd::OnAdLoaded() {
  return state_->onLoaded;
}
AdEvent<const std::string&>& InterstitialAd::OnAdFailedToLoad() {
  return state_->onFailedToLoad;
}
AdEvent<>& InterstitialAd::OnAdClosed() {
  return state_->onClosed;
}

}  // namespace engine
