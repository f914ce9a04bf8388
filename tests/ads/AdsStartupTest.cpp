/*
 * Loads the ads' start-up scene and checks what it leaves running: both networks, the analytics
 * and, if wanted, the placement banner. The starters are found through their static instance
 * pointers, which keep pointing at the first object when the scene is loaded again. The last test
 * takes the path from touch input through a rewarded video to a change in the world.
 */
#include <gtest/gtest.h>

#include "ads/AdUnitNetwork.h"
#include "ads/AdUnitNetworkInitiator.h"
#include "ads/PlacementBannerStarter.h"
#include "ads/PlacementNetwork.h"
#include "ads/PlacementNetworkInitiator.h"
#include "ads/VideoRewardTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "tests/ads/AdsWorld.h"

using testing_support::AdsSetup;
using testing_support::AdsWorld;

namespace {

// Holds the start-up back, so that a test can open its log capture or change SDK settings first.
AdsSetup Later() {
  AdsSetup setup;
  setup.startUp = false;
  return setup;
}

TEST(AdsStartupTest, TheStartUpSceneStartsBothNetworksAndTheAnalyticsBeforeTheFirstFrame) {
  AdsWorld ads(Later());
  engine::Log::Capture log;
  ads.StartUp();
  EXPECT_TRUE(Tavi::AdUnitNetwork::IsInitialized());
  EXPECT_TRUE(Tavi::PlacementNetwork::IsInitialized());
  EXPECT_TRUE(engine::AnalyticsClient::Get().isInitialized());
  engine::PlacementSdk& placement = engine::PlacementSdk::Get();
  EXPECT_EQ(placement.gameId(), Tavi::PlacementBannerStarter::instance->gameIDAndroid);
  EXPECT_TRUE(placement.testMode());
  EXPECT_EQ(log.Count("----------AdUnitNetwork---------- Initialized"), 1);
  EXPECT_EQ(log.Count("----------PlacementNetwork---------- Initialized"), 1);
  EXPECT_EQ(log.Count("error"), 0) << log.text();
  ads.RunUntil(2.0);
  EXPECT_TRUE(placement.IsReady("video"));
  EXPECT_FALSE(placement.bannerShowing()) << "the game's prefab shows no placement banner";
}

// The second copy must neither take over the instance pointers nor start the networks again; the
// log counts of 1 cover both loads.
TEST(AdsStartupTest, TheStartUpObjectLivesForTheRunAndASecondCopyStartsNothing) {
  AdsWorld ads(Later());
  engine::Log::Capture log;
  ads.StartUp();
  engine::GameObject* first = Tavi::AdUnitNetworkInitiator::instance->gameObject();
  ads.StartUp();  // a later scene with the same prefab
  ads.RunUntil(1.0);
  EXPECT_EQ(Tavi::AdUnitNetworkInitiator::instance->gameObject(), first);
  EXPECT_EQ(Tavi::PlacementNetworkInitiator::instance->gameObject(), first);
  EXPECT_EQ(Tavi::PlacementBannerStarter::instance->gameObject(), first);
  EXPECT_EQ(ads.world().FindObjectsOfType<Tavi::AdUnitNetworkInitiator>().size(), 1u);
  EXPECT_EQ(log.Count("----------AdUnitNetwork---------- Initialized"), 1);
  // The request lines are written only with the monetization log on, so 0 means a quiet log; the
  // single start is shown by the counts around it.
  EXPECT_EQ(log.Count("Request"), 0);
  EXPECT_EQ(log.Count("initialising for game"), 1);
}

// One combination of the starter's switch and the placement's fill; the banner needs the switch
// off and a fill.
struct BannerCase {
  const char* name;
  bool noBanner;
  float bannerFill;
  bool shown;
};

TEST(AdsStartupTest, ThePlacementBannerShowsOnceReadyUnlessSwitchedOff) {
  const BannerCase cases[] = {
      {"switched off", true, 1.0f, false},
      {"shown once ready", false, 1.0f, true},
      {"never ready", false, 0.0f, false},
  };
  for (const BannerCase& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld ads(Later());
    // AdsSetup has no field for the placement "banner", so its fill is changed in a copy of the
    // settings, which is then handed back.
    engine::PlacementSdkSettings s = engine::PlacementSdk::Get().settings();
    for (engine::PlacementSettings& p : s.placements) {
      if (p.name == "banner") p.fill = c.bannerFill;
    }
    engine::PlacementSdk::Get().set_settings(s);
    // Load alone, not StartUp, which would also run the first frame: the switch has to be set on
    // the starter before that frame.
    ads.Load("Ads_Startup");
    Tavi::PlacementBannerStarter::instance->noBanner = c.noBanner;
    engine::Log::Capture log;
    ads.world().Frame();
    // The start-up frame ends at 0.1 s and the placement takes 1.5 s, so even a wanted banner is
    // not there yet.
    ads.RunUntil(1.5);
    EXPECT_FALSE(engine::PlacementSdk::Get().bannerShowing()) << "ready at 1.6 s";
    ads.RunUntil(2.5);
    EXPECT_EQ(engine::PlacementSdk::Get().bannerShowing(), c.shown);
    EXPECT_EQ(log.Count("Show banner"), c.shown ? 1 : 0);
    if (c.shown) {
      EXPECT_EQ(engine::PlacementSdk::Get().bannerPlacement(), "banner");
    }
  }
}

TEST(AdsStartupTest, ThreeFingersAskForARewardVideoThatMovesTheTestObjectUp) {
  AdsSetup setup;
  setup.rewardedVideoFill = 0.0f;  // the stub would pass over the placement network anyway
  AdsWorld ads(setup);
  engine::GameObject* object = ads.world().CreateGameObject("VideoRewardTest");
  object->AddComponent<Tavi::VideoRewardTest>();
  ads.RunUntil(2.0);
  ads.input().InjectTouch(0, engine::TouchPhase::Began, {100, 100});
  ads.input().InjectTouch(1, engine::TouchPhase::Began, {200, 100});
  ads.world().Frame();
  EXPECT_FALSE(AdsWorld::screen().showing()) << "two fingers ask for nothing";
  // The first two fingers are still down, so this makes three touches at once.
  ads.input().InjectTouch(2, engine::TouchPhase::Began, {300, 100});
  ads.world().Frame();
  ASSERT_TRUE(AdsWorld::screen().showing());
  EXPECT_EQ(AdsWorld::screen().network(), "AdUnit");
  // The fingers are lifted while the video plays, so that three touches are not still held when it
  // ends.
  for (int finger = 0; finger < 3; ++finger)
    ads.input().InjectTouch(finger, engine::TouchPhase::Ended, {100, 100});
  // The video began at about 2.2 s and lasts 15 s at most, so it has paid by now. One payment
  // raises the object by 1.
  ads.RunUntil(20.0);
  EXPECT_FLOAT_EQ(object->transform()->position().y, 1.0f);
}

}  // namespace
