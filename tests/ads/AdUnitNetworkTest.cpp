/*
 * Follows the ads of AdUnitNetwork through loading, showing, closing and loading again on the
 * simulated SDK. The views are reached through static accessors, while identifiers, sizes and
 * flags sit in the asset behind instance(). A test that changes the asset therefore builds its
 * world without the start-up, edits the asset and then calls StartUp, which makes the ads from it.
 * The start-up frame ends at 0.1 s and an ad takes 1 s to load, so 1.1 s is the first time at
 * which ads are ready.
 */
#include "ads/AdUnitNetwork.h"

#include <gtest/gtest.h>

#include <string>

#include "ads/Monetization.h"
#include "platform/core/Log.h"
#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/RewardBasedVideoAd.h"
#include "tests/ads/AdsWorld.h"

using Tavi::AdType;
using Tavi::AdUnitNetwork;
using testing_support::AdsSetup;
using testing_support::AdsWorld;

namespace {

// Leaves the start-up to the test, which can first change the asset or open a log capture.
AdsSetup WithoutStartUp() {
  AdsSetup setup;
  setup.startUp = false;
  return setup;
}

TEST(AdUnitNetworkTest, TheStartUpLoadsEveryAdForTheAndroidIdentifiers) {
  AdsWorld ads;
  // The identifiers are compared with the asset, so the test holds when the asset's values change,
  // as long as they keep the set length.
  AdUnitNetwork& asset = *AdUnitNetwork::instance();
  ASSERT_TRUE(AdUnitNetwork::IsInitialized());
  ASSERT_NE(AdUnitNetwork::bannerTopView(), nullptr);
  ASSERT_NE(AdUnitNetwork::bannerBottomView(), nullptr);
  ASSERT_NE(AdUnitNetwork::interstitialAd(), nullptr);
  ASSERT_NE(AdUnitNetwork::rewardBasedVideo(), nullptr);
  EXPECT_EQ(AdUnitNetwork::bannerTopView()->adUnitId(), asset.bannerTopAndroid);
  EXPECT_EQ(AdUnitNetwork::bannerTopView()->position(), engine::AdPosition::Top);
  EXPECT_EQ(AdUnitNetwork::bannerTopView()->size(), engine::AdSize::SmartBanner);
  EXPECT_EQ(AdUnitNetwork::bannerBottomView()->adUnitId(), asset.bannerBottomAndroid);
  EXPECT_EQ(AdUnitNetwork::bannerBottomView()->position(), engine::AdPosition::Bottom);
  EXPECT_EQ(AdUnitNetwork::interstitialAd()->adUnitId(), asset.interstitialAndroid);
  EXPECT_EQ(AdUnitNetwork::rewardBasedVideo()->adUnitId(), asset.rewardVideoAndroid);
  for (const std::string* id : {&asset.bannerTopAndroid, &asset.bannerBottomAndroid,
                                &asset.interstitialAndroid, &asset.rewardVideoAndroid}) {
    EXPECT_EQ(id->size(), size_t{AdUnitNetwork::adUnitIdLength}) << *id;
  }
  // Start-up creates the ads but does not wait for them; the same question is answered with true
  // one second later.
  EXPECT_FALSE(AdUnitNetwork::isInterstitialLoaded());
  ads.RunUntil(1.1);
  EXPECT_TRUE(AdUnitNetwork::isInterstitialLoaded());
  EXPECT_TRUE(AdUnitNetwork::isRewardVideoLoaded());
}

// Loading and showing are separate: both banners load in each row, and the flag of a banner
// decides whether it appears by itself.
TEST(AdUnitNetworkTest, ALoadedBannerStaysHiddenUnlessItsFlagSaysShow) {
  struct Case {
    bool showTop;
    bool showBottom;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(testing::Message() << "top " << c.showTop << ", bottom " << c.showBottom);
    AdsWorld ads(WithoutStartUp());
    // Set before StartUp, so the flags are in place when the banners finish loading.
    AdUnitNetwork::instance()->showBannerTopOnLoaded = c.showTop;
    AdUnitNetwork::instance()->showBannerBottomOnLoaded = c.showBottom;
    ads.StartUp();
    ads.RunUntil(2.0);
    ASSERT_TRUE(AdUnitNetwork::bannerTopView()->isLoaded());
    ASSERT_TRUE(AdUnitNetwork::bannerBottomView()->isLoaded());
    EXPECT_EQ(AdUnitNetwork::bannerTopView()->isVisible(), c.showTop);
    EXPECT_EQ(AdUnitNetwork::bannerBottomView()->isVisible(), c.showBottom);
    // The two bools add up as integers, so a row with top on and bottom off expects 0 + 1 = 1
    // visible banner.
    EXPECT_EQ(engine::AdUnitSdk::Get().visibleBanners().size(), size_t(c.showTop + c.showBottom));
  }
}

TEST(AdUnitNetworkTest, AClosedBannerIsReplacedByANewOneAtTheSamePosition) {
  for (const AdType type : {AdType::BANNER_TOP, AdType::BANNER_BOTTOM}) {
    const bool top = type == AdType::BANNER_TOP;
    SCOPED_TRACE(top ? "top" : "bottom");
    AdsWorld ads;
    ads.RunUntil(2.0);
    // Looks the view up again on each call, because Close puts another view in its place and a
    // pointer taken earlier would not lead to the new one.
    auto banner = [top] {
      return top ? AdUnitNetwork::bannerTopView() : AdUnitNetwork::bannerBottomView();
    };
    ASSERT_TRUE(AdUnitNetwork::Show({type}));
    // Kept as a copy, since the view it comes from is about to be replaced.
    const std::string id = banner()->adUnitId();
    // The replacement is made within this call: the new view is read straight afterwards, with no
    // frame in between.
    banner()->Close();  // the viewer comes back from the banner's ad
    engine::BannerView* fresh = banner();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->position(), top ? engine::AdPosition::Top : engine::AdPosition::Bottom);
    EXPECT_EQ(fresh->adUnitId(), id);
    EXPECT_FALSE(fresh->isLoaded()) << "the closed one is gone; a new one loads first";
    // Closed at 2.0 s, the new banner is loaded at about 3.0 s.
    ads.RunUntil(3.1);
    EXPECT_TRUE(fresh->isLoaded());
    // The old banner was visible through Show, but its replacement does not take that over; it
    // follows the asset's flag.
    EXPECT_FALSE(fresh->isVisible()) << "and stays hidden, as the flags say";
    EXPECT_EQ(engine::AdUnitSdk::Get().visibleBanners().size(), 0u);
  }
}

