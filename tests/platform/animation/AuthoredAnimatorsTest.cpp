/*
 * Plays the controllers from the project's assets folder on small rigs built in code, and checks
 * the states they reach and the poses they give. The fixture's world steps 0.05 s a frame and
 * reads the real asset files, so a change to a controller can fail a test here without any code
 * change. A test builds a rig, attaches a controller by name, sets parameters and runs enough
 * frames for fades and clips to finish. Angles are read from the driven child transforms, folded
 * to a signed range so that they can be compared with negative limits.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

// Expects an angle from 0 to 360 and gives one in (-180, 180]: 285 becomes -75, and 180 stays as
// it is.
float Signed(float degrees) {
  return degrees > 180.0f ? degrees - 360.0f : degrees;
}

/// The game's own animator controllers, played on the rigs their documentation describes.
class AuthoredAnimatorsTest : public ::testing::Test {
 protected:
  AuthoredAnimatorsTest() : world_(Settings()) {}

  // Static, because the constructor calls it to build world_ before the fixture's members exist.
  static World::Settings Settings() {
    World::Settings s;
    s.assetsDir = std::filesystem::path(HATRUSH_SOURCE_DIR) / "assets";
    s.frameTime = 0.05f;
    return s;
  }

  /// The contestant rig of docs/data-formats/animator.md, with its rest pose.
  Animator* Contestant() {
    // Clips look their targets up by path, so names and nesting must match: the arms hang below
    // Body and the legs below Hips, as in Hips/Body/ArmL.
    GameObject* model = world_.CreateGameObject("Character");
    Transform* hips = Child(model->transform(), "Hips", Vec3(0, 0.45f, 0));
    Transform* body = Child(hips, "Body", Vec3(0, 0, 0));
    Child(body, "Head", Vec3(0, 0.55f, 0));
    Child(body, "ArmL", Vec3(-0.3f, 0.4f, 0));
    Child(body, "ArmR", Vec3(0.3f, 0.4f, 0));
    Child(hips, "LegL", Vec3(-0.14f, 0, 0));
    Child(hips, "LegR", Vec3(0.14f, 0, 0));
    return WithController(model, "Contestant");
  }

  // The offset is local to the parent, so the order in which a rig's parts are placed does not
  // change its shape.
  Transform* Child(Transform* parent, const char* name, const Vec3& at) {
    Transform* t = world_.CreateGameObject(name, parent)->transform();
    t->set_localPosition(at);
    return t;
  }

  // Callers add the children first, so that the paths the clips drive are there to be found when
  // the controller is attached.
  Animator* WithController(GameObject* o, const std::string& controller) {
    Animator* a = o->AddComponent<Animator>();
    a->SetController(controller);
    return a;
  }

  // The path must name an existing child, since the result of Find is used directly. Axis 0 is x
  // and 2 is z.
  float Angle(Animator* a, const char* path, int axis) {
    return Signed(a->transform()->Find(path)->localEulerAngles()[axis]);
  }

  World world_;
};

TEST_F(AuthoredAnimatorsTest, EveryControllerFileReads) {
  const auto dir = std::filesystem::path(HATRUSH_SOURCE_DIR) / "assets" / "animators";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    // A controller is asked for by its file name without the extension, so the stem is what gets
    // loaded.
    EXPECT_NO_THROW(AnimatorSystem::Get().Controller(entry.path().stem().string()));
    ++count;
  }
  // Without a lower limit, an empty folder would pass with nothing read.
  EXPECT_GE(count, 4);
}

TEST_F(AuthoredAnimatorsTest, ContestantHasTheGamesParametersAndFitsItsRig) {
  // Captured before the rig is made, so that a complaint about a missing child is caught whether
  // it comes on attaching or in the first frames.
  Log::Capture log;
  Animator* a = Contestant();
  for (const char* p : {"Speed", "Jump", "Hit", "isFlying", "isDancing", "Win1", "Win2", "Lose"}) {
    EXPECT_TRUE(a->HasParameter(p)) << p;
  }
  world_.RunFrames(2);
  EXPECT_FALSE(log.Contains("which is not below this object")) << log.text();
  EXPECT_TRUE(a->IsInState("Locomotion"));
}

TEST_F(AuthoredAnimatorsTest, ContestantRunsWithLegsAndArmsSwingingInTurn) {
  Animator* a = Contestant();
  a->SetFloat("Speed", 1.0f);
  world_.RunFrames(2);
  float mostApart = 0.0f;
  bool armAgainstLeg = true;
  for (int i = 0; i < 20; ++i) {  // two strides of 0.5 s
    world_.Frame();
    const float legL = Angle(a, "Hips/LegL", 0);
    const float legR = Angle(a, "Hips/LegR", 0);
    const float armL = Angle(a, "Hips/Body/ArmL", 0);
    mostApart = std::max(mostApart, std::abs(legL - legR));
    // A positive product means that leg and arm lean the same way. Leg angles within 10 degrees
    // are left out, because near the crossing point a small offset could flip the sign.
    if (std::abs(legL) > 10.0f && legL * armL > 0.0f) armAgainstLeg = false;
  }
  EXPECT_GT(mostApart, 60.0f) << "the legs stride against each other";
  EXPECT_TRUE(armAgainstLeg) << "each arm swings against the leg on its side";
}

TEST_F(AuthoredAnimatorsTest, ContestantJumpsOnceAndLandsBackInLocomotion) {
  Animator* a = Contestant();
  world_.RunFrames(2);
  a->SetTrigger("Jump");
  world_.Frame();
  // One frame may either start a fade or switch at once, and both count as having reacted to the
  // trigger.
  EXPECT_TRUE(a->IsInTransition() || a->IsInState("Jump"));
  world_.RunFrames(4);
  EXPECT_TRUE(a->IsInState("Jump"));
  EXPECT_LT(Angle(a, "Hips/Body/ArmL", 2), -90.0f) << "arms thrown up";
  // A full second is enough for the jump to end, and the trigger is not set again, so the figure
  // has to be back in its base state.
  world_.RunFrames(20);
  EXPECT_TRUE(a->IsInState("Locomotion"));
}

TEST_F(AuthoredAnimatorsTest, ContestantScreenPosesFollowTheirBooleans) {
  // The loop's element type is deduced from the first entry, which is why it alone names
  // std::pair.
  for (const auto& [parameter, state] : {std::pair{"isFlying", "Flying"},
                                         {"isDancing", "Dance"},
                                         {"Win1", "Win1"},
                                         {"Win2", "Win2"},
                                         {"Lose", "Lose"},
                                         {"Hit", "Hit"}}) {
    SCOPED_TRACE(parameter);
    // A fresh contestant per row keeps one pose's state from reaching the next; the earlier ones
    // stay in the world, back in Locomotion.
    Animator* a = Contestant();
    world_.Frame();
    a->SetBool(parameter, true);
    world_.RunFrames(20);
    EXPECT_TRUE(a->IsInState(state));
    a->SetBool(parameter, false);
    world_.RunFrames(20);
    EXPECT_TRUE(a->IsInState("Locomotion"));
  }
}

TEST_F(AuthoredAnimatorsTest, HammerSwingsOnHitAndComesBackToRest) {
  GameObject* hammer = world_.CreateGameObject("Hammer");
  world_.CreateGameObject("Arm", hammer->transform());
  Animator* a = WithController(hammer, "Hammer");
  world_.RunFrames(2);
  EXPECT_NEAR(Angle(a, "Arm", 2), 75.0f, 1e-2);
  a->SetTrigger("Hit");
  // The first of these frames takes the transition, and the other nine give 9 * 0.05 = 0.45 s.
  world_.RunFrames(10);  // 0.45 s into the swing
  EXPECT_TRUE(a->IsInState("Swing"));
  EXPECT_NEAR(Angle(a, "Arm", 2), -75.0f, 1.0f) << "the whack";
  world_.RunFrames(22);
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_NEAR(Angle(a, "Arm", 2), 75.0f, 1e-2);
}

TEST_F(AuthoredAnimatorsTest, SpikesRiseWhileActive) {
  GameObject* trap = world_.CreateGameObject("Trap");
  Transform* spikes = world_.CreateGameObject("Spikes", trap->transform())->transform();
  Animator* a = WithController(trap, "Spikes");
  world_.RunFrames(2);
  EXPECT_NEAR(spikes->localPosition().y, -0.6f, 1e-4);
  // The flag is flipped from whatever default the controller gives it, and the check before it
  // shows that the spikes start lowered.
  a->SetBool("Active", !a->GetBool("Active"));
  world_.RunFrames(5);
  EXPECT_NEAR(spikes->localPosition().y, 0.0f, 1e-4);
  a->SetBool("Active", !a->GetBool("Active"));
  world_.RunFrames(10);
  EXPECT_NEAR(spikes->localPosition().y, -0.6f, 1e-4);
}

TEST_F(AuthoredAnimatorsTest, ActionStatesPlayFromAChosenPhase) {
  for (const char* controller : {"Action", "ActionSpin", "ActionSlide"}) {
    SCOPED_TRACE(controller);
    GameObject* o = world_.CreateGameObject(controller);
    Transform* pivot = world_.CreateGameObject("Pivot", o->transform())->transform();
    Animator* a = WithController(o, controller);
    // The frame after Play shows the chosen phase without advancing it, so normalized time is
    // still 0.5.
    a->Play("Action", 0, 0.5f);
    world_.Frame();
    EXPECT_TRUE(a->IsInState("Action"));
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-5);
    const Vec3 p = pivot->localPosition();
    const Quat q = pivot->localRotation();
    world_.RunFrames(3);
    // A controller may move its pivot by position or by rotation, so a change in either one
    // counts.
    EXPECT_TRUE(p != pivot->localPosition() || q != pivot->localRotation()) << "it moves";
  }
}

}  // namespace
