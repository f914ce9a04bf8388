// The dye row of the real Home scene, run headless: the chosen swatch is outlined and paints the
// player's clothing; the choice is remembered across a restart, and a stored choice the row no
// longer has falls back to the first dye.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "shop/DyeItem.h"
#include "shop/DyeManager.h"
#include "tests/support/GameWorld.h"

namespace {

/// Runs of the game over its own assets on one data directory, restarted as a player quits.
class DyeRowTest : public ::testing::Test {
 protected:
  void Restart() { game_.QuitAndRestart(); }
  /// Loads the Home scene and runs its first frames.
  DyeManager& EnterHome() {
    game_.Load("Home");
    game_.world().RunFrames(2);
    return *DyeManager::instance;
  }
  /// The swatches that show their outline.
  static std::vector<int> outlined(DyeManager& dyes) {
    std::vector<int> ids;
    for (const auto& swatch : dyes.dyeItems) {
      if (swatch->outline && swatch->outline->enabled()) ids.push_back(swatch->id);
    }
    return ids;
  }
  static void ExpectPainted(DyeManager& dyes, int id) {
    const engine::Color want = dyes.dyeDatas.at(static_cast<size_t>(id)).color;
    const engine::Color got = dyes.cloth->color;
    EXPECT_FLOAT_EQ(got.r, want.r);
    EXPECT_FLOAT_EQ(got.g, want.g);
    EXPECT_FLOAT_EQ(got.b, want.b);
  }

  testing_support::GameWorld game_;
};

}  // namespace

TEST_F(DyeRowTest, AFreshInstallOutlinesTheFirstSwatchAndPaintsTheClothingWithIt) {
  DyeManager& dyes = EnterHome();
  ASSERT_GE(dyes.dyeDatas.size(), 8u) << "at least eight dyes to choose from";
  ASSERT_EQ(dyes.dyeItems.size(), dyes.dyeDatas.size()) << "one swatch per dye";
  EXPECT_EQ(outlined(dyes), std::vector<int>{0});
  ExpectPainted(dyes, 0);
}

TEST_F(DyeRowTest, TappingASwatchMovesTheOutlineAndRepaintsTappingItAgainChangesNothing) {
  DyeManager& dyes = EnterHome();
  for (int tap : {3, 3}) {
    dyes.dyeItems[static_cast<size_t>(tap)]->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(outlined(dyes), std::vector<int>{3});
    ExpectPainted(dyes, 3);
    EXPECT_EQ(DyeManager::Data::instance().equipedDye, 3);
  }
}

TEST_F(DyeRowTest, TheChosenDyeSurvivesARestart) {
  EnterHome().dyeItems[4]->Equip();
  Restart();
  DyeManager& dyes = EnterHome();
  EXPECT_EQ(outlined(dyes), std::vector<int>{4});
  ExpectPainted(dyes, 4);
}

TEST_F(DyeRowTest, AStoredDyeTheRowNoLongerHasFallsBackToTheFirst) {
  const int rowSize = static_cast<int>(EnterHome().dyeDatas.size());
  for (int stored : {rowSize, rowSize + 7, -1}) {
    DyeManager::Data::instance().equipedDye = stored;
    Restart();
    DyeManager& dyes = EnterHome();
    EXPECT_EQ(outlined(dyes), std::vector<int>{0}) << "stored " << stored;
    ExpectPainted(dyes, 0);
    EXPECT_EQ(DyeManager::Data::instance().equipedDye, 0) << "the bad choice is not kept";
  }
}