TEST(AdUnitNetworkTest, ShowAndHideBannersAndTheInterstitial) {
  AdsWorld ads;
  engine::Log::Capture log;
  // The clock stands at 0.1 s, before the first ad has loaded.
  EXPECT_FALSE(AdUnitNetwork::Show({AdType::INTERSTITIAL})) << "nothing has loaded yet";
  ads.RunUntil(2.0);
  // A banner shows only while nothing else has: the second one is passed over.
  EXPECT_TRUE(AdUnitNetwork::Show({AdType::BANNER_TOP, AdType::BANNER_BOTTOM}));
  EXPECT_TRUE(AdUnitNetwork::bannerTopView()->isVisible());
  EXPECT_FALSE(AdUnitNetwork::bannerBottomView()->isVisible());
  // One banner hidden is enough for true, even though the interstitial in the same list cannot be
  // hidden and only leaves a log line.
  EXPECT_TRUE(AdUnitNetwork::Hide({AdType::BANNER_TOP, AdType::INTERSTITIAL}));
  EXPECT_FALSE(AdUnitNetwork::bannerTopView()->isVisible());
  EXPECT_TRUE(log.Contains("Can't hide INTERSTITIAL"));
  EXPECT_TRUE(AdUnitNetwork::Show({AdType::INTERSTITIAL}));
  EXPECT_TRUE(AdsWorld::screen().showing());
  // A null banner is refused with false and a log line, both here and in HideBanner.
  EXPECT_FALSE(AdUnitNetwork::ShowBanner(nullptr));
  EXPECT_TRUE(log.Contains("BANNER wasn't loaded!\n Show failed."));
  EXPECT_FALSE(AdUnitNetwork::HideBanner(nullptr));
  EXPECT_TRUE(log.Contains("BANNER wasn't loaded!\n Hide failed."));
}

