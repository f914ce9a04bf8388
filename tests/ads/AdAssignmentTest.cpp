/*
 * Plays AdAssignment against the two simulated ad networks and reads the outcome from the ad
 * screen, the analytics events, the time of the last ad and the game's time scale. The case tables
 * build an AdsWorld per row, so the clock, the events and the loaded ads begin afresh each time.
 * Within a row the order matters: the fills are set before the world is built, the clock is run on
 * until the ads have loaded or the cool-down is over, and only then is an ad asked for. Times
 * passed to RunUntil are points on the real clock, not durations.
 */
#include "ads/AdAssignment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ads/AdUnitNetwork.h"
#include "platform/core/Log.h"
#include "tests/ads/AdsWorld.h"

using testing_support::AdsSetup;
using testing_support::AdsWorld;

namespace {

/// The ad events sent so far, as the network each names.
std::vector<std::string> AdEventNetworks() {
  // The fields are checked while collecting, so a test that compares only the networks still fails
  // on an ad event with another action, type or placement.
  std::vector<std::string> out;
  for (const engine::AnalyticsEvent& e : AdsWorld::events()) {
    if (e.category != engine::AnalyticsEvent::Category::Ad) continue;
    EXPECT_EQ(e.action, engine::AnalyticsAdAction::Show);
    EXPECT_EQ(e.adType, engine::AnalyticsAdType::Interstitial);
    EXPECT_EQ(e.placement, "1234");
    out.push_back(e.network);
  }
  return out;
}

// One request for an interstitial at a given real time, with or without a rewarded video before
// it.
struct CooldownCase {
  const char* name;
  std::optional<double> rewardedVideoAt;  // real seconds; a rewarded video is watched then
  double showAt;
  bool shown;
};

// The limit itself counts as enough: 75.0 - 0 shows an ad and 74.9 - 0 does not. A rewarded video
// moves the starting point, so after one at 80 s the next interstitial is due at 155 s.
TEST(AdAssignmentTest, AnInterstitialComesAtMostEvery75RealSeconds) {
  const CooldownCase cases[] = {
      {"74.9 s after the start", std::nullopt, 74.9, false},
      {"75 s after the start", std::nullopt, 75.0, true},
      {"74.9 s after a rewarded video", 80.0, 154.9, false},
      {"75 s after a rewarded video", 80.0, 155.0, true},
  };
  for (const CooldownCase& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld ads;
    if (c.rewardedVideoAt) {
      ads.RunUntil(*c.rewardedVideoAt);
      ASSERT_TRUE(AdAssignment::ForceShowAds(nullptr, nullptr));
      // The cool-down counts from the moment the video is started, not from its end.
      EXPECT_NEAR(AdAssignment::lastAdsTime(), *c.rewardedVideoAt, 1e-4);
      ads.RunUntil(*c.rewardedVideoAt + 20.0);  // the video has played and gone
      // The screen has to be free here, or the rewarded video would be taken for the interstitial
      // in the check after ShowAds.
      ASSERT_FALSE(AdsWorld::screen().showing());
    }
    ads.RunUntil(c.showAt);
    // Read just before the call, because it is about 80 rather than 0 in the rows with a rewarded
    // video; a refused call must leave it exactly as it was.
    const double before = AdAssignment::lastAdsTime();
    AdAssignment::ShowAds();
    EXPECT_EQ(AdsWorld::screen().showing(), c.shown);
    if (c.shown) {
      EXPECT_EQ(AdsWorld::screen().kind(), engine::AdScreenKind::Interstitial);
      EXPECT_NEAR(AdAssignment::lastAdsTime(), c.showAt, 1e-4) << "the cool-down starts again";
      EXPECT_EQ(AdEventNetworks(), std::vector<std::string>{"AdUnit"});
    } else {
      EXPECT_EQ(AdAssignment::lastAdsTime(), before);
      // In the row with a rewarded video this also shows that the video itself sent no ad event.
      EXPECT_TRUE(AdEventNetworks().empty());
    }
  }
}

TEST(AdAssignmentTest, TheInterstitialComesFromTheNetworkThatHasOneAndTheAdEventNamesIt) {
  struct Case {
    const char* name;
    float interstitialFill;
    const char* network;
  };
  const Case cases[] = {
      {"both have one: the ad-unit network goes first", 1.0f, "AdUnit"},
      {"only the placement video is ready", 0.0f, "Placement"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsSetup setup;
    setup.interstitialFill = c.interstitialFill;
    AdsWorld ads(setup);
    // At 75 s both networks have finished loading and the cool-down is over, so the fill alone
    // decides which network is used.
    ads.RunUntil(75.0);
    AdAssignment::TryShowAds();
    ASSERT_TRUE(AdsWorld::screen().showing());
    EXPECT_EQ(AdsWorld::screen().network(), c.network);
    EXPECT_EQ(AdEventNetworks(), std::vector<std::string>{c.network});
  }
}

TEST(AdAssignmentTest, WithNeitherNetworkReadyNothingShowsAndTheNextCallTriesAgainAtOnce) {
  AdsSetup setup;
  setup.startUp = false;
  AdsWorld ads(setup);
  ads.RunUntil(75.0);
  // This runs one frame, to 75.1 s, so the ad-unit ads are ready at about 76.1 s and the
  // placements at about 76.6 s.
  ads.StartUp();  // the ads only start loading now: ready 1.5 s later
  AdAssignment::ShowAds();
  EXPECT_FALSE(AdsWorld::screen().showing());
  EXPECT_EQ(AdAssignment::lastAdsTime(), 0.0) << "the cool-down is not restarted";
  EXPECT_TRUE(AdEventNetworks().empty());

  // Both networks are ready by now, only 2 s after the call that showed nothing. Had that call
  // restarted the cool-down, the next ad would have had to wait until about 150 s.
  ads.RunUntil(77.0);
  AdAssignment::ShowAds();
  EXPECT_TRUE(AdsWorld::screen().showing()) << "no 75 s wait after a call that showed nothing";
  EXPECT_NEAR(AdAssignment::lastAdsTime(), 77.0, 1e-4);
}

// One rewarded video from request to ending. The fills and the failure chance are 0 or 1, so no
// row depends on luck.
struct RewardCase {
  const char* name;
  float placementFill;  // the placement "rewardedVideo"
  float adUnitFill;     // the ad-unit reward-based video
  bool skippable;       // the placement video may be closed early
  float fail;           // chance that the video shown breaks off
  bool viewerCloses;    // the viewer closes the video two seconds in
  // Expected both from IsRewardAdsAvaiable before the request and from ForceShowAds as its result.
  bool started;
  const char* network;  // on the ad screen
  int successes;
  int failures;
};

// The placement network is used whenever it has a video, so the ad-unit rows need a placement fill
// of 0. An ad-unit video that is closed early or breaks off runs neither action, while a placement
// one runs the failed action.
TEST(AdAssignmentTest, ARewardedVideoPaysWhenWatchedAndRunsTheFailedActionOnlyForAPlacementOne) {
  const RewardCase cases[] = {
      {"placement video watched to its end", 1, 1, false, 0, false, true, "Placement", 1, 0},
      {"placement video skipped", 1, 1, true, 0, true, true, "Placement", 0, 1},
      {"placement video broke off", 1, 1, false, 1, false, true, "Placement", 0, 1},
      {"ad-unit video watched to its end", 0, 1, false, 0, false, true, "AdUnit", 1, 0},
      {"ad-unit video closed early", 0, 1, false, 0, true, true, "AdUnit", 0, 0},
      {"ad-unit video broke off", 0, 1, false, 1, false, true, "AdUnit", 0, 0},
      {"no video ready", 0, 0, false, 0, false, false, "", 0, 0},
  };
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(c.name);
    AdsSetup setup;
    // The two names differ by two letters: rewardedVideoFill belongs to the placement network,
    // rewardVideoFill to the ad-unit one.
    setup.rewardedVideoFill = c.placementFill;
    setup.rewardVideoFill = c.adUnitFill;
    setup.rewardedVideoSkippable = c.skippable;
    // Both networks get the same chance, but only the one whose video is shown can act on it.
    setup.rewardedVideoFail = c.fail;
    setup.rewardVideoFail = c.fail;
    AdsWorld ads(setup);
    ads.RunUntil(10.0);
    EXPECT_EQ(AdAssignment::IsRewardAdsAvaiable(), c.started);
    int successes = 0;
    int failures = 0;
    engine::Log::Capture log;
    // Only 10 s have passed since the start, so a rewarded video does not wait for the 75 s
    // cool-down of the interstitials.
    const bool started =
        AdAssignment::ForceShowAds([&successes] { ++successes; }, [&failures] { ++failures; });
    EXPECT_TRUE(log.Contains("Force show ads!!!!"));
    EXPECT_EQ(started, c.started);
    EXPECT_EQ(AdsWorld::screen().showing(), c.started);
    if (c.started) {
      EXPECT_EQ(AdsWorld::screen().network(), c.network);
    }
    // A request that finds no video leaves the cool-down where it was, at 0.
    EXPECT_NEAR(AdAssignment::lastAdsTime(), c.started ? 10.0 : 0.0, 1e-4);
    if (c.viewerCloses) {
      ads.RunUntil(12.0);
      EXPECT_TRUE(AdsWorld::screen().Close());
    }
    // Leaves 20 s from the request, enough for a full video to end and for an action that ran
    // twice to be counted.
    ads.RunUntil(30.0);
    EXPECT_FALSE(AdsWorld::screen().showing());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(successes, c.successes);
    EXPECT_EQ(failures, c.failures);
    EXPECT_TRUE(AdEventNetworks().empty()) << "rewarded videos send no interstitial event";
  }
}

TEST(AdAssignmentTest, RewardedVideosAreAvailableWhileEitherNetworkHasOne) {
  struct Case {
    float placementFill;
    float adUnitFill;
    bool available;
  };
  const Case cases[] = {{1, 1, true}, {1, 0, true}, {0, 1, true}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "placement " << c.placementFill << ", ad-unit " << c.adUnitFill);
    AdsSetup setup;
    setup.rewardedVideoFill = c.placementFill;
    setup.rewardVideoFill = c.adUnitFill;
    AdsWorld ads(setup);
    // Only the start-up frame at 0.1 s has run, so even a fill of 1 has nothing to offer yet.
    EXPECT_FALSE(AdAssignment::IsRewardAdsAvaiable()) << "nothing has loaded yet";
    ads.RunUntil(2.0);
    EXPECT_EQ(AdAssignment::IsRewardAdsAvaiable(), c.available);
  }
}

