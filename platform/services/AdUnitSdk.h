#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/services/AdUnitAdState.h"
#include "platform/services/AdUnitSdkSettings.h"
#include "platform/services/AdUnitTypes.h"

namespace engine {

class RewardBasedVideoAd;

/// The simulator of the ad-unit network (ads addressed by ad-unit identifiers): it loads the
/// ads that BannerView, InterstitialAd and RewardBasedVideoAd ask for, after loadDelay real
/// seconds, filled or not as its settings say, and raises their events from the frame's
/// after-routines phase. Full-screen ads show on the AdScreen (the game pauses while they
/// show); a rewarded video pays when it has played to its end.
class AdUnitSdk : public EngineSystem {
 public:
  /// The network's name in logs and analytics.
  static constexpr const char* kNetworkName = "AdUnit";
  static constexpr const char* kSettingsAsset = "AdUnitSdkSettings";

  /// The current world's simulator, created on first use.
  static AdUnitSdk& Get();
  AdUnitSdk();
  ~AdUnitSdk() override;

  /// The settings asset, read on first use; without one the defaults apply (with a warning).
  /// A value out of range is a ContentError.
  const AdUnitSdkSettings& settings();
  /// Replaces the settings (tests, tools).
  void set_settings(const AdUnitSdkSettings& settings);

  /// The network's one shared reward-based video.
  RewardBasedVideoAd& rewardBasedVideo();

  struct BannerOnScreen {
    std::string adUnitId;
    AdSize size = AdSize::SmartBanner;
    AdPosition position = AdPosition::Bottom;
  };
  /// The banners loaded and shown, for the overlay to draw.
  std::vector<BannerOnScreen> visibleBanners() const;

  void AfterRoutines() override;

  // Used by the ad handles.
  void Track(const std::shared_ptr<AdUnitAdState>& ad);
  /// Starts loading the ad; it loads or fails after loadDelay.
  void Load(AdUnitAdState& ad);
  /// Shows a loaded interstitial or reward video on the AdScreen; false if not loaded or the
  /// screen is taken.
  bool ShowFullScreen(const std::shared_ptr<AdUnitAdState>& ad);

 private:
  bool DrawFill(float fill);
  float FillOf(AdUnitAdState::Kind kind);

  std::vector<std::shared_ptr<AdUnitAdState>> ads_;
  std::unique_ptr<AdUnitSdkSettings> settings_;
  std::unique_ptr<RewardBasedVideoAd> rewardVideo_;
  std::mt19937 random_;
};

}  // namespace engine
