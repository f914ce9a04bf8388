/*
 * Checks the TweenAnimation component as a scene uses it: settings come from the scene's JSON, the
 * component makes its own tween at start, and tests read the arm's angle at 0.1 s a frame. The
 * fixture runs one frame after loading, so later frame counts begin at the tween's time 0. From
 * there come 0.5 s of delay, then 2 s for each 60 degree run. Tests rebuild, deactivate or kill
 * the tween and check that the angle goes on from where it was or holds still.
 */
#include <gtest/gtest.h>

#include "platform/animation/TweenAnimation.h"
#include "platform/animation/Tweens.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "tests/support/AssetWorlds.h"

using namespace engine;

namespace {

// An arm swinging 0 -> 60 degrees about z and back, for ever, at 30 degrees per second.
constexpr const char* kArmScene = R"([
  {"name": "Machine", "children": [
    {"name": "Arm", "components": [
      {"type": "TweenAnimation", "animationType": 3, "endValue": [0, 0, 60], "duration": 30,
       "isSpeedBased": true, "ease": 0, "loops": -1, "loopType": 1, "delay": 0.5}
    ]}
  ]}
])";

// At 30 degrees per second the arm turns 3 degrees a frame, so ten frames are 30 degrees in the
// checks below.
class TweenAnimationTest : public ::testing::Test {
 protected:
  TweenAnimationTest() {
    assets_.SetBuildOrder(R"(["Arm"])");
    assets_.Scene("Arm", kArmScene);
    world_ = assets_.NewWorld(0.1f);
    world_->LoadSceneNow("Arm");
    arm_ = world_->Find("Machine/Arm")->transform();
    animation_ = arm_->gameObject()->GetComponent<TweenAnimation>();
    world_->Frame();  // Start makes the tween; its clock starts in this frame
  }

  // Folds the reading into (-180, 180], so that an angle just below 0 does not show up as nearly
  // 360.
  float ArmAngle() const {
    float z = arm_->localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  }

  testing_support::AssetWorlds assets_;
  std::unique_ptr<World> world_;
  Transform* arm_ = nullptr;
  TweenAnimation* animation_ = nullptr;
};

TEST_F(TweenAnimationTest, PlaysItsLoopFromTheSceneAfterItsDelay) {
  ASSERT_NE(animation_, nullptr);
  world_->RunFrames(5);  // 0.5 s: the delay
  EXPECT_NEAR(ArmAngle(), 0.0f, 1e-3);
  world_->RunFrames(10);  // 1 s later
  EXPECT_NEAR(ArmAngle(), 30.0f, 1e-2);
  world_->RunFrames(10);
  EXPECT_NEAR(ArmAngle(), 60.0f, 1e-2) << "the far end after 2 s";
  world_->RunFrames(10);
  EXPECT_NEAR(ArmAngle(), 30.0f, 1e-2) << "and on its way back";
}

TEST_F(TweenAnimationTest, RebuildWithANewSpeedGoesOnWhereTheOldTweenWas) {
  world_->RunFrames(5 + 30);  // 3 s of swinging: at 30 degrees, going back
  ASSERT_NEAR(ArmAngle(), 30.0f, 1e-2);
  animation_->KillTween();
  // With isSpeedBased set, duration is a rate in degrees per second, so 60 doubles the pace to 6
  // degrees a frame. It takes effect when the tween is made again, so it is set before
  // RecreateTween.
  animation_->duration = 60.0f;
  animation_->RecreateTween();
  animation_->Play();
  world_->Frame();
  EXPECT_NEAR(ArmAngle(), 24.0f, 1e-2) << "one frame on at the new pace, no jump";
  // Four frames of 6 degrees bring 24 down to 0, and the swing then turns upwards again.
  world_->RunFrames(4);
  EXPECT_NEAR(ArmAngle(), 0.0f, 1e-2);
  world_->RunFrames(10);
  EXPECT_NEAR(ArmAngle(), 60.0f, 1e-2) << "60 degrees in one second now";
}

TEST_F(TweenAnimationTest, RepeatedRebuildsKeepTheSwingBetweenItsEnds) {
  world_->RunFrames(5 + 10);
  // The rebuilds fall at 30, 51 and 48 degrees, so they catch the swing on its way up and on its
  // way back. A rebuild that took the current angle as a new end would shrink or shift the range.
  for (int i = 0; i < 3; ++i) {
    animation_->RecreateTween();
    animation_->Play();
    world_->RunFrames(7);
  }
  world_->RunFrames(200);
  float lowest = 1000.0f;
  float highest = -1000.0f;
  // Forty frames are 4 s, a full swing there and back, so both ends are passed. The starting
  // values lie outside the range of ArmAngle, so the first reading replaces them.
  for (int i = 0; i < 40; ++i) {
    world_->Frame();
    lowest = std::min(lowest, ArmAngle());
    highest = std::max(highest, ArmAngle());
  }
  EXPECT_NEAR(lowest, 0.0f, 1e-2) << "the swing still spans 0 to 60 degrees";
  EXPECT_NEAR(highest, 60.0f, 1e-2);
}

TEST_F(TweenAnimationTest, KilledTweenStopsAndDeactivationPauses) {
  // 0.5 s of delay and 1 s of swing leave the arm at 30 degrees, going up.
  world_->RunFrames(15);
  const float held = ArmAngle();
  arm_->gameObject()->SetActive(false);
  world_->RunFrames(10);
  EXPECT_NEAR(ArmAngle(), held, 1e-4) << "an inactive arm holds still";
  arm_->gameObject()->SetActive(true);
  world_->RunFrames(10);
  EXPECT_NEAR(ArmAngle(), held + 30.0f, 1e-2) << "and goes on when active again";
  animation_->KillTween();
  const float stopped = ArmAngle();
  world_->RunFrames(10);
  EXPECT_NEAR(ArmAngle(), stopped, 1e-4);
  EXPECT_FALSE(Tweens::IsTweening(arm_));
}

TEST_F(TweenAnimationTest, BadSettingsSwitchTheAnimationOffWithAMessage) {
  assets_.Scene("Bad", R"([{"name": "Arm", "components": [
      {"type": "TweenAnimation", "animationType": 9}]}])");
  Log::Capture log;
  world_->LoadSceneNow("Bad");
  world_->RunFrames(3);
  EXPECT_TRUE(log.Contains("TweenAnimation on 'Arm': animationType must be 0 to 4"));
  // Loading the new scene must also have ended the tween of the fixture's arm, or the count would
  // not be 0.
  EXPECT_EQ(TweenSystem::Get().activeCount(), 0);
}

}  // namespace