// One way for a full-screen ad to end, after which the game has to run again.
struct EndingCase {
  const char* name;
  float interstitialFill;  // 0: the interstitial comes from the placement network
  float videoFail;         // chance that the placement video breaks off
  bool viewerCloses;
};

// Showing an ad sets the time scale to 0, and each ending has to set it back to 1. A path that
// forgot to do so would leave the game frozen.
TEST(AdAssignmentTest, AFullScreenAdPausesTheGameAndEveryEndingGivesItsTimeBack) {
  const EndingCase cases[] = {
      {"ad-unit interstitial closed", 1, 0, true},
      {"ad-unit interstitial watched to its end", 1, 0, false},
      {"placement video skipped", 0, 0, true},
      {"placement video finished", 0, 0, false},
      {"placement video failed", 0, 1, false},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    AdsSetup setup;
    setup.interstitialFill = c.interstitialFill;
    setup.videoFail = c.videoFail;
    AdsWorld ads(setup);
    ads.RunUntil(75.0);
    AdAssignment::ShowAds();
    ASSERT_TRUE(AdsWorld::screen().showing());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // RunUntil reads the unscaled clock, so frames and the ad go on while the time scale is 0;
    // waiting on scaled time would never end.
    ads.RunUntil(75.5);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "still paused while it shows";
    if (c.viewerCloses) {
      // AdsSetup has no skippable switch for the placement "video", so the skipped row relies on
      // the game's own settings allowing it to be closed.
      EXPECT_TRUE(AdsWorld::screen().Close());
    }
    // An interstitial plays for 5 s, so one shown at 75.0 s and not closed is over by about 80 s.
    ads.RunUntil(82.0);
    EXPECT_FALSE(AdsWorld::screen().showing());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  }
}

