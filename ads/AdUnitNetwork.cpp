/*
 * Keeps two banners, an interstitial and the shared reward-based video of the ad-unit network
 * requested through the run. OnInitialized asks for all four in turn, and each request adds its
 * handlers and starts a load. The close events lead back to the matching request, so a used ad is
 * followed by a fresh load. The static accessors read what the asset holds and give null without
 * an asset; Show, Hide and ShowRewardVideo build on them.
 */
#include "ads/AdUnitNetwork.h"

#include <exception>
#include <stdexcept>

#include "ads/Monetization.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/ContentError.h"
#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/RewardBasedVideoAd.h"

// Index of this file:
// [SECTION] Start-up
// [SECTION] Events
// [SECTION] The ads of the run
// [SECTION] Operations

namespace Tavi {

namespace {

constexpr const char* kRed = "FF0000";

std::string Red(std::string_view text) {
  return String::color(text, kRed);
}

// Every type but BANNER_TOP reads as the bottom banner, so INTERSTITIAL must not be passed. The
// same holds for BannerSlot and RequestBanner.
const char* BannerName(AdType type) {
  return type == AdType::BANNER_TOP ? "BANNER_TOP" : "BANNER_BOTTOM";
}

const char* PositionName(const engine::BannerView& banner) {
  return banner.position() == engine::AdPosition::Top ? "TOP" : "BOTTOM";
}

/// An identifier the SDK would refuse: the start-up stops there (and says so in one line).
void Require(const std::string& adUnitId) {
  if (!AdUnitNetwork::Validate(adUnitId)) {
    throw std::invalid_argument("the ad-unit identifier '" + adUnitId + "' contains a space");
  }
}

}  // namespace

engine::AdSize ToSdkSize(AdSize size) {
  switch (size) {
    case AdSize::BANNER:
      return engine::AdSize::Banner;
    case AdSize::SMART_BANNER:
      return engine::AdSize::SmartBanner;
    case AdSize::IAB_BANNER:
      return engine::AdSize::IABBanner;
    case AdSize::LEADERBOARD:
      return engine::AdSize::Leaderboard;
    case AdSize::MEDIUM_RECTANGLE:
      return engine::AdSize::MediumRectangle;
  }
  // Reached only by a value outside the enum; RequestBanner refuses such a value before it calls
  // this.
  return engine::AdSize::SmartBanner;
}

// Constructor and destructor are defined here because the header only forward-declares BannerView
// and InterstitialAd, and the unique_ptr members need the complete types to delete them.
AdUnitNetwork::AdUnitNetwork() = default;
AdUnitNetwork::~AdUnitNetwork() = default;

// [SECTION] Start-up ------------------------------------------------------------------------------

void AdUnitNetwork::OnInitialized() {
  ScriptableSingleton<AdUnitNetwork>::OnInitialized();
  // The requests throw on an identifier with a space or a banner size out of range, and the catch
  // lets the game go on without the remaining ads. The order decides what is left: if the bottom
  // banner throws, the video and the top banner are already requested and the interstitial is not.
  try {
    engine::Log::Info("AdUnitNetwork: initialising the ads");
    RequestRewardVideo();
    RequestBanner(AdType::BANNER_TOP);
    RequestBanner(AdType::BANNER_BOTTOM);
    RequestInterstitial();
  } catch (const std::exception& e) {
    engine::Log::Errorf("AdUnitNetwork: the ads could not be started: {}", e.what());
  }
}

void AdUnitNetwork::RequestRewardVideo() {
  const engine::AdRequest request;
  engine::RewardBasedVideoAd& video = engine::RewardBasedVideoAd::Instance();
  // Stored before the identifier is checked, so rewardBasedVideo() gives the video even if the
  // load is then refused.
  rewardBasedVideo_ = &video;
  // The video is a shared instance that outlives each load, so its handlers are added once. Adding
  // them again on every reload would run the reward callback twice for one video after the first
  // close.
  if (!rewardVideoSubscribed_) {
    rewardVideoSubscribed_ = true;
    video.OnAdClosed().Add([this] { RequestRewardVideo(); });
    video.OnAdRewarded().Add([this](const engine::AdReward& r) { RewardVideoRewarded(r.amount); });
    video.OnAdLoaded().Add([] { Monetization::Log("Reward video ads LOADED!"); });
  } else {
    Monetization::Log("No need subscribe new event for Reward Video Ads");
  }
  Require(rewardVideo());
  video.LoadAd(request, rewardVideo());
  Monetization::Log(Red("Request VIDEO REWARD!"));
}

std::unique_ptr<engine::BannerView>& AdUnitNetwork::BannerSlot(AdType type) {
  return type == AdType::BANNER_TOP ? bannerTopView_ : bannerBottomView_;
}

void AdUnitNetwork::RequestBanner(AdType type) {
  const bool top = type == AdType::BANNER_TOP;
  const std::string& id = top ? bannerTop() : bannerBottom();
  Require(id);
  const AdSize size = top ? bannerTopSize : bannerBottomSize;
  // The sizes come from the settings asset, so a number outside the enum is possible: 5 or -1
  // stops here, with the path of the field at fault.
  if (static_cast<int>(size) < 0 || size > AdSize::MEDIUM_RECTANGLE) {
    throw engine::ContentError("resources/AdUnitNetwork.json",
                               top ? "/bannerTopSize" : "/bannerBottomSize",
                               "expected a banner size from 0 to 4");
  }
  auto banner = std::make_unique<engine::BannerView>(
      id, ToSdkSize(size), top ? engine::AdPosition::Top : engine::AdPosition::Bottom);
  // The handlers keep the type, not a pointer to the banner, and look in the slot when they run.
  // They therefore work on the banner that is in use at that moment.
  banner->OnAdClosed().Add([this, type] { BannerClosed(type); });
  banner->OnAdLoaded().Add([this, type] { BannerLoaded(type); });
  banner->LoadAd(engine::AdRequest{});
  // Assigning would delete a banner still in the slot; on a repeat request BannerClosed has
  // already emptied it.
  BannerSlot(type) = std::move(banner);
  Monetization::Log(Red("Request BANNER"));
}

void AdUnitNetwork::RequestInterstitial() {
  // The old ad goes before the identifier is checked, so a refused identifier leaves the slot
  // empty, not filled with a used ad.
  if (interstitialAd_) interstitialAd_->Destroy();
  interstitialAd_.reset();
  Require(interstitial());
  interstitialAd_ = std::make_unique<engine::InterstitialAd>(interstitial());
  // The handlers are added before LoadAd, so that no result of the load can be missed.
  interstitialAd_->OnAdClosed().Add([this] { InterstitialClosed(); });
  interstitialAd_->OnAdLoaded().Add([this] { InterstitialLoaded(); });
  interstitialAd_->OnAdFailedToLoad().Add(
      [this](const std::string& message) { InterstitialFailed(message); });
  interstitialAd_->LoadAd(engine::AdRequest{});
  Monetization::Log(Red("Request INTERSTITIAL!"));
}

// [SECTION] Events --------------------------------------------------------------------------------

void AdUnitNetwork::BannerLoaded(AdType type) {
  Monetization::Log(std::string(BannerName(type)) + " was loaded");
  const bool showOnLoaded =
      type == AdType::BANNER_TOP ? showBannerTopOnLoaded : showBannerBottomOnLoaded;
  // Unless its flag is set, a loaded banner stays off the screen until Show asks for it.
  if (!showOnLoaded && BannerSlot(type)) BannerSlot(type)->Hide();
}

// Serves both the close event and Create. An empty slot is no error: the method then goes straight
// to the new request.
void AdUnitNetwork::BannerClosed(AdType type) {
  // Destroying the banner takes its handlers with it.
  if (auto& banner = BannerSlot(type)) {
    banner->Destroy();
    banner.reset();
  }
  RequestBanner(type);
}

void AdUnitNetwork::InterstitialLoaded() {
  if (!isInterstitialLoaded()) return;
  if (showInstertitialOnLoaded) {
    // Works once per run: the flag is cleared before Show, since each close loads the next
    // interstitial, which would otherwise open by itself, and so on without end.
    showInstertitialOnLoaded = false;
    interstitialAd_->Show();
  }
  Monetization::Log("INTERTSTITIAL was loaded");
}

void AdUnitNetwork::InterstitialClosed() {
  if (interstitialAd_) {
    interstitialAd_->Destroy();
    interstitialAd_.reset();
  }
  // The game returns to speed 1 whoever showed the ad. Create with INTERSTITIAL comes through here
  // too, so it also resets the speed.
  engine::Time::set_timeScale(1.0f);
  RequestInterstitial();
}

void AdUnitNetwork::InterstitialFailed(const std::string& message) {
  // No new attempt: the next one comes with the next close.
  engine::Log::Info("Failed to load interstitital, reason: " + message);
}

void AdUnitNetwork::RewardVideoRewarded(double amount) {
  Monetization::Log("Reward user: " + String::format("{0}", amount));
  // The callback stays set after it has run, until ShowRewardVideo replaces it. The amount is only
  // logged, so the callback itself decides what the player gets.
  if (rewardCompleted_) rewardCompleted_();
}

// [SECTION] The ads of the run --------------------------------------------------------------------

engine::BannerView* AdUnitNetwork::bannerTopView() {
  AdUnitNetwork* asset = instance();
  return asset ? asset->bannerTopView_.get() : nullptr;
}

engine::BannerView* AdUnitNetwork::bannerBottomView() {
  AdUnitNetwork* asset = instance();
  return asset ? asset->bannerBottomView_.get() : nullptr;
}

engine::InterstitialAd* AdUnitNetwork::interstitialAd() {
  AdUnitNetwork* asset = instance();
  return asset ? asset->interstitialAd_.get() : nullptr;
}

engine::RewardBasedVideoAd* AdUnitNetwork::rewardBasedVideo() {
  AdUnitNetwork* asset = instance();
  return asset ? asset->rewardBasedVideo_ : nullptr;
}

// An interstitial exists from its request on, while it may still be loading, so a non-null pointer
// alone does not mean it can be shown.
bool AdUnitNetwork::isInterstitialLoaded() {
  const engine::InterstitialAd* ad = interstitialAd();
  return ad && ad->IsLoaded();
}

bool AdUnitNetwork::isRewardVideoLoaded() {
  const engine::RewardBasedVideoAd* video = rewardBasedVideo();
  return video && video->IsLoaded();
}

// [SECTION] Operations ----------------------------------------------------------------------------

bool AdUnitNetwork::Show(std::initializer_list<AdType> types) {
  return Show(std::vector<AdType>(types));
}

bool AdUnitNetwork::Show(const std::vector<AdType>& types) {
  bool result = false;
  for (const AdType type : types) {
    switch (type) {
      case AdType::BANNER_TOP:
        // Banners act as a fallback list: for top then bottom, the bottom one is tried only if the
        // top one is missing.
        if (!result) result = ShowBanner(bannerTopView());
        break;
      case AdType::BANNER_BOTTOM:
        if (!result) result = ShowBanner(bannerBottomView());
        break;
      case AdType::INTERSTITIAL:
        if (isInterstitialLoaded()) {
          interstitialAd()->Show();
          // A shown ad is used up; one still loaded could not take the screen.
          result = !isInterstitialLoaded();
          Monetization::Log(Red("SHOW INTERSTITIAL"));
        } else {
          Monetization::Log("INTERSTITIAL wasn't loaded.");
        }
        break;
    }
  }
  return result;
}

bool AdUnitNetwork::Hide(std::initializer_list<AdType> types) {
  return Hide(std::vector<AdType>(types));
}

bool AdUnitNetwork::Hide(const std::vector<AdType>& types) {
  bool result = false;
  for (const AdType type : types) {
    switch (type) {
      case AdType::BANNER_TOP:
        // The call stands left of || so that it runs even when result is already true; the other
        // way round, the second banner would stay on screen.
        result = HideBanner(bannerTopView()) || result;
        break;
      case AdType::BANNER_BOTTOM:
        result = HideBanner(bannerBottomView()) || result;
        break;
      case AdType::INTERSTITIAL:
        engine::Log::Warning("Can't hide INTERSTITIAL");
        break;
    }
  }
  return result;
}

void AdUnitNetwork::Create(std::initializer_list<AdType> types) {
  Create(std::vector<AdType>(types));
}

void AdUnitNetwork::Create(const std::vector<AdType>& types) {
  AdUnitNetwork* asset = instance();
  if (!asset) return;
  for (const AdType type : types) {
    // Reuses the close handlers, which already destroy the ad, empty its slot and request a new
    // one.
    if (type == AdType::INTERSTITIAL) {
      asset->InterstitialClosed();
    } else {
      asset->BannerClosed(type);
    }
  }
}

bool AdUnitNetwork::ShowRewardVideo(Action completed, Action skipped, Action cancelled) {
  AdUnitNetwork* asset = instance();
  // Leaving here keeps the callbacks of an earlier video untouched.
  if (!asset || !isRewardVideoLoaded()) return false;
  // The callbacks are set before Show, so a reward that arrives during the call already finds the
  // new one.
  asset->rewardCompleted_ = std::move(completed);
  asset->rewardSkipped_ = std::move(skipped);
  asset->rewardCancelled_ = std::move(cancelled);
  asset->rewardBasedVideo_->Show();
  // A shown video is used up; one still loaded could not take the screen.
  return !isRewardVideoLoaded();
}

// True means that the banner exists and was told to show, not that its ad has finished loading.
bool AdUnitNetwork::ShowBanner(engine::BannerView* banner) {
  if (!banner) {
    engine::Log::Warning("BANNER wasn't loaded!\n Show failed.");
    return false;
  }
  banner->Show();
  Monetization::Log(Red(String::format("SHOW BANNER_{0}", PositionName(*banner))));
  return true;
}

bool AdUnitNetwork::HideBanner(engine::BannerView* banner) {
  if (!banner) {
    engine::Log::Warning("BANNER wasn't loaded!\n Hide failed.");
    return false;
  }
  banner->Hide();
  Monetization::Log(Red(String::format("HIDE BANNER_{0}", PositionName(*banner))));
  return true;
}

bool AdUnitNetwork::Validate(const std::string& adUnitId) {
  // Only the space character counts: "ab cd" is refused, while the length is not checked against
  // adUnitIdLength.
  return adUnitId.empty() || adUnitId.find(' ') == std::string::npos;
}

}  // namespace Tavi
