/*
 * Plays the ad policy demo scene as a viewer would: presses its buttons, lets simulated time pass,
 * and reads the labels from the DemoAdPolicy component. Both tests load the scene with startUp off
 * and run to 2 s before the first press, so that ads have had time to load.
 */
#include "app/demo/DemoAdPolicy.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/ads/AdsWorld.h"

using testing_support::AdsSetup;
using testing_support::AdsWorld;

namespace {

struct Case {
  const char* name;
  float videoFill;  // both networks' rewarded videos
  bool skippable;
  bool viewerSkips;
  const char* message;
  int earned;
};

TEST(DemoAdPolicyTest, TheVideoButtonSaysWhatCameOfTheVideo) {
  const Case cases[] = {
      {"watched", 1, false, false, "+300 COINS", 300},
      {"skipped", 1, true, true, "PLEASE WATCH FULL ADS", 0},
      {"none ready", 0, false, false, "NO ADS AVAILABLE", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsSetup setup;
    setup.startUp = false;
    // Both networks get the same fill, so that at 0 neither can stand in for the other.
    setup.rewardedVideoFill = c.videoFill;
    setup.rewardVideoFill = c.videoFill;
    setup.rewardedVideoSkippable = c.skippable;
    AdsWorld ads(setup);
    ads.Load("Demo_AdPolicy");
    ads.RunUntil(2.0);
    auto* demo = ads.world().FindObjectOfType<app::DemoAdPolicy>();
    ASSERT_NE(demo, nullptr);
    ads.world().Find("UI/WatchVideo")->GetComponent<engine::Button>()->Press();
    // The skip comes a second after the press, while the video is still running. Without it the
    // video ends by itself before 20 s, which is what earns the coins.
    if (c.viewerSkips) {
      ads.RunUntil(3.0);
      AdsWorld::screen().Close();
    }
    ads.RunUntil(20.0);
    EXPECT_EQ(demo->message->text, c.message);
    EXPECT_EQ(demo->earned(), c.earned);
    EXPECT_EQ(demo->coins->text, std::to_string(c.earned));
  }
}

TEST(DemoAdPolicyTest, TheCardShowsWhatIsReadyAndTheCoolDown) {
  AdsWorld ads(AdsSetup{.startUp = false});
  ads.Load("Demo_AdPolicy");
  ads.RunUntil(2.0);
  auto* demo = ads.world().FindObjectOfType<app::DemoAdPolicy>();
  EXPECT_EQ(demo->interstitialStatus->text, "Interstitial: AdUnit + Placement");
  EXPECT_EQ(demo->videoStatus->text, "Rewarded: AdUnit + Placement");
  // 73 s left at 2 s puts the end of the cool-down at 75 s, the time that the test runs to further
  // down.
  EXPECT_EQ(demo->cooldownStatus->text, "Next ad allowed in 73 s");
  ads.world().Find("UI/ShowAd")->GetComponent<engine::Button>()->Press();
  ads.world().Frame();
  EXPECT_EQ(demo->message->text, "No ad this time");
  ads.RunUntil(75.0);
  EXPECT_EQ(demo->cooldownStatus->text, "Next ad allowed now");
  ads.world().Find("UI/ShowAd")->GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(AdsWorld::screen().showing());
}

}  // namespace
