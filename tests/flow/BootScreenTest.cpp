// The boot screen: it passes to the home scene two seconds after start without any input, with
// the privacy-policy popup hidden from the first frame; the policy link opens the page in the
// browser and accepting is recorded without loading the home scene twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/Loader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/services/Browser.h"
#include "tests/support/GameWorld.h"

namespace {

class BootScreenTest : public ::testing::Test {
 protected:
  BootScreenTest() {
    // Stands in for the real launch: each command line is kept in opened and reported as a
    // success, so a test can check what would have been run.
    engine::Browser::SetLauncher([this](const std::vector<std::string>& argv) {
      opened.push_back(argv);
      return true;
    });
    game.Load("Boot");
  }
  // The launcher is set through a static call and captures this, so it must be gone before the
  // fixture's members are.
  ~BootScreenTest() override { engine::Browser::ResetLauncher(); }
  std::string scene() { return game.world().activeSceneName(); }

  testing_support::GameWorld game;
  std::vector<std::vector<std::string>> opened;
};

}  // namespace

TEST_F(BootScreenTest, PassesToHomeAfterTwoSecondsWithoutInputThePopupHiddenThroughout) {
  ASSERT_TRUE(Loader::instance);
  game.world().RunFrames(1);
  EXPECT_FALSE(Loader::instance->policyPopup->activeSelf()) << "hidden from the first frame";
  // One frame plus 1.9 s stays just short of the two-second pause; the 0.2 s further down carries
  // the total to about 2.1 s, past it.
  game.RunSeconds(1.9);
  EXPECT_EQ(scene(), "Boot");
  EXPECT_FALSE(Loader::instance->policyPopup->activeSelf());
  game.RunSeconds(0.2);
  EXPECT_EQ(scene(), "Home");
  EXPECT_TRUE(Loader::instance) << "the boot component stays for the run";
}

TEST_F(BootScreenTest, TheBootScreenIsTheFirstSceneOfTheBuild) {
  EXPECT_EQ(game.world().sceneSource()->BuildOrder().front(), "Boot");
}

TEST_F(BootScreenTest, ThePolicyLinkOpensThePolicyPageInTheBrowser) {
  game.world().RunFrames(1);
  Loader::instance->policyBtn->Press();
  ASSERT_EQ(opened.size(), 1u);
  // Only the last argument is compared, so the test doesn't depend on which command opens the
  // page.
  EXPECT_EQ(opened[0].back(), Loader::instance->policyUrl);
  EXPECT_TRUE(engine::Browser::IsWebAddress(Loader::instance->policyUrl));
}

TEST_F(BootScreenTest, AcceptingIsRecordedAndTheHomeSceneStillLoadsOnlyOnce) {
  game.world().RunFrames(1);
  // The popup starts hidden, so it is shown by hand here; otherwise the check that accepting hides
  // it would prove nothing.
  Loader::instance->policyPopup->SetActive(true);
  game.RunSeconds(1.0);
  Loader::instance->acceptPolicyBtn->Press();
  EXPECT_TRUE(Loader::Data::instance().isPolicyAccepted);
  EXPECT_FALSE(Loader::instance->policyPopup->activeSelf());
  // About 2.1 s since the start but only 1.1 s since the tap: a pause restarted by the tap would
  // still be on Boot.
  game.RunSeconds(1.1);
  ASSERT_EQ(scene(), "Home") << "the pause counts from start, not from the tap";
  engine::SceneManager::LoadScene("Level_0");
  game.world().RunFrames(1);
  // Longer than a whole pause, so a second load of Home counted from the tap or from the first
  // load would show up by now.
  game.RunSeconds(2.5);
  EXPECT_EQ(scene(), "Level_0") << "no second trip home from the boot component";
}
