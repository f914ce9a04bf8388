/*
 * Drives banner, interstitial and reward video ads through simulated time and checks the events
 * they raise, the full-screen ad state and the settings they run on. The ad tests make a World,
 * put known fill rates and lengths into the shared AdUnitSdk, then step frames until the callbacks
 * are due. Handlers record what they hear in locals of the test, and the expected seconds follow
 * from the delays set in Fill.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "platform/services/AdScreen.h"
#include "platform/services/AdUnitSdk.h"
#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/RewardBasedVideoAd.h"
#include "tests/support/AssetWorlds.h"

using namespace engine;

namespace {

// With 0.1 s per frame, ten frames make one second, so RunFrames(10) lasts exactly as long as the
// load delay set in Fill.
World::Settings TenthOfASecond() {
  World::Settings s;
  s.frameTime = 0.1f;
  return s;
}

// Gives all three kinds of ad the same fill rate. The different lengths tell the kinds apart by
// time: shown at 2 s, an interstitial ends by itself at 2 + 5 = 7 s and a reward video at 2 + 15 =
// 17 s.
AdUnitSdkSettings Fill(float fill) {
  AdUnitSdkSettings s;
  s.bannerFill = s.interstitialFill = s.rewardVideoFill = fill;
  s.loadDelay = 1.0f;
  s.interstitialLength = 5.0f;
  s.rewardVideoLength = 15.0f;
  s.rewardAmount = 300.0f;
  return s;
}

// Steps frames up to a point in time, not for a duration, so a time already reached runs no frame.
// It reads unscaled time because a full-screen ad sets the time scale to 0, and a loop on scaled
// time would then never end. The 1e-6 keeps a sum of frame times that falls a hair short of the
// target from costing one more frame.
void RunUntil(World& world, double realSeconds) {
  while (Time::unscaledTime() + 1e-6 < realSeconds)
    world.Frame();
}

enum class Kind { Banner, Interstitial, RewardVideo };
enum class Viewer { Watches, ClosesEarly };

struct OrderCase {
  const char* name;
  Kind kind;
  float fill;
  Viewer viewer;
  std::vector<std::string> expected;  // events in order, with the second they came at
  // Seconds into a reward video at which it breaks off. The last case sets 1, so the video shown
  // at 2 s closes at 3 s with no reward; the watched case leaves 0 and runs to its end.
  float rewardVideoFail = 0.0f;
};

// Each case asks for an ad at 0 s, shows it at 2 s (if it loaded) and, when the viewer closes
// early, closes it at 3 s; it ends at 20 s.
const OrderCase kOrderCases[] = {
    {"banner filled", Kind::Banner, 1.0f, Viewer::Watches, {"loaded@1"}},
    {"banner closed by the viewer",
     Kind::Banner,
     1.0f,
     Viewer::ClosesEarly,
     {"loaded@1", "closed@3"}},
    {"banner not filled", Kind::Banner, 0.0f, Viewer::Watches, {"failed:No fill@1"}},
    {"interstitial filled", Kind::Interstitial, 1.0f, Viewer::Watches, {"loaded@1", "closed@7"}},
    {"interstitial closed early",
     Kind::Interstitial,
     1.0f,
     Viewer::ClosesEarly,
     {"loaded@1", "closed@3"}},
    {"interstitial not filled", Kind::Interstitial, 0.0f, Viewer::Watches, {"failed:No fill@1"}},
    {"reward video watched",
     Kind::RewardVideo,
     1.0f,
     Viewer::Watches,
     {"loaded@1", "rewarded:coins 300@17", "closed@17"}},
    {"reward video closed early",
     Kind::RewardVideo,
     1.0f,
     Viewer::ClosesEarly,
     {"loaded@1", "closed@3"}},
    {"reward video not filled", Kind::RewardVideo, 0.0f, Viewer::Watches, {"failed:No fill@1"}},
    {"reward video breaks off after a second",
     Kind::RewardVideo,
     1.0f,
     Viewer::Watches,
     {"loaded@1", "closed@3"},
     1.0f},
};

TEST(AdUnitSdk, EventOrderForEachKindOfAdAndFill) {
  for (const OrderCase& c : kOrderCases) {
    SCOPED_TRACE(c.name);
    World world(TenthOfASecond());
    AdUnitSdkSettings settings = Fill(c.fill);
    settings.rewardVideoFail = c.rewardVideoFail;
    AdUnitSdk::Get().set_settings(settings);
    std::vector<std::string> heard;
    auto note = [&](const std::string& e) {
      // Adding 0.5 before the cast rounds to the nearest second, so an event heard at 0.99 s or
      // 1.1 s is noted as @1. An event a few frames off its second therefore still matches.
      heard.push_back(e + "@" + std::to_string(static_cast<int>(Time::unscaledTime() + 0.5)));
    };
    std::unique_ptr<BannerView> banner;
    std::unique_ptr<InterstitialAd> interstitial;
    // These three hide the different ad interfaces, so the timeline below the switch is the same
    // for each kind.
    std::function<void()> show, close;
    std::function<bool()> loaded;
    switch (c.kind) {
      case Kind::Banner:
        banner = std::make_unique<BannerView>("banner-id", AdSize::SmartBanner, AdPosition::Top);
        banner->OnAdLoaded().Add([&] { note("loaded"); });
        banner->OnAdFailedToLoad().Add([&](const std::string& m) { note("failed:" + m); });
        banner->OnAdClosed().Add([&] { note("closed"); });
        banner->LoadAd({});
        show = [&] { banner->Show(); };
        close = [&] { banner->Close(); };
        loaded = [&] { return banner->isLoaded(); };
        break;
      case Kind::Interstitial:
        interstitial = std::make_unique<InterstitialAd>("interstitial-id");
        interstitial->OnAdLoaded().Add([&] { note("loaded"); });
        interstitial->OnAdFailedToLoad().Add([&](const std::string& m) { note("failed:" + m); });
        interstitial->OnAdClosed().Add([&] { note("closed"); });
        interstitial->LoadAd({});
        show = [&] { interstitial->Show(); };
        // A full-screen ad is closed through the screen it occupies, as its viewer would do it,
        // while a banner has a Close of its own.
        close = [] { AdScreen::Get().Close(); };
        loaded = [&] { return interstitial->IsLoaded(); };
        break;
      case Kind::RewardVideo: {
        RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
        video.OnAdLoaded().Add([&] { note("loaded"); });
        video.OnAdFailedToLoad().Add([&](const std::string& m) { note("failed:" + m); });
        video.OnAdRewarded().Add([&](const AdReward& r) {
          note("rewarded:" + r.type + " " + std::to_string(static_cast<int>(r.amount)));
        });
        video.OnAdClosed().Add([&] { note("closed"); });
        video.LoadAd({}, "reward-id");
        show = [&] { RewardBasedVideoAd::Instance().Show(); };
        close = [] { AdScreen::Get().Close(); };
        loaded = [] { return RewardBasedVideoAd::Instance().IsLoaded(); };
        break;
      }
    }
    RunUntil(world, 2.0);
    // Asked once, before showing, because a shown interstitial no longer counts as loaded. In the
    // cases with fill 0 this is false and nothing is shown.
    const bool wasLoaded = loaded();
    if (wasLoaded) show();
    if (wasLoaded && c.kind != Kind::Banner) {
      EXPECT_TRUE(AdScreen::Get().showing());
      EXPECT_EQ(Time::timeScale(), 0.0f) << "a full-screen ad pauses the game";
    }
    RunUntil(world, 3.0);
    if (c.viewer == Viewer::ClosesEarly) close();
    // The latest expected event comes at 17 s, so the remaining three seconds would reveal a late
    // or repeated one in heard.
    RunUntil(world, 20.0);
    EXPECT_EQ(heard, c.expected);
    EXPECT_FALSE(AdScreen::Get().showing());
    EXPECT_EQ(Time::timeScale(), 1.0f) << "and gives the game its time back";
  }
}

TEST(AdUnitSdk, AFillRateFillsSomeLoadsAndNotOthers) {
  World world(TenthOfASecond());
  AdUnitSdk::Get().set_settings(Fill(0.5f));
  InterstitialAd ad("interstitial-id");
  int loadedCount = 0;
  int failedCount = 0;
  ad.OnAdLoaded().Add([&] { ++loadedCount; });
  ad.OnAdFailedToLoad().Add([&](const std::string&) { ++failedCount; });
  // Each pass runs ten frames, 1 s, which is the load delay, so one load has its answer before the
  // next is asked for. The sum below then holds only if each load reports exactly one result.
  for (int i = 0; i < 200; ++i) {
    ad.LoadAd({});
    world.RunFrames(10);
  }
  EXPECT_EQ(loadedCount + failedCount, 200);
  // Fair, independent draws give about 100 of each with a standard deviation near 7, so a bound of
  // 70 lies some four deviations away and chance alone should hardly ever fail the test.
  EXPECT_GT(loadedCount, 70);
  EXPECT_GT(failedCount, 70);
}

TEST(AdUnitSdk, ShownInterstitialIsUsedUpAndANotLoadedOneShowsNothing) {
  World world(TenthOfASecond());
  AdUnitSdk::Get().set_settings(Fill(1.0f));
  InterstitialAd ad("interstitial-id");
  Log::Capture log;
  // No LoadAd has been called yet, so this must log and leave the screen empty.
  ad.Show();
  EXPECT_FALSE(AdScreen::Get().showing());
  EXPECT_TRUE(log.Contains("'interstitial-id' is not loaded and cannot be shown"));
  ad.LoadAd({});
  RunUntil(world, 1.0);
  ASSERT_TRUE(ad.IsLoaded());
  ad.Show();
  EXPECT_FALSE(ad.IsLoaded()) << "an ad shows once";
  EXPECT_EQ(AdScreen::Get().kind(), AdScreenKind::Interstitial);
  EXPECT_EQ(AdScreen::Get().network(), "AdUnit");
  // One real second off the 5 s length leaves 4 s. Had the countdown used scaled time, which
  // stands still during the ad, it would still read 5.
  world.RunFrames(10);
  EXPECT_NEAR(AdScreen::Get().remaining(), 4.0f, 1e-4) << "the countdown runs on real time";
}

TEST(AdUnitSdk, AClosedHandlerMayDestroyItsInterstitialAndLoadTheNext) {
  World world(TenthOfASecond());
  AdUnitSdk::Get().set_settings(Fill(1.0f));
  auto ad = std::make_unique<InterstitialAd>("interstitial-id");
  int closes = 0;
  // Calling makeAd from the closed handler replaces ad, which destroys the interstitial whose
  // event is still being raised. The handler therefore does nothing after that call, and the code
  // raising the event must cope with its ad being gone. The lambda also captures itself by
  // reference, so makeAd has to outlive the handlers.
  std::function<void()> makeAd = [&] {
    ad = std::make_unique<InterstitialAd>("interstitial-id");
    ad->OnAdClosed().Add([&] {
      ++closes;
      Time::set_timeScale(1.0f);
      makeAd();  // as the game's wrapper does: destroy, then create and load a new one
    });
    ad->LoadAd({});
  };
  makeAd();
  RunUntil(world, 1.0);
  ad->Show();
  // Shown at 1 s, the ad closes at 6 s and its handler starts the next load, which is done at 7 s;
  // that ad, shown at once, closes at 12 s.
  RunUntil(world, 6.0);
  EXPECT_EQ(closes, 1);
  RunUntil(world, 7.0);
  EXPECT_TRUE(ad->IsLoaded()) << "the new interstitial has loaded";
  ad->Show();
  RunUntil(world, 12.0);
  EXPECT_EQ(closes, 2);
}

TEST(AdUnitSdk, BannersShowOnceLoadedAndAClosedHandlerMayDestroyItsBanner) {
  World world(TenthOfASecond());
  AdUnitSdk::Get().set_settings(Fill(1.0f));
  auto top = std::make_unique<BannerView>("top-id", AdSize::SmartBanner, AdPosition::Top);
  auto bottom = std::make_unique<BannerView>("bottom-id", AdSize::Banner, AdPosition::Bottom);
  top->LoadAd({});
  bottom->LoadAd({});
  // Hides the banner from within its own loaded event. The top one is never passed to Show, yet it
  // has to be visible after loading.
  bottom->OnAdLoaded().Add([&] { bottom->Hide(); });
  RunUntil(world, 1.0);
  auto visible = AdUnitSdk::Get().visibleBanners();
  ASSERT_EQ(visible.size(), 1u) << "the bottom banner was hidden when it loaded";
  EXPECT_EQ(visible[0].adUnitId, "top-id");
  EXPECT_EQ(visible[0].position, AdPosition::Top);
  // As the game's wrapper does: on close, destroy the banner and make a new one.
  int reloaded = 0;
  top->OnAdClosed().Add([&] {
    top = std::make_unique<BannerView>("top-id", AdSize::SmartBanner, AdPosition::Top);
    top->OnAdLoaded().Add([&] { ++reloaded; });
    top->LoadAd({});
  });
  top->Close();
  // Closed at about 1 s, the replacement needs 1 s to load, so 2.5 s leaves some margin.
  RunUntil(world, 2.5);
  EXPECT_EQ(reloaded, 1);
  EXPECT_EQ(AdUnitSdk::Get().visibleBanners().size(), 1u);
}

TEST(AdUnitSdk, SettingsComeFromTheirAssetAndBadValuesAreContentErrors) {
  testing_support::AssetWorlds assets;
  assets.Write("resources/AdUnitSdkSettings.json", R"({"interstitialFill": 0, "loadDelay": 2})");
  {
    // Each block has a world of its own, which ends before the file is rewritten, so the next
    // world must read the new text. A fill of 0 is a valid value, and the absent bannerFill falls
    // back to 1.
    auto world = assets.NewWorld();
    EXPECT_EQ(AdUnitSdk::Get().settings().interstitialFill, 0.0f);
    EXPECT_EQ(AdUnitSdk::Get().settings().loadDelay, 2.0f);
    EXPECT_EQ(AdUnitSdk::Get().settings().bannerFill, 1.0f);
  }
  assets.Write("resources/AdUnitSdkSettings.json", R"({"bannerFill": 1.5})");
  {
    auto world = assets.NewWorld();
    try {
      // NewWorld stands outside the try, so the error is expected from this first use of the
      // settings, not from making the world.
      AdUnitSdk::Get().settings();
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      EXPECT_STREQ(e.what(),
                   "resources/AdUnitSdkSettings.json: /bannerFill: expected a fill from 0 "
                   "(never) to 1 (always)");
    }
  }
}

// Reads the assets folder of the source tree instead of a temporary one, so an edit that breaks
// the game's settings file fails here.
TEST(AdUnitSdk, TheGamesOwnSettingsAssetReads) {
  World::Settings s;
  s.assetsDir = std::filesystem::path(HATRUSH_SOURCE_DIR) / "assets";
  World world(s);
  Log::Capture log;
  EXPECT_NO_THROW(AdUnitSdk::Get().settings());
  EXPECT_FALSE(log.Contains("no resources/"));
}

}  // namespace