TEST(AdAssignmentTest, ThePlacementNetworkReportingAFailureGivesTheGameItsTimeBack) {
  AdsWorld ads;
  ads.RunUntil(2.0);
  // The game stands frozen when the network reports a failure instead of an ad.
  engine::Time::set_timeScale(0.0f);
  // Goes to the SDK directly with the callback of AdAssignment; a placement name it does not know
  // brings about the failure.
  engine::PlacementSdk::Get().Show("no such placement", &AdAssignment::AdsCallback);
  ads.RunUntil(2.1);
  // The scale was set to 0 by hand, as it would otherwise be 1 already and the check would pass
  // without the callback doing anything.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(AdAssignmentTest, TheAdUnitInterstitialIsLoadedAgainAfterItCloses) {
  AdsWorld ads;
  ads.RunUntil(75.0);
  AdAssignment::ShowAds();
  EXPECT_FALSE(Tavi::AdUnitNetwork::isInterstitialLoaded()) << "a shown ad is used up";
  ads.RunUntil(81.0);  // 5 s of ad, 1 s of loading
  EXPECT_TRUE(Tavi::AdUnitNetwork::isInterstitialLoaded());
  // This is 81 s after the first interstitial, so the cool-down is over as well as the reload.
  ads.RunUntil(156.0);
  AdAssignment::ShowAds();
  EXPECT_EQ(AdsWorld::screen().network(), "AdUnit");
  // The outer parentheses are needed because the preprocessor would otherwise split the macro's
  // arguments at the comma inside the braces.
  EXPECT_EQ(AdEventNetworks(), (std::vector<std::string>{"AdUnit", "AdUnit"}));
}

}  // namespace
