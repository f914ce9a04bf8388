/*
 * Drives Monetization through its two ordered network lists and checks which network a call ends
 * up on. Each test builds an AdsWorld and, where ads are to be shown, runs it to 2 s so that they
 * can load. It then narrows or spoils the lists if the case needs it, calls the static methods,
 * and reads the outcome from the ad screen or the captured log. Tests that expect log lines switch
 * showTaviLog on first.
 */
#include "ads/Monetization.h"

#include <gtest/gtest.h>

#include "ads/PlacementNetwork.h"
#include "platform/core/Log.h"
#include "platform/data/ContentError.h"
#include "platform/services/BannerView.h"
#include "tests/ads/AdsWorld.h"

using Tavi::AdType;
using Tavi::Monetization;
using testing_support::AdsSetup;
using testing_support::AdsWorld;
using Network = Tavi::Monetization::AdNetwork;

namespace {

TEST(MonetizationTest, TheGameAssetTriesThePlacementNetworkFirstForBoth) {
  AdsWorld ads;
  const std::vector<Network> order = {Network::Placement, Network::AdUnit};
  EXPECT_EQ(Monetization::Networks(), order);
  EXPECT_EQ(Monetization::RewardedNetworks(), order);
}

TEST(MonetizationTest, ARewardVideoWithTheDefaultListsReachesTheAdUnitNetwork) {
  AdsWorld ads;
  Monetization::instance()->showTaviLog = true;
  ads.RunUntil(2.0);
  EXPECT_TRUE(Monetization::isRewardVideoAvaiable());
  int completed = 0;
  engine::Log::Capture log;
  // Placement comes first in the default order and refuses, so a success that names AdUnit proves
  // that the call went on to the second entry.
  ASSERT_TRUE(Monetization::ShowRewardVideo([&completed] { ++completed; }, nullptr, nullptr));
  EXPECT_TRUE(log.Contains("Call [ShowRewardVideo()] successful with network: AdUnit"));
  EXPECT_EQ(AdsWorld::screen().network(), "AdUnit");
  EXPECT_EQ(AdsWorld::screen().kind(), engine::AdScreenKind::RewardedVideo);
  // The video started at 2 s has to be over by 18 s. A count of exactly 1 also rules out a reward
  // given twice.
  ads.RunUntil(18.0);
  EXPECT_EQ(completed, 1);
}

TEST(MonetizationTest, TheStubPlacementNetworkNeverSucceeds) {
  AdsWorld ads;
  ads.RunUntil(2.0);
  Monetization::instance()->showTaviLog = true;
  // Both lists are narrowed, so that no call below can fall back to AdUnit and hide the refusal.
  Monetization::instance()->networks = {Network::Placement};
  Monetization::instance()->rewardedNetWorks = {Network::Placement};
  engine::Log::Capture log;
  EXPECT_FALSE(Monetization::isInterstitialAvaiable());
  EXPECT_FALSE(Monetization::isRewardVideoAvaiable());
  EXPECT_FALSE(Monetization::ShowRewardVideo(nullptr, nullptr, nullptr));
  EXPECT_FALSE(Monetization::ShowVideo());
  EXPECT_FALSE(Monetization::Show({AdType::INTERSTITIAL}));
  EXPECT_FALSE(Monetization::Hide({AdType::BANNER_TOP}));
  EXPECT_FALSE(AdsWorld::screen().showing()) << "although the placement SDK has videos ready";
  EXPECT_TRUE(log.Contains("<color=#00FFFF>VIDEO is not avaiable!</color>"));
  EXPECT_TRUE(log.Contains("No network match with result: [ShowRewardVideo()]"));
  EXPECT_TRUE(log.Contains("No network match with result: [ShowVideo()]"));
  EXPECT_TRUE(log.Contains("No network match with result: Show(params AdType[] types)"));
  EXPECT_TRUE(log.Contains("No network match with result: [Hide(params AdType[] types)]"));
  // Asking the network directly shows that the refusals come from it and not from the walk through
  // the lists.
  EXPECT_FALSE(Tavi::PlacementNetwork::isVideoAvaiable());
  EXPECT_FALSE(Tavi::PlacementNetwork::isRewardVideoAvaiable());
  EXPECT_FALSE(Tavi::PlacementNetwork::ShowRewardVideo());
}

TEST(MonetizationTest, ShowFallsBackFromTheInterstitialToTheRewardVideo) {
  AdsSetup setup;
  // Has to be set before the AdsWorld is built, because the constructor takes the setup.
  setup.interstitialFill = 0.0f;
  AdsWorld ads(setup);
  ads.RunUntil(2.0);
  Monetization::instance()->showTaviLog = true;
  engine::Log::Capture log;
  // No interstitial has loaded: the ad-unit network plays its rewarded video instead.
  EXPECT_TRUE(Monetization::Show({AdType::INTERSTITIAL}));
  EXPECT_EQ(AdsWorld::screen().kind(), engine::AdScreenKind::RewardedVideo);
  EXPECT_TRUE(log.Contains("Call [Show(params AdType[] types)] successful with network: AdUnit"));
}

TEST(MonetizationTest, ShowVideoAndHideGoThroughTheAdUnitNetwork) {
  AdsWorld ads;
  ads.RunUntil(2.0);
  EXPECT_TRUE(Monetization::isInterstitialAvaiable());
  // Shown on the AdUnit network directly, only to give Hide something to hide. Hide then goes
  // through Monetization, where Placement refuses and AdUnit does the work.
  EXPECT_TRUE(Tavi::AdUnitNetwork::Show({AdType::BANNER_BOTTOM}));
  EXPECT_TRUE(Monetization::Hide({AdType::BANNER_BOTTOM}));
  EXPECT_FALSE(Tavi::AdUnitNetwork::bannerBottomView()->isVisible());
  EXPECT_TRUE(Monetization::ShowVideo());
  EXPECT_EQ(AdsWorld::screen().kind(), engine::AdScreenKind::Interstitial);
  EXPECT_EQ(AdsWorld::screen().network(), "AdUnit");
}

TEST(MonetizationTest, AListEntryThatNamesNoNetworkIsBadContent) {
  AdsWorld ads;
  // The bad value stands at index 1 behind a valid entry, so the error has to name the exact
  // entry, /rewardedNetWorks/1, and not just the list.
  Monetization::instance()->rewardedNetWorks = {Network::AdUnit, static_cast<Network>(7)};
  try {
    Monetization::ShowRewardVideo(nullptr, nullptr, nullptr);
    FAIL() << "expected a content error";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("resources/Monetization.json"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("/rewardedNetWorks/1"), std::string::npos) << e.what();
  }
}

}  // namespace
