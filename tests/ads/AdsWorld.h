#pragma once

#include <string>

#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/services/AdScreen.h"
#include "platform/services/AdUnitSdk.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/PlacementSdk.h"
#include "tests/support/GameWorld.h"

namespace testing_support {

/// What the two simulated ad networks have to give in a test: fills from 0 (never) to 1.
struct AdsSetup {
  float bannerFill = 1.0f;
  float interstitialFill = 1.0f;
  float rewardVideoFill = 1.0f;
  float videoFill = 1.0f;          // the placement "video"
  float rewardedVideoFill = 1.0f;  // the placement "rewardedVideo"
  bool rewardedVideoSkippable = false;
  /// Chances that a shown video breaks off: the placement "video" and "rewardedVideo", the
  /// ad-unit reward-based video.
  float videoFail = 0.0f;
  float rewardedVideoFail = 0.0f;
  float rewardVideoFail = 0.0f;
  /// Load the ads' start-up scene (the AdsStartup prefab) at once.
  bool startUp = true;
};

/// The game's assets over a fresh data directory, on a virtual clock of 0.1 s frames, with the
/// simulators' settings as the game's assets have them but the fills of the setup; the ads'
/// start-up scene is loaded and started in the first frame (0.1 s) unless the setup says
/// otherwise. The ad-unit ads are ready 1 s later, the placements 1.5 s later.
class AdsWorld : public GameWorld {
 public:
  explicit AdsWorld(const AdsSetup& setup = {}) {
    world().SetFrameTime(0.1f);
    engine::AdUnitSdkSettings adUnit = engine::AdUnitSdk::Get().settings();
    adUnit.bannerFill = setup.bannerFill;
    adUnit.interstitialFill = setup.interstitialFill;
    adUnit.rewardVideoFill = setup.rewardVideoFill;
    adUnit.rewardVideoFail = setup.rewardVideoFail;
    engine::AdUnitSdk::Get().set_settings(adUnit);
    engine::PlacementSdkSettings placement = engine::PlacementSdk::Get().settings();
    for (engine::PlacementSettings& p : placement.placements) {
      if (p.name == "video") {
        p.fill = setup.videoFill;
        p.fail = setup.videoFail;
      }
      if (p.name == "rewardedVideo") {
        p.fill = setup.rewardedVideoFill;
        p.fail = setup.rewardedVideoFail;
        p.skippable = setup.rewardedVideoSkippable;
      }
    }
    engine::PlacementSdk::Get().set_settings(placement);
    if (setup.startUp) StartUp();
  }

  /// Loads the ads' start-up scene and runs its first frame, in which the networks start.
  void StartUp() {
    Load("Ads_Startup");
    world().Frame();
  }

  /// Runs frames until the real clock reads the given seconds since start.
  void RunUntil(double realSeconds) {
    while (engine::Time::unscaledTime() + 1e-6 < realSeconds)
      world().Frame();
  }

  static engine::AdScreen& screen() { return engine::AdScreen::Get(); }
  static const std::vector<engine::AnalyticsEvent>& events() {
    return engine::AnalyticsClient::Get().events();
  }
  engine::InputSystem& input() { return world().GetSystem<engine::InputSystem>(); }
};

}  // namespace testing_support
