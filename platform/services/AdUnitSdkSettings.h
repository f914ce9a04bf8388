#pragma once

#include <string>
#include <utility>

#include "platform/data/DataAsset.h"

namespace engine {

/// Settings of the ad-unit network's simulator, assets/resources/AdUnitSdkSettings.json. These
/// stand in for what a real network would decide: whether it has an ad to give (fill) and how
/// long things take. Fill is a chance from 0 (never) to 1 (always). Times are real seconds.
class AdUnitSdkSettings : public DataAsset {
 public:
  float bannerFill = 1.0f;
  float interstitialFill = 1.0f;
  float rewardVideoFill = 1.0f;
  /// From a load request to its loaded or failed-to-load event.
  float loadDelay = 1.0f;
  /// How long a shown interstitial stays up unless closed.
  float interstitialLength = 5.0f;
  /// How long a rewarded video plays until it pays.
  float rewardVideoLength = 15.0f;
  /// Chance that a shown rewarded video breaks off after at most kFailAfter seconds: it closes
  /// without paying. 0 never, 1 always.
  float rewardVideoFail = 0.0f;
  static constexpr float kFailAfter = 1.0f;
  std::string rewardType = "coins";
  float rewardAmount = 1.0f;
  /// The message of a failed-to-load event.
  std::string noFillMessage = "No fill";

  template <class V>
  void Reflect(V& v) {
    v("bannerFill", bannerFill);
    v("interstitialFill", interstitialFill);
    v("rewardVideoFill", rewardVideoFill);
    v("loadDelay", loadDelay);
    v("interstitialLength", interstitialLength);
    v("rewardVideoLength", rewardVideoLength);
    v("rewardVideoFail", rewardVideoFail);
    v("rewardType", rewardType);
    v("rewardAmount", rewardAmount);
    v("noFillMessage", noFillMessage);
  }

  /// The first value out of range as (member, what is expected); empty member if all are fine.
  std::pair<std::string, std::string> Problem() const;
};

}  // namespace engine
