/*
 * Steps a world at a fixed 0.1 s a frame and checks how an Animator turns parameters, transitions,
 * blends and direct Play calls into poses on child transforms. The fixture writes the shared
 * figure controller and a one-figure scene as assets, loads them, and keeps pointers to the
 * Animator, the arm and the body. A test usually runs one frame to settle in Idle, then sets a
 * parameter or asks for a state and counts frames. The frame that enters a state shows it at its
 * starting time, so n frames after the request the state has run for n - 1 steps.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "tests/platform/animation/FigureController.h"
#include "tests/support/AssetWorlds.h"

using namespace engine;

namespace {

using animator_testing::kFigureController;

// The names matter, because the clips find Arm and Body by path below the object with the
// Animator. Body rests at y 0.5 while Hop ends at 1, so a test can tell the rest pose from the
// clip's. Root motion is switched on so that the root staying put is a real check.
constexpr const char* kFigureScene = R"([
  {"name": "Figure", "position": [5, 0, 0], "components": [
    {"type": "Animator", "controller": "Figure", "applyRootMotion": true}],
   "children": [
     {"name": "Arm", "position": [0.4, 1, 0]},
     {"name": "Body", "position": [0, 0.5, 0]}
   ]}
])";

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    // The controller, build order and scene are written first, since loading the scene reads them.
    assets_.Write("animators/Figure.json", kFigureController);
    assets_.SetBuildOrder(R"(["Figure"])");
    assets_.Scene("Figure", kFigureScene);
    world_ = assets_.NewWorld(0.1f);
    world_->LoadSceneNow("Figure");
    figure_ = world_->Find("Figure");
    animator_ = figure_->GetComponent<Animator>();
    arm_ = figure_->transform()->Find("Arm");
    body_ = figure_->transform()->Find("Body");
  }

  /// The arm's raise: its rotation about z in degrees, in (-180, 180].
  float ArmAngle() const {
    // A reading of 350 becomes -10, so small negative angles compare close to 0.
    const float z = arm_->localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  }

  // Declared before the world, so it is destroyed after it.
  testing_support::AssetWorlds assets_;
  std::unique_ptr<World> world_;
  GameObject* figure_ = nullptr;
  Animator* animator_ = nullptr;
  Transform* arm_ = nullptr;
  Transform* body_ = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
  ASSERT_NE(animator_, nullptr);
  world_->Frame();
  EXPECT_TRUE(animator_->IsInState("Idle"));
  EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), 0.0f);
  EXPECT_FALSE(animator_->GetBool("Hit"));
  EXPECT_EQ(animator_->GetInteger("Mood"), 2);
  EXPECT_NEAR(ArmAngle(), 0.0f, 1e-3);
}

TEST_F(AnimatorTest, BoolTransitionCrossfadesOverItsDuration) {
  world_->Frame();
  animator_->SetBool("Hit", true);
  world_->Frame();  // the crossfade to Hit begins
  EXPECT_TRUE(animator_->IsInTransition());
  EXPECT_EQ(animator_->nextStateName(), "Hit");
  // The frame that starts the fade gives the new state no weight yet. The next one gives it 0.1 /
  // 0.2 = 0.5, and half of Raise's 90 degrees is 45.
  EXPECT_NEAR(ArmAngle(), 0.0f, 1e-3);
  world_->Frame();  // halfway through 0.2 s
  EXPECT_NEAR(ArmAngle(), 45.0f, 1e-2) << "halfway between the two states' poses";
  world_->Frame();
  EXPECT_FALSE(animator_->IsInTransition());
  EXPECT_TRUE(animator_->IsInState("Hit"));
  EXPECT_NEAR(ArmAngle(), 90.0f, 1e-2);
  animator_->SetBool("Hit", false);
  world_->Frame();
  EXPECT_TRUE(animator_->IsInState("Idle")) << "a transition without duration switches at once";
  EXPECT_NEAR(ArmAngle(), 0.0f, 1e-2);
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnState) {
  world_->Frame();
  animator_->SetBool("Hit", true);
  world_->RunFrames(10);
  EXPECT_TRUE(animator_->IsInState("Hit"));
  EXPECT_FALSE(animator_->IsInTransition()) << "Hit stays on without fading into itself again";
  // Raise lasts 1 s, so ten frames take it well past the middle, while a restart in each frame
  // would hold this value near 0.
  EXPECT_GT(animator_->normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesItAndIsThenUsedUp) {
  world_->Frame();
  animator_->SetTrigger("Jump");
  world_->RunFrames(3);
  EXPECT_TRUE(animator_->IsInState("Idle")) << "Idle has no way to Jump";
  EXPECT_TRUE(animator_->GetTrigger("Jump")) << "so the trigger stays set";
  // A Speed above 0.1 opens the way from Idle to Move, and Move is the state that asks for the
  // trigger. One transition is taken per frame, so Move and Jump are checked a frame apart.
  animator_->SetFloat("Speed", 1.0f);
  world_->Frame();
  EXPECT_TRUE(animator_->IsInState("Move"));
  world_->Frame();
  EXPECT_TRUE(animator_->IsInState("Jump"));
  EXPECT_FALSE(animator_->GetTrigger("Jump")) << "taking the transition used the trigger up";
  world_->RunFrames(3);  // 0.3 s into the 0.5 s hop
  // Hop lifts the body evenly from y 0 to 1 in 0.5 s, so 0.3 s gives 0.6.
  EXPECT_NEAR(body_->localPosition().y, 0.6f, 1e-4);
  world_->RunFrames(2);  // the hop has played to its end: back to Idle, then on to Move
  EXPECT_FALSE(animator_->IsInState("Jump"));
  world_->RunFrames(10);
  EXPECT_TRUE(animator_->IsInState("Move")) << "one trigger, one jump";
  EXPECT_NEAR(body_->localPosition().y, 0.5f, 1e-4)
      << "a state that does not drive the body puts it back to its rest pose";
}

TEST_F(AnimatorTest, FloatBlendMixesItsMotions) {
  world_->Frame();
  // This value passes the 0.1 needed to leave Idle and lies midway between the thresholds 0 and 1,
  // so the motions' 0 and 90 degrees mix to 45.
  animator_->SetFloat("Speed", 0.5f);
  world_->Frame();
  EXPECT_TRUE(animator_->IsInState("Move"));
  EXPECT_NEAR(ArmAngle(), 45.0f, 1e-2);
  animator_->SetFloat("Speed", 1.0f);
  world_->Frame();
  EXPECT_NEAR(ArmAngle(), 90.0f, 1e-2);
}

TEST_F(AnimatorTest, IntegerConditionCompares) {
  world_->Frame();
  // Sulk asks for Mood equal to 0, so neither the default 2 nor this 1 lets the figure in.
  animator_->SetInteger("Mood", 1);
  world_->Frame();
  EXPECT_TRUE(animator_->IsInState("Idle"));
  animator_->SetInteger("Mood", 0);
  world_->Frame();
  EXPECT_TRUE(animator_->IsInState("Sulk"));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalizedTime) {
  world_->Frame();
  // A quarter of the 2 s clip is 0.5 s, and Swing climbs to 40 degrees in its first second, hence
  // 20.
  animator_->Play("Swing", 0, 0.25f);
  world_->Frame();
  EXPECT_TRUE(animator_->IsInState("Swing"));
  EXPECT_NEAR(animator_->normalizedTime(), 0.25f, 1e-5);
  EXPECT_NEAR(ArmAngle(), 20.0f, 1e-2) << "a quarter into the 2 s swing";
  world_->RunFrames(5);
  EXPECT_NEAR(ArmAngle(), 40.0f, 1e-2);
  // Twenty frames from 0.5 s reach 2.5 s, which wraps to 0.5 s and the same 20 degrees.
  world_->RunFrames(15);
  EXPECT_NEAR(ArmAngle(), 20.0f, 1e-2) << "the swing loops";
}

TEST_F(AnimatorTest, CrossFadeBlendsToAStateOnRequest) {
  world_->Frame();
  animator_->CrossFade("Hit", 0.4f);
  // One frame starts the fade and two more cover 0.2 s of its 0.4 s, which is half way to 90
  // degrees.
  world_->RunFrames(3);
  EXPECT_TRUE(animator_->IsInTransition());
  EXPECT_NEAR(ArmAngle(), 45.0f, 1e-2);
}

TEST_F(AnimatorTest, SpeedFactorAndTheRootStayingPut) {
  animator_->speed = 2.0f;
  world_->Frame();
  animator_->Play("Swing");
  world_->RunFrames(6);  // 0.5 s at double speed: 1 s into the clip
  EXPECT_NEAR(ArmAngle(), 40.0f, 1e-2);
  EXPECT_TRUE(animator_->applyRootMotion);
  EXPECT_EQ(figure_->transform()->position(), Vec3(5, 0, 0)) << "clips never move the root";
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsPose) {
  world_->Frame();
  animator_->Play("Swing");
  world_->RunFrames(6);
  // The arm stands 0.5 s into Swing. The two frames after enabling add 0.2 s at 40 degrees per
  // second, the 8 degrees checked below.
  const float held = ArmAngle();
  animator_->set_enabled(false);
  world_->RunFrames(5);
  EXPECT_NEAR(ArmAngle(), held, 1e-4);
  animator_->set_enabled(true);
  world_->RunFrames(2);
  EXPECT_NEAR(ArmAngle(), held + 8.0f, 1e-2) << "and goes on from where it stopped";
}

TEST_F(AnimatorTest, ADrawnOnlyAnimatorPosesOnlyWhileTheWorldDraws) {
  world_->Frame();
  animator_->Play("Swing");
  world_->RunFrames(2);
  // Here Swing is at 0.1 s and 4 degrees, and it climbs 4 degrees a frame. The seven frames up to
  // the last check bring it to 0.7 s and 28 degrees, so none of the values below reaches the turn
  // at 1 s.
  const float start = ArmAngle();
  world_->GetSystem<AnimatorSystem>().set_drawing(false);
  world_->RunFrames(2);
  EXPECT_NEAR(ArmAngle(), start + 8.0f, 1e-2) << "not marked: its parts may be read, so it poses";
  animator_->drawnOnly = true;
  const float before = animator_->normalizedTime();
  // Three frames are 0.3 s of a 2 s clip, so normalized time gains 0.15 although the arm stays
  // still.
  world_->RunFrames(3);
  EXPECT_NEAR(ArmAngle(), start + 8.0f, 1e-4) << "marked: no pose while nothing is drawn";
  EXPECT_NEAR(animator_->normalizedTime(), before + 0.15f, 1e-4) << "but its state goes on";
  world_->GetSystem<AnimatorSystem>().set_drawing(true);
  world_->Frame();
  EXPECT_NEAR(ArmAngle(), start + 24.0f, 1e-2) << "drawn again, the pose is where the clip is";
}

TEST_F(AnimatorTest, UnknownParametersAndStatesWarnOncePerName) {
  // The capture has to exist before the calls whose messages it counts. Speeed is set twice to
  // show that the second call adds no message.
  Log::Capture log;
  animator_->SetFloat("Speeed", 1.0f);
  animator_->SetFloat("Speeed", 2.0f);
  animator_->SetBool("Speed", true);
  animator_->Play("Fly");
  EXPECT_EQ(log.Count("parameter 'Speeed' does not exist in controller 'Figure'"), 1);
  EXPECT_EQ(log.Count("SetBool does not fit the type of parameter 'Speed'"), 1);
  EXPECT_EQ(log.Count("has no state 'Fly' on layer 0"), 1);
  EXPECT_FALSE(animator_->HasParameter("Speeed"));
  EXPECT_TRUE(animator_->HasParameter("Speed"));
}

TEST_F(AnimatorTest, ACopyBindsToItsOwnChildren) {
  world_->Frame();
  // Half of the clip is its 40 degree peak. Two more frames after the copy is made bring the arm
  // down by 4 degrees each, to the 32 checked at the end.
  animator_->Play("Swing", 0, 0.5f);
  world_->Frame();
  GameObject* copy = Instantiate(*figure_);
  Animator* copied = copy->GetComponent<Animator>();
  world_->RunFrames(2);
  EXPECT_TRUE(copied->IsInState("Idle")) << "a copy starts afresh";
  EXPECT_NEAR(copy->transform()->Find("Arm")->localEulerAngles().z, 0.0f, 1e-3);
  EXPECT_TRUE(animator_->IsInState("Swing")) << "the original goes on as it was";
  EXPECT_NEAR(ArmAngle(), 32.0f, 1e-2);
}

TEST_F(AnimatorTest, MissingChildIsReportedOnceAndTheRestStillPlays) {
  World* world = world_.get();
  GameObject* figure = world->CreateGameObject("Armless");
  world->CreateGameObject("Arm", figure->transform());
  Animator* animator = figure->AddComponent<Animator>();
  animator->SetController("Figure");
  Log::Capture log;
  // Hit plays Raise, which drives the arm alone, so the lack of the Body that Hop needs does not
  // stop it. Five frames also cover the 0.2 s fade.
  animator->SetBool("Hit", true);
  world->RunFrames(5);
  EXPECT_EQ(log.Count("drives 'Body', which is not below this object"), 1);
  EXPECT_NEAR(figure->transform()->Find("Arm")->localEulerAngles().z, 90.0f, 1e-2);
}

}  // namespace