TEST(AdUnitNetworkTest, AnInterstitialThatFailsToLoadIsNotAskedForAgainUntilTheNextClose) {
  AdsSetup setup;
  setup.interstitialFill = 0.0f;
  // Opened before the world, whose constructor already runs the start-up frame.
  engine::Log::Capture log;
  AdsWorld ads(setup);
  // A load attempt takes about a second, so a retry loop would have logged many failures by 60 s.
  ads.RunUntil(60.0);
  // The text has to match the logged line letter for letter, spelling included.
  EXPECT_EQ(log.Count("Failed to load interstitital, reason: No fill"), 1);
  EXPECT_FALSE(AdUnitNetwork::isInterstitialLoaded());
  // Create runs the close handler: a new interstitial, a new attempt.
  AdUnitNetwork::Create({AdType::INTERSTITIAL});
  ads.RunUntil(62.0);
  EXPECT_EQ(log.Count("Failed to load interstitital, reason: No fill"), 2);
}

TEST(AdUnitNetworkTest, AnInterstitialShownOnLoadClearsItsFlag) {
  AdsWorld ads(WithoutStartUp());
  AdUnitNetwork::instance()->showInstertitialOnLoaded = true;
  ads.StartUp();
  // Loading ends and the interstitial appears in the same frame, without a call to Show.
  ads.RunUntil(1.1);
  EXPECT_TRUE(AdsWorld::screen().showing());
  EXPECT_EQ(AdsWorld::screen().kind(), engine::AdScreenKind::Interstitial);
  // If the flag stayed set, the interstitial loaded after this one would show itself too, at about
  // 7.1 s.
  EXPECT_FALSE(AdUnitNetwork::instance()->showInstertitialOnLoaded);
  // Counted from 1.1 s: 5 s of ad and 1 s of loading give 7.1 s, plus one frame to spare.
  ads.RunUntil(7.2);  // shown 5 s, loaded again 1 s later
  EXPECT_TRUE(AdUnitNetwork::isInterstitialLoaded());
  EXPECT_FALSE(AdsWorld::screen().showing()) << "the next one waits to be asked for";
}

// Of the three actions only the first is ever run: a watched video pays, and one closed early
// calls neither the skipped nor the cancelled action.
TEST(AdUnitNetworkTest, TheRewardVideoRunsOnlyTheCompletedActionAndLoadsTheNextVideo) {
  AdsSetup setup;
  setup.rewardedVideoFill = 0.0f;
  AdsWorld ads(setup);
  engine::Log::Capture log;
  EXPECT_FALSE(AdUnitNetwork::ShowRewardVideo(nullptr, nullptr, nullptr));
  ads.RunUntil(2.0);
  int completed = 0;
  int skipped = 0;
  int cancelled = 0;
  ASSERT_TRUE(AdUnitNetwork::ShowRewardVideo([&] { ++completed; }, [&] { ++skipped; },
                                             [&] { ++cancelled; }));
  // The refused call passes null actions, and they do not displace those of the video that is
  // playing: it still pays below.
  EXPECT_FALSE(AdUnitNetwork::ShowRewardVideo(nullptr, nullptr, nullptr)) << "one at a time";
  // The video was shown at 2.0 s and has been watched to its end 15 s later; one more second loads
  // the next.
  ads.RunUntil(17.0);
  EXPECT_EQ(completed, 1);
  ads.RunUntil(18.0);
  EXPECT_TRUE(AdUnitNetwork::isRewardVideoLoaded()) << "the next video has loaded";
  EXPECT_EQ(log.Count("No need subscribe new event"), 0) << "the log is off in the game's asset";

  ASSERT_TRUE(AdUnitNetwork::ShowRewardVideo([&] { ++completed; }, [&] { ++skipped; },
                                             [&] { ++cancelled; }));
  ads.RunUntil(19.0);
  EXPECT_TRUE(AdsWorld::screen().Close());
  // The second video began at 18.0 s and would have ended by 33 s, so a late payment would have
  // been noticed by now.
  ads.RunUntil(40.0);
  EXPECT_EQ(completed, 1) << "a video closed early pays nothing";
  EXPECT_EQ(skipped + cancelled, 0);
  EXPECT_EQ(AdUnitNetwork::rewardBasedVideo()->OnAdRewarded().count(), 1u)
      << "subscribed once, however often the video reloads";
}

