// The ads' full-screen overlay, headless: it shows while an ad is on with the real seconds left,
// takes every tap away from the game underneath, and its close button ends a closable ad early.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/Time.h"
#include "platform/services/AdScreen.h"
#include "platform/ui/AdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/platform/ui/UiTestScene.h"

namespace {

// Reads the prefab the game ships, so a change to that file is tested here too. A file that cannot
// be opened gives an empty string rather than an error at this point.
std::string ShippedPrefab() {
  std::ifstream in(std::string(HATRUSH_SOURCE_DIR) + "/assets/prefabs/AdOverlay.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Sets up a game with one full-size button and the overlay installed above it. The prefab has to
// be written before Install, which builds the overlay from it.
class AdOverlays : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.fixture().WritePrefab("AdOverlay", ShippedPrefab());
    scene.Load(R"({ "objects": [
      { "name": "Game", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
        "children": [ { "name": "Play", "components": [
          { "type": "RectTransform", "sizeDelta": [1080, 1920] }, { "type": "Image" },
          { "type": "Button" } ] } ] } ] })");
    overlay = engine::AdOverlay::Install(scene.world());
    // The game's button covers the whole canvas, so a tap that gets past the overlay at any point
    // is counted.
    scene.Get<engine::Button>("Game/Play")->onClick.AddListener([this] { ++gameTaps; });
    scene.world().Frame();
  }
  bool Showing() { return overlay->screen->activeInHierarchy(); }
  // Starts a three-second ad, then runs a frame so that the overlay can pick up the new state
  // before a test looks at it.
  void Begin(engine::AdScreenKind kind, bool closable) {
    engine::AdScreen::Get().Begin("test", kind, "unit", 3.0f, closable,
                                  [this](bool watched) { ended.push_back(watched); });
    scene.world().Frame();
  }

  ui_testing::UiScene scene;
  engine::AdOverlay* overlay = nullptr;
  int gameTaps = 0;
  // A list rather than one flag, so a callback that ran twice would show as two entries. True
  // means the ad was watched to its end.
  std::vector<bool> ended;
};

}  // namespace

TEST_F(AdOverlays, HiddenUntilAnAdShowsThenCountsRealSecondsWhileTheGameIsPaused) {
  EXPECT_FALSE(Showing());
  Begin(engine::AdScreenKind::RewardedVideo, false);
  EXPECT_TRUE(Showing());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(overlay->title->text, "REWARDED VIDEO");
  EXPECT_EQ(overlay->countdown->text, "ends in 3");
  EXPECT_FALSE(overlay->closeButton->gameObject()->activeSelf()) << "no early way out";
  scene.world().RunFrames(60);
  EXPECT_EQ(overlay->countdown->text, "ends in 2");
  // With the 60 frames before, this outlasts the three-second ad, though the time scale has been
  // zero throughout: the countdown must run on real time.
  scene.world().RunFrames(125);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(ended, (std::vector<bool>{true}));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AdOverlays, TapsGoToTheOverlayNotToTheGameAndCloseEndsTheAdEarly) {
  Begin(engine::AdScreenKind::Interstitial, true);
  EXPECT_EQ(overlay->closeLabel->text, "CLOSE");
  scene.events().Tap({20.0f, 20.0f});  // a corner of the dark screen, over the game's button
  scene.world().Frame();
  EXPECT_EQ(gameTaps, 0);
  EXPECT_TRUE(Showing());
  // The overlay is an instance of the prefab, hence the (Clone) in its path.
  scene.Tap("AdOverlay(Clone)/Screen/Card/Close");
  scene.world().Frame();
  EXPECT_FALSE(Showing());
  EXPECT_EQ(ended, (std::vector<bool>{false}));
  // The same point as before, so the earlier silence came from the overlay and not from a spot the
  // button does not cover.
  scene.events().Tap({20.0f, 20.0f});
  scene.world().Frame();
  EXPECT_EQ(gameTaps, 1) << "with the ad gone, the game hears taps again";
}
