#pragma once

#include <string>

#include "platform/services/AdEvent.h"
#include "platform/services/AdUnitTypes.h"

namespace engine {

/// The state one ad of the ad-unit network shares between its handle (BannerView,
/// InterstitialAd, RewardBasedVideoAd) and the simulator (AdUnitSdk), which keeps it alive
/// while it raises its events.
struct AdUnitAdState {
  enum class Kind { Banner, Interstitial, RewardBasedVideo };

  Kind kind = Kind::Banner;
  std::string adUnitId;
  AdSize size = AdSize::SmartBanner;
  AdPosition position = AdPosition::Bottom;

  bool loading = false;
  bool loaded = false;
  bool visible = false;  // banners: on screen
  bool destroyed = false;
  double loadDue = 0.0;  // real seconds at which a load in progress ends

  AdEvent<> onLoaded;
  AdEvent<const std::string&> onFailedToLoad;
  AdEvent<const AdReward&> onRewarded;
  AdEvent<> onClosed;
};

}  // namespace engine
