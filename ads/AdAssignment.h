#pragma once

// Usage: the game's ad policy. All static, main thread only.
//
//   AdAssignment::ShowAds();   // leaving a level result, or the home screen starting a match:
//                              // an interstitial, at most one every 75 s of real time
//   if (!AdAssignment::IsRewardAdsAvaiable()) { /* "NO ADS AVAILABLE", or disable the button */ }
//   AdAssignment::ForceShowAds([] { /* pay the reward */ }, [] { /* "PLEASE WATCH FULL ADS" */ });
//
// ForceShowAds gives false, and runs neither action, when no rewarded video is ready. The
// failed action runs only for a placement video that was skipped or failed. Every interstitial
// and rewarded video restarts the 75-second cool-down (lastAdsTime).

#include <functional>

#include "platform/services/PlacementSdk.h"

class AdAssignment {
 public:
  using Action = std::function<void()>;

  /// Real seconds between the start of two full-screen ads.
  static constexpr double kCooldown = 75.0;
  /// The placements asked of the placement network.
  static constexpr const char* kVideoPlacement = "video";
  static constexpr const char* kRewardPlacement = "rewardedVideo";

  /// Real seconds since start at which the last full-screen or rewarded ad was shown; 0 at the
  /// start of the run.
  static double lastAdsTime();
  static void set_lastAdsTime(double realSeconds);

  /// Shows an interstitial if the cool-down allows (the same as TryShowAds).
  static void ShowAds();
  /// An interstitial from the ad-unit network if it has one loaded, else the placement video if
  /// ready, each announced by an analytics ad event; nothing (and no new cool-down) otherwise.
  /// Nothing at all before lastAdsTime + 75 s.
  static void TryShowAds();
  /// Starts a rewarded video: the placement one if ready (success when watched to its end,
  /// failed when skipped or failed), else the ad-unit one (success when it pays). True if a
  /// video was started.
  static bool ForceShowAds(Action success, Action failed);
  /// True if either network has a rewarded video ready.
  static bool IsRewardAdsAvaiable();
  /// The end of a placement interstitial, whatever its result: the game runs at speed 1 again.
  static void AdsCallback(engine::ShowResult result);
};
