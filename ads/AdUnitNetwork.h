#pragma once

// Usage: the ad-unit network's wrapper, a settings asset (assets/resources/AdUnitNetwork.json)
// whose Init, run once by AdUnitNetworkInitiator, loads its banners, interstitial and
// reward-based video; after each close the ad is loaded again. Then:
//
//   Tavi::AdUnitNetwork::Show({Tavi::AdType::INTERSTITIAL});           // true if shown
//   Tavi::AdUnitNetwork::Hide({Tavi::AdType::BANNER_BOTTOM});
//   Tavi::AdUnitNetwork::ShowRewardVideo(onCompleted, nullptr, nullptr);  // true if started
//   Tavi::AdUnitNetwork::interstitialAd();  // the loaded interstitial, or null
//
// Everything runs on the main thread; without the asset every operation does nothing.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ScriptableSingleton.h"
#include "platform/services/AdUnitTypes.h"

namespace engine {
class BannerView;
class InterstitialAd;
class RewardBasedVideoAd;
}  // namespace engine

namespace Tavi {

enum class AdType { BANNER_TOP = 0, BANNER_BOTTOM = 1, INTERSTITIAL = 2 };

/// Banner sizes asked of the ad-unit network; each is the SDK's size of the same name.
enum class AdSize {
  BANNER = 0,
  SMART_BANNER = 1,
  IAB_BANNER = 2,
  LEADERBOARD = 3,
  MEDIUM_RECTANGLE = 4
};

engine::AdSize ToSdkSize(AdSize size);

class AdUnitNetwork : public ScriptableSingleton<AdUnitNetwork> {
 public:
  using Action = std::function<void()>;

  /// Length of an ad-unit identifier.
  static constexpr int adUnitIdLength = 38;

  AdSize bannerTopSize = AdSize::SMART_BANNER;
  AdSize bannerBottomSize = AdSize::SMART_BANNER;
  std::string bannerTopAndroid;
  std::string bannerBottomAndroid;
  std::string interstitialAndroid;
  std::string rewardVideoAndroid;
  std::string bannerTopIOS;
  std::string bannerBottomIOS;
  std::string interstitialIOS;
  std::string rewardVideoIOS;
  /// Show the ad as soon as it has loaded (otherwise banners are hidden once loaded).
  bool showBannerTopOnLoaded = false;
  bool showBannerBottomOnLoaded = false;
  bool showInstertitialOnLoaded = false;

  template <class V>
  void Reflect(V& v) {
    v("bannerTopSize", bannerTopSize);
    v("bannerBottomSize", bannerBottomSize);
    v("bannerTopAndroid", bannerTopAndroid);
    v("bannerBottomAndroid", bannerBottomAndroid);
    v("interstitialAndroid", interstitialAndroid);
    v("rewardVideoAndroid", rewardVideoAndroid);
    v("bannerTopIOS", bannerTopIOS);
    v("bannerBottomIOS", bannerBottomIOS);
    v("interstitialIOS", interstitialIOS);
    v("rewardVideoIOS", rewardVideoIOS);
    v("showBannerTopOnLoaded", showBannerTopOnLoaded);
    v("showBannerBottomOnLoaded", showBannerBottomOnLoaded);
    v("showInstertitialOnLoaded", showInstertitialOnLoaded);
  }

  AdUnitNetwork();
  ~AdUnitNetwork() override;

  /// The Android identifiers are the ones in use.
  static constexpr bool isAndroid = true;
  const std::string& bannerTop() const { return isAndroid ? bannerTopAndroid : bannerTopIOS; }
  const std::string& bannerBottom() const {
    return isAndroid ? bannerBottomAndroid : bannerBottomIOS;
  }
  const std::string& interstitial() const {
    return isAndroid ? interstitialAndroid : interstitialIOS;
  }
  const std::string& rewardVideo() const { return isAndroid ? rewardVideoAndroid : rewardVideoIOS; }

  /// Logs the initialisation and loads every ad. A failure is logged as one error line; the
  /// ads made before it stay, the others are not made (nothing is retried).
  void OnInitialized() override;

  // ---- The ads of the run (null until created) ------------------------------------------
  static engine::BannerView* bannerTopView();
  static engine::BannerView* bannerBottomView();
  static engine::InterstitialAd* interstitialAd();
  /// The network's shared reward-based video, once the start-up has loaded it.
  static engine::RewardBasedVideoAd* rewardBasedVideo();
  static bool isInterstitialLoaded();
  static bool isRewardVideoLoaded();

  // ---- Operations ----------------------------------------------------------------------
  /// Shows the types in order: a banner only while nothing has been shown yet; the
  /// interstitial if loaded. True if anything was shown.
  static bool Show(std::initializer_list<AdType> types);
  static bool Show(const std::vector<AdType>& types);
  /// Hides the banners among the types (the interstitial cannot be hidden). True if any was.
  static bool Hide(std::initializer_list<AdType> types);
  static bool Hide(const std::vector<AdType>& types);
  /// Destroys and creates anew, then loads, each ad of the types.
  static void Create(std::initializer_list<AdType> types);
  static void Create(const std::vector<AdType>& types);
  /// Plays the loaded reward-based video; completed runs when it pays (skipped and cancelled
  /// are kept but never run). True if a video was started.
  static bool ShowRewardVideo(Action completed, Action skipped, Action cancelled);
  /// False, with a warning, when the banner is missing.
  static bool ShowBanner(engine::BannerView* banner);
  static bool HideBanner(engine::BannerView* banner);
  /// True when the identifier is empty or has no space.
  static bool Validate(const std::string& adUnitId);

 private:
  void RequestRewardVideo();
  void RequestBanner(AdType type);
  void RequestInterstitial();
  void BannerLoaded(AdType type);
  void BannerClosed(AdType type);
  void InterstitialLoaded();
  void InterstitialClosed();
  void InterstitialFailed(const std::string& message);
  void RewardVideoRewarded(double amount);
  std::unique_ptr<engine::BannerView>& BannerSlot(AdType type);

  // What the wrapper holds for the run (one asset per run).
  Action rewardCompleted_;
  Action rewardSkipped_;
  Action rewardCancelled_;
  std::unique_ptr<engine::BannerView> bannerTopView_;
  std::unique_ptr<engine::BannerView> bannerBottomView_;
  std::unique_ptr<engine::InterstitialAd> interstitialAd_;
  engine::RewardBasedVideoAd* rewardBasedVideo_ = nullptr;
  bool rewardVideoSubscribed_ = false;
};

}  // namespace Tavi
