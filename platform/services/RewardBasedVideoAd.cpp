/*
 * Forwards the shared rewarded video's calls to AdUnitSdk, which owns the instance behind
 * Instance() and works on the state registered in the constructor. Listeners are added through the
 * event accessors, which return references into that state.
 */
#include "platform/services/RewardBasedVideoAd.h"

#include "platform/services/AdUnitAdState.h"
#include "platform/services/AdUnitSdk.h"

namespace engine {

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
  return AdUnitSdk::Get().rewardBasedVideo();
}

RewardBasedVideoAd::RewardBasedVideoAd() : state_(std::make_shared<AdUnitAdState>()) {
  state_->kind = AdUnitAdState::Kind::RewardBasedVideo;
  AdUnitSdk::Get().Track(state_);
}

RewardBasedVideoAd::~RewardBasedVideoAd() {
  // Only marks the state, which the shared pointer may keep alive beyond this object.
  state_->destroyed = true;
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& adUnitId) {
  // Must come before Load, which is passed the state alone and has no other source for the
  // identifier.
  state_->adUnitId = adUnitId;
  AdUnitSdk::Get().Load(*state_);
}

bool RewardBasedVideoAd::IsLoaded() const {
  return state_->loaded;
}

void RewardBasedVideoAd::Show() {
  AdUnitSdk::Get().ShowFullScreen(state_);
}

const std::string& RewardBasedVideoAd::adUnitId() const {
  return state_->adUnitId;
}
AdEvent<>& RewardBasedVideoAd::OnAdLoaded() {
  return state_->onLoaded;
}
AdEvent<const std::string&>& RewardBasedVideoAd::OnAdFailedToLoad() {
  return state_->onFailedToLoad;
}
AdEvent<const AdReward&>& RewardBasedVideoAd::OnAdRewarded() {
  return state_->onRewarded;
}
AdEvent<>& RewardBasedVideoAd::OnAdClosed() {
  return state_->onClosed;
}

}  // namespace engine
