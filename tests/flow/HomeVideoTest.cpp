// The home screen's free-coins video on the simulated ad networks: a video watched to the end
// pays exactly 300 coins once; none ready or one skipped pays nothing and tells the player why.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "flow/Alerter.h"
#include "flow/GameData.h"
#include "flow/UIHome.h"
#include "tests/ads/AdsWorld.h"

namespace {

using testing_support::AdsSetup;
using testing_support::AdsWorld;

/// Enters the home scene with 1,250 coins once the ad networks are up, and taps the free-coins
/// video.
struct HomeVideo {
  explicit HomeVideo(const AdsSetup& setup) : game(setup) {
    game.RunUntil(1.5);
    GameData::instance()._currency = 1250;
    game.Load("Home");
    game.world().RunFrames(2);
    UIHome::instance->WatchAds();
  }
  int rewardedEvents() const {
    return static_cast<int>(std::count_if(
        AdsWorld::events().begin(), AdsWorld::events().end(),
        [](const engine::AnalyticsEvent& e) { return e.eventId == "rewarded_user"; }));
  }
  std::string alert() const {
    return Alerter::instance->isOpen() ? Alerter::instance->alert->text : "";
  }
  AdsWorld game;
};

AdsSetup PlacementVideoOnly(bool skippable) {
  AdsSetup s;
  s.rewardVideoFill = 0.0f;
  s.rewardedVideoSkippable = skippable;
  return s;
}

}  // namespace

TEST(HomeVideoTest, AVideoWatchedToTheEndPaysExactly300CoinsOnce) {
  HomeVideo home(PlacementVideoOnly(false));
  ASSERT_TRUE(AdsWorld::screen().showing()) << "the video plays over the home screen";
  EXPECT_EQ(GameData::instance().currency(), 1250) << "nothing is paid while it plays";
  while (AdsWorld::screen().showing())
    home.game.world().Frame();
  home.game.RunSeconds(2.0);
  EXPECT_EQ(GameData::instance().currency(), 1550);
  EXPECT_EQ(UIHome::instance->currency->text, "1550") << "the counter has counted up to it";
  EXPECT_EQ(home.rewardedEvents(), 1);
  EXPECT_EQ(home.alert(), "");
}

TEST(HomeVideoTest, NoVideoReadyTellsThePlayerAndPaysNothing) {
  AdsSetup none;
  none.rewardVideoFill = 0.0f;
  none.rewardedVideoFill = 0.0f;
  HomeVideo home(none);
  EXPECT_FALSE(AdsWorld::screen().showing());
  EXPECT_EQ(home.alert(), "NO ADS AVAILABLE");
  home.game.RunSeconds(2.0);
  EXPECT_EQ(GameData::instance().currency(), 1250);
  EXPECT_EQ(home.rewardedEvents(), 0);
}

TEST(HomeVideoTest, ASkippedVideoAsksForTheWholeVideoAndPaysNothing) {
  HomeVideo home(PlacementVideoOnly(true));
  ASSERT_TRUE(AdsWorld::screen().showing());
  home.game.world().RunFrames(5);
  ASSERT_TRUE(AdsWorld::screen().Close()) << "the viewer skips it";
  home.game.RunSeconds(2.0);
  EXPECT_EQ(home.alert(), "PLEASE WATCH FULL ADS");
  EXPECT_EQ(GameData::instance().currency(), 1250);
  EXPECT_EQ(home.rewardedEvents(), 0);
}
