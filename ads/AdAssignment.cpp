/*
 * Decides which network shows a full-screen ad, and when. TryShowAds respects the cool-down and
 * asks the ad-unit network before the placement one; ForceShowAds ignores the cool-down and asks
 * them the other way round. Both restart the cool-down only after an ad was asked to show, so a
 * try that finds nothing ready does not delay the next one.
 */
#include "ads/AdAssignment.h"

#include "ads/AdUnitNetwork.h"
#include "ads/GameEvents.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/AdUnitSdk.h"
#include "platform/services/InterstitialAd.h"

namespace {

/// The policy's memory for the run: one per world, so each run (and each test) starts at 0.
class AdAssignmentState : public engine::EngineSystem {
 public:
  double lastAdsTime = 0.0;
};

AdAssignmentState& State() {
  return engine::World::Current().GetSystem<AdAssignmentState>();
}

// Unscaled time keeps the cool-down running while the game is slowed or paused.
double Now() {
  return engine::Time::unscaledTime();
}

/// The virtual clock adds up frame times, so 75 s may read as 74.9999999: a microsecond's grace.
bool CoolingDown() {
  // With the last ad at 100 s, 174.9999999 s passes and 174.9 s does not. As lastAdsTime starts at
  // 0, the first 75 s of a run have no interstitial either.
  return Now() + 1e-6 < AdAssignment::lastAdsTime() + AdAssignment::kCooldown;
}

}  // namespace

double AdAssignment::lastAdsTime() {
  return State().lastAdsTime;
}

void AdAssignment::set_lastAdsTime(double realSeconds) {
  State().lastAdsTime = realSeconds;
}

void AdAssignment::ShowAds() {
  TryShowAds();
}

void AdAssignment::TryShowAds() {
  if (CoolingDown()) return;
  engine::PlacementSdk& placement = engine::PlacementSdk::Get();
  if (Tavi::AdUnitNetwork::isInterstitialLoaded()) {
    GameEvents::SendInterstitialShow(engine::AdUnitSdk::kNetworkName);
    Tavi::AdUnitNetwork::interstitialAd()->Show();
  } else if (placement.IsReady(kVideoPlacement)) {
    GameEvents::SendInterstitialShow(engine::PlacementSdk::kNetworkName);
    // The callback restores the game speed; for the ad-unit interstitial, InterstitialClosed in
    // AdUnitNetwork does that.
    placement.Show(kVideoPlacement, &AdAssignment::AdsCallback);
  } else {
    return;
  }
  set_lastAdsTime(Now());
}

bool AdAssignment::ForceShowAds(Action success, Action failed) {
  engine::Log::Info("Force show ads!!!!");
  engine::PlacementSdk& placement = engine::PlacementSdk::Get();
  if (placement.IsReady(kRewardPlacement)) {
    placement.Show(kRewardPlacement, [success, failed](engine::ShowResult result) {
      if (result == engine::ShowResult::Finished) {
        if (success) success();
      } else if (failed) {
        failed();
      }
    });
  } else if (Tavi::AdUnitNetwork::isRewardVideoLoaded()) {
    // False here means the video was still loaded after Show, so the cool-down is not restarted.
    if (!Tavi::AdUnitNetwork::ShowRewardVideo(success, nullptr, nullptr)) return false;
  } else {
    return false;
  }
  set_lastAdsTime(Now());
  return true;
}

bool AdAssignment::IsRewardAdsAvaiable() {
  return engine::PlacementSdk::Get().IsReady(kRewardPlacement) ||
         Tavi::AdUnitNetwork::isRewardVideoLoaded();
}

void AdAssignment::AdsCallback(engine::ShowResult) {
  engine::Time::set_timeScale(1.0f);
}
