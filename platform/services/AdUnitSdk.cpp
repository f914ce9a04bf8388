/*
 * Simulates an ad network whose ads load after a delay and fill by chance. Load only marks an ad
 * and sets its due time; AfterRoutines later draws the result, raises the loaded or failed event
 * and drops destroyed ads. ShowFullScreen hands a loaded ad to AdScreen and turns its end into
 * reward and closed events.
 */
#include "platform/services/AdUnitSdk.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "platform/data/Resources.h"
#include "platform/services/AdScreen.h"
#include "platform/services/RewardBasedVideoAd.h"

namespace engine {

AdUnitSdk& AdUnitSdk::Get() {
  return World::Current().GetSystem<AdUnitSdk>();
}

// Its own generator, so that ads filling or not never change the game's random draws.
AdUnitSdk::AdUnitSdk() : random_(World::Current().settings().seed ^ 0xAD0417u) {}

AdUnitSdk::~AdUnitSdk() = default;

const AdUnitSdkSettings& AdUnitSdk::settings() {
  if (settings_) return *settings_;
  if (const auto* asset = Resources::Load<AdUnitSdkSettings>(kSettingsAsset)) {
    settings_ = std::make_unique<AdUnitSdkSettings>(*asset);
  } else {
    Log::Warningf("{} ads: no resources/{}.json; the simulator fills every ad after 1 s",
                  kNetworkName, kSettingsAsset);
    settings_ = std::make_unique<AdUnitSdkSettings>();
  }
  if (const auto [member, problem] = settings_->Problem(); !member.empty()) {
    throw ContentError(std::string("resources/") + kSettingsAsset + ".json", "/" + member, problem);
  }
  return *settings_;
}

void AdUnitSdk::set_settings(const AdUnitSdkSettings& s) {
  settings_ = std::make_unique<AdUnitSdkSettings>(s);
}

RewardBasedVideoAd& AdUnitSdk::rewardBasedVideo() {
  if (!rewardVideo_) rewardVideo_.reset(new RewardBasedVideoAd());
  return *rewardVideo_;
}

std::vector<AdUnitSdk::BannerOnScreen> AdUnitSdk::visibleBanners() const {
  std::vector<BannerOnScreen> out;
  for (const auto& ad : ads_) {
    if (ad->kind == AdUnitAdState::Kind::Banner && !ad->destroyed && ad->loaded && ad->visible) {
      out.push_back({ad->adUnitId, ad->size, ad->position});
    }
  }
  return out;
}

void AdUnitSdk::Track(const std::shared_ptr<AdUnitAdState>& ad) {
  ads_.push_back(ad);
}

void AdUnitSdk::Load(AdUnitAdState& ad) {
  if (ad.destroyed) return;
  // Loading again before the due time restarts the wait, and loading a loaded ad withdraws it
  // until the new result is drawn.
  ad.loading = true;
  ad.loaded = false;
  ad.loadDue = Time::unscaledTime() + settings().loadDelay;
}

float AdUnitSdk::FillOf(AdUnitAdState::Kind kind) {
  switch (kind) {
    case AdUnitAdState::Kind::Banner:
      return settings().bannerFill;
    case AdUnitAdState::Kind::Interstitial:
      return settings().interstitialFill;
    case AdUnitAdState::Kind::RewardBasedVideo:
      return settings().rewardVideoFill;
  }
  return 1.0f;
}

bool AdUnitSdk::DrawFill(float fill) {
  // Certain outcomes use no random number, so the sequence advances only for fractions between 0
  // and 1. With 0.25, a draw of 0.1 fills and 0.6 does not.
  if (fill >= 1.0f) return true;
  if (fill <= 0.0f) return false;
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < fill;
}

void AdUnitSdk::AfterRoutines() {
  const double now = Time::unscaledTime();
  // A copy: handlers may create, load and destroy ads while their events are raised.
  const auto ads = ads_;
  for (const auto& ad : ads) {
    // A handler run earlier in this loop may have destroyed a later ad, hence the test for each
    // one.
    if (ad->destroyed || !ad->loading || now + 1e-6 < ad->loadDue) continue;
    // Cleared before the events, so a handler that calls Load again starts a fresh load that
    // nothing here undoes.
    ad->loading = false;
    if (DrawFill(FillOf(ad->kind))) {
      ad->loaded = true;
      if (ad->kind == AdUnitAdState::Kind::Banner) ad->visible = true;  // banners show once loaded
      ad->onLoaded.Raise();
    } else {
      ad->onFailedToLoad.Raise(settings().noFillMessage);
    }
  }
  std::erase_if(ads_, [](const std::shared_ptr<AdUnitAdState>& ad) { return ad->destroyed; });
}

bool AdUnitSdk::ShowFullScreen(const std::shared_ptr<AdUnitAdState>& ad) {
  if (ad->destroyed || !ad->loaded) {
    Log::Warningf("{} ads: '{}' is not loaded and cannot be shown", kNetworkName, ad->adUnitId);
    return false;
  }
  const bool reward = ad->kind == AdUnitAdState::Kind::RewardBasedVideo;
  const AdUnitSdkSettings& s = settings();
  // Built now and captured by value, since set_settings may free s before the ad ends.
  AdReward payment{s.rewardType, s.rewardAmount};
  const bool fails = reward && DrawFill(s.rewardVideoFail);
  float length = reward ? s.rewardVideoLength : s.interstitialLength;
  // Taking the smaller value keeps a failing video that is shorter than kFailAfter from being
  // lengthened.
  if (fails) length = std::min(AdUnitSdkSettings::kFailAfter, length);
  const bool shown = AdScreen::Get().Begin(
      kNetworkName, reward ? AdScreenKind::RewardedVideo : AdScreenKind::Interstitial, ad->adUnitId,
      length, true, [ad, reward, payment, fails](bool watchedToEnd) {
        // The captured pointer keeps the state alive until the ad ends; one destroyed meanwhile
        // raises no events.
        if (ad->destroyed) return;
        if (fails)
          Log::Warningf("{} ads: '{}' broke off while playing", kNetworkName, ad->adUnitId);
        // A failing video still plays its shortened length to the end, so watchedToEnd can be true
        // and fails has to block the reward.
        if (reward && watchedToEnd && !fails) ad->onRewarded.Raise(payment);
        // Tested again because the reward handler may have destroyed the ad.
        if (!ad->destroyed) ad->onClosed.Raise();
      });
  // When Begin refuses because another ad is on show, this one stays loaded for another try.
  if (shown) ad->loaded = false;  // an ad shows once
  return shown;
}

}  // namespace engine
