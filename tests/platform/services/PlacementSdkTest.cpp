/*
 * Drives the placement SDK through a simulated clock and checks when ads become ready, how a show
 * ends and what it does to game time. Most tests set the settings, initialise with a game
 * identifier, step frames to a chosen real time, show a placement and then look at the result the
 * callback left behind. The SDK and the ad screen are reached through Get(), so state is shared
 * between them and the settings must be in place before Initialize. Waiting goes by unscaled time,
 * because a running ad sets the time scale to zero.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "platform/services/AdScreen.h"
#include "platform/services/PlacementSdk.h"
#include "tests/support/AssetWorlds.h"

using namespace engine;

namespace {

// Puts known delays into the shared SDK before each test body runs: 0.5 s to initialise plus 1 s
// to load makes a filled placement ready at 1.5 s. Tests that want other settings replace them
// before they call Initialize.
class PlacementSdkTest : public ::testing::Test {
 protected:
  PlacementSdkTest() : world_(Settings()) {
    PlacementSdkSettings s = PlacementSdkSettings::Defaults();
    s.initDelay = 0.5f;
    s.loadDelay = 1.0f;
    s.retryDelay = 10.0f;
    s.placements.push_back({"empty", 0.0f, 5.0f, true, false});
    PlacementSdk::Get().set_settings(s);
  }

  // Static because the constructor calls it in its initialiser list, before the members exist. The
  // fixed 0.1 s frame is what makes the exact times in these tests possible.
  static World::Settings Settings() {
    World::Settings s;
    s.frameTime = 0.1f;
    return s;
  }

  // Steps whole frames until real time reaches the target, and does nothing if it is already past.
  // The small margin absorbs rounding: a sum of 0.1 s steps that lands just below 1.5 would
  // otherwise cost one more frame and end at 1.6.
  void RunUntil(double realSeconds) {
    while (Time::unscaledTime() + 1e-6 < realSeconds)
      world_.Frame();
  }

  /// Shows a placement and notes the result and when it came.
  void Show(const char* placement) {
    PlacementSdk::Get().Show(placement, [this](ShowResult r) {
      result_ = r;
      resultAt_ = Time::unscaledTime();
    });
  }

  World world_;
  // Stays empty until the callback runs, which keeps "no answer yet" apart from a Failed result.
  std::optional<ShowResult> result_;
  double resultAt_ = -1;
};

TEST_F(PlacementSdkTest, PlacementsGetReadyAfterInitialisationAndTheirLoad) {
  PlacementSdk& sdk = PlacementSdk::Get();
  EXPECT_FALSE(sdk.IsReady("video"));
  sdk.Initialize("1234567", true);
  EXPECT_TRUE(sdk.testMode());
  // One frame short of the 1.5 s at which the load is due, so the pair of checks pins the moment
  // to a single frame.
  RunUntil(1.4);
  EXPECT_FALSE(sdk.IsReady("video"));
  RunUntil(1.5);
  EXPECT_TRUE(sdk.isInitialized());
  EXPECT_TRUE(sdk.IsReady("video")) << "0.5 s to initialise, 1 s to load";
  EXPECT_TRUE(sdk.IsReady("rewardedVideo"));
  EXPECT_TRUE(sdk.IsReady("banner"));
  EXPECT_FALSE(sdk.IsReady("empty")) << "a placement without fill is never ready";
  // Long enough for several 10-second retry delays to go by.
  RunUntil(60);
  EXPECT_FALSE(sdk.IsReady("empty"));
  EXPECT_FALSE(sdk.IsReady("nowhere"));
}

// One row of the table. The times follow from the show at 2 s: a watched video ends 5 s later at
// 7, a rewarded one 15 s later at 17, a close comes at 3, and a refusal is reported at once.
struct ShowCase {
  const char* name;
  const char* placement;
  bool initialise;
  bool viewerCloses;  // the viewer presses close one second in
  std::optional<ShowResult> expected;
  double expectedAt;  // real seconds
};

// Every case shows at 2 s.
const ShowCase kShowCases[] = {
    {"video watched", "video", true, false, ShowResult::Finished, 7.0},
    {"video skipped", "video", true, true, ShowResult::Skipped, 3.0},
    {"rewarded video cannot be skipped", "rewardedVideo", true, true, ShowResult::Finished, 17.0},
    {"not filled", "empty", true, false, ShowResult::Failed, 2.0},
    {"unknown placement", "nowhere", true, false, ShowResult::Failed, 2.0},
    {"a banner placement", "banner", true, false, ShowResult::Failed, 2.0},
    {"before initialisation", "video", false, false, ShowResult::Failed, 2.0},
};

TEST_F(PlacementSdkTest, ShowResultsTable) {
  for (const ShowCase& c : kShowCases) {
    SCOPED_TRACE(c.name);
    // A world for each row starts the clock from zero again. The waits below step this world
    // themselves, since RunUntil would step the fixture's.
    World world(Settings());
    PlacementSdkSettings s = PlacementSdkSettings::Defaults();
    s.placements.push_back({"empty", 0.0f, 5.0f, true, false});
    PlacementSdk::Get().set_settings(s);
    std::optional<ShowResult> result;
    double at = -1;
    if (c.initialise) PlacementSdk::Get().Initialize("1234567", false);
    while (Time::unscaledTime() + 1e-6 < 2.0)
      world.Frame();
    PlacementSdk::Get().Show(c.placement, [&](ShowResult r) {
      result = r;
      at = Time::unscaledTime();
    });
    while (Time::unscaledTime() + 1e-6 < 3.0)
      world.Frame();
    // Closing is tried on the rewarded video as well, where it must change nothing: that row still
    // expects Finished at 17 s.
    if (c.viewerCloses) AdScreen::Get().Close();
    while (Time::unscaledTime() + 1e-6 < 20.0)
      world.Frame();
    EXPECT_EQ(result, c.expected);
    // The tolerance is one 0.1 s frame and a little rounding. If the callback never ran, the time
    // would still be -1 and fail here.
    EXPECT_NEAR(at, c.expectedAt, 0.101);
    EXPECT_EQ(Time::timeScale(), 1.0f);
  }
}

TEST_F(PlacementSdkTest, AVideoThatBreaksOffReportsFailedAfterASecondAndLoadsItsNextAd) {
  PlacementSdkSettings s = PlacementSdkSettings::Defaults();
  // Relies on "video" being the first of the default placements.
  s.placements[0].fail = 1.0f;  // "video"
  PlacementSdk& sdk = PlacementSdk::Get();
  sdk.set_settings(s);
  sdk.Initialize("1234567", false);
  RunUntil(2.0);
  Show("video");
  EXPECT_EQ(Time::timeScale(), 0.0f);
  RunUntil(3.0);
  EXPECT_EQ(result_, ShowResult::Failed);
  EXPECT_NEAR(resultAt_, 3.0, 1e-4);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  RunUntil(4.0);
  EXPECT_TRUE(sdk.IsReady("video"));
}

TEST_F(PlacementSdkTest, AShownPlacementPausesTheGameAndLoadsItsNextAdAfterwards) {
  PlacementSdk& sdk = PlacementSdk::Get();
  sdk.Initialize("1234567", false);
  RunUntil(2.0);
  Show("video");
  EXPECT_FALSE(sdk.IsReady("video")) << "used up by the show";
  EXPECT_EQ(AdScreen::Get().kind(), AdScreenKind::Video);
  EXPECT_TRUE(AdScreen::Get().closable());
  // Half a second of real time passes here, while game time must stay at 2.0.
  world_.RunFrames(5);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_NEAR(Time::time(), 2.0, 1e-4) << "game time stands still during the ad";
  RunUntil(7.0);
  EXPECT_EQ(result_, ShowResult::Finished);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // The next load starts when the ad ends at 7 s and takes 1 s, so one frame before 8 s the
  // placement must still be empty.
  RunUntil(7.9);
  EXPECT_FALSE(sdk.IsReady("video"));
  RunUntil(8.0);
  EXPECT_TRUE(sdk.IsReady("video")) << "ready again one load later";
}

TEST_F(PlacementSdkTest, OnlyOneFullScreenAdAtATime) {
  PlacementSdk& sdk = PlacementSdk::Get();
  sdk.Initialize("1234567", false);
  RunUntil(2.0);
  sdk.Show("rewardedVideo");
  Show("video");
  // The refusal must have reached the callback by the end of this frame, while the rewarded video
  // is still running.
  world_.Frame();
  EXPECT_EQ(result_, ShowResult::Failed);
  EXPECT_TRUE(sdk.IsReady("video")) << "the refused placement keeps its ad";
}

TEST_F(PlacementSdkTest, BannerShowsOnceReady) {
  PlacementSdk& sdk = PlacementSdk::Get();
  sdk.Initialize("1234567", false);
  Log::Capture log;
  sdk.ShowBanner("banner");
  EXPECT_FALSE(sdk.bannerShowing());
  EXPECT_TRUE(log.Contains("banner 'banner' is not ready"));
  RunUntil(1.5);
  sdk.ShowBanner("banner");
  EXPECT_TRUE(sdk.bannerShowing());
  EXPECT_EQ(sdk.bannerPlacement(), "banner");
  sdk.HideBanner();
  EXPECT_FALSE(sdk.bannerShowing());
}

TEST_F(PlacementSdkTest, EmptyGameIdStartsNothingAndBadSettingsAreContentErrors) {
  Log::Capture log;
  PlacementSdk::Get().Initialize("", false);
  // Twenty simulated seconds, far beyond the initialisation delay, so a late start would show.
  world_.RunFrames(200);
  EXPECT_FALSE(PlacementSdk::Get().isInitialized());
  EXPECT_TRUE(log.Contains("Initialize needs a game identifier"));
  testing_support::AssetWorlds assets;
  assets.Write("resources/PlacementSdkSettings.json",
               R"({"placements": [{"name": "video"}, {"name": "video", "fill": 0.5}]})");
  // The new world makes the SDK read its settings from the temporary assets; the error comes from
  // settings() below, not from creating the world. The index in the error path counts from zero,
  // so /placements/1 is the second "video".
  auto second = assets.NewWorld();
  try {
    PlacementSdk::Get().settings();
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    EXPECT_STREQ(
        e.what(),
        "resources/PlacementSdkSettings.json: /placements/1/name: 'video' is listed twice");
  }
}

TEST_F(PlacementSdkTest, TheGamesOwnSettingsAssetReads) {
  World::Settings s;
  s.assetsDir = std::filesystem::path(HATRUSH_SOURCE_DIR) / "assets";
  World world(s);
  Log::Capture log;
  ASSERT_NO_THROW(PlacementSdk::Get().settings());
  EXPECT_EQ(PlacementSdk::Get().settings().placements.size(), 3u);
  // The count alone does not tell where the settings came from, so the log must also be free of
  // the message about a missing resource.
  EXPECT_FALSE(log.Contains("no resources/"));
}

}  // namespace