// Start-up makes the rewarded video and the top banner before the bottom banner, and the
// interstitial after it. The bad identifier stops it in the middle, so the first two exist and the
// last two stay null.
TEST(AdUnitNetworkTest, AFailingStartUpIsOneErrorLineAndKeepsTheAdsMadeBeforeIt) {
  AdsWorld ads(WithoutStartUp());
  AdUnitNetwork::instance()->bannerBottomAndroid = "not an identifier";
  engine::Log::Capture log;
  ads.StartUp();
  EXPECT_EQ(log.Count("error"), 1) << log.text();
  EXPECT_TRUE(log.Contains(
      "AdUnitNetwork: the ads could not be started: the ad-unit identifier 'not an identifier' "
      "contains a space"));
  EXPECT_NE(AdUnitNetwork::rewardBasedVideo(), nullptr);
  EXPECT_NE(AdUnitNetwork::bannerTopView(), nullptr);
  EXPECT_EQ(AdUnitNetwork::bannerBottomView(), nullptr);
  EXPECT_EQ(AdUnitNetwork::interstitialAd(), nullptr);
  // The ads made before the error still load as usual, and asking for the missing interstitial
  // returns false.
  ads.RunUntil(80.0);
  EXPECT_TRUE(AdUnitNetwork::isRewardVideoLoaded()) << "the game runs on with what there is";
  EXPECT_FALSE(AdUnitNetwork::Show({AdType::INTERSTITIAL}));
}

TEST(AdUnitNetworkTest, ABannerSizeOutOfRangeStopsTheStartUpWithOneErrorLine) {
  AdsWorld ads(WithoutStartUp());
  // The cast puts a value outside the known sizes into the asset, which the type alone does not
  // prevent.
  AdUnitNetwork::instance()->bannerTopSize = static_cast<Tavi::AdSize>(9);
  engine::Log::Capture log;
  ads.StartUp();
  EXPECT_EQ(log.Count("error"), 1) << log.text();
  EXPECT_TRUE(log.Contains("resources/AdUnitNetwork.json: /bannerTopSize: expected a banner size"));
  // The size is checked when the top banner is made, after the rewarded video, so only the latter
  // exists.
  EXPECT_EQ(AdUnitNetwork::bannerTopView(), nullptr);
  EXPECT_NE(AdUnitNetwork::rewardBasedVideo(), nullptr);
}

TEST(AdUnitNetworkTest, ProgressLinesOnlyWhenTheMonetizationLogIsOn) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "log on" : "log off");
    AdsWorld ads(WithoutStartUp());
    Tavi::Monetization::instance()->showTaviLog = on;
    // Opened before StartUp, because the request lines are written while the ads are being made.
    engine::Log::Capture log;
    ads.StartUp();
    ads.RunUntil(2.0);
    const int expected = on ? 1 : 0;
    EXPECT_EQ(log.Count("<color=#FF0000>Request VIDEO REWARD!</color>"), expected);
    // Both banners write the same request line, so it is expected twice with the log on: 2 * 1.
    EXPECT_EQ(log.Count("<color=#FF0000>Request BANNER</color>"), 2 * expected);
    EXPECT_EQ(log.Count("<color=#FF0000>Request INTERSTITIAL!</color>"), expected);
    EXPECT_EQ(log.Count("BANNER_TOP was loaded"), expected);
    EXPECT_EQ(log.Count("BANNER_BOTTOM was loaded"), expected);
    EXPECT_EQ(log.Count("INTERTSTITIAL was loaded"), expected);
    EXPECT_EQ(log.Count("Reward video ads LOADED!"), expected);
  }
}

// A space is the one thing shown to make an identifier invalid; an empty one passes, so a blank
// field is no error.
TEST(AdUnitNetworkTest, AnIdentifierIsValidWhenEmptyOrWithoutASpace) {
  EXPECT_TRUE(AdUnitNetwork::Validate(""));
  EXPECT_TRUE(AdUnitNetwork::Validate("hatrush-adunit-interstitial-0000000003"));
  EXPECT_FALSE(AdUnitNetwork::Validate("hatrush adunit"));
  EXPECT_FALSE(AdUnitNetwork::Validate(" "));
}

}  // namespace
