#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "tests/support/AssetWorlds.h"

using namespace engine;
using nlohmann::json;

namespace {

// A small figure: an arm that is raised by some states and a body that hops.
constexpr const char* kFigureController = R"({
  "description": "test figure",
  "parameters": [
    {"name": "Speed", "type": "float"},
    {"name": "Jump", "type": "trigger"},
    {"name": "Hit", "type": "bool"},
    {"name": "Mood", "type": "int", "default": 2}
  ],
  "clips": [
    {"name": "Rest", "length": 1, "curves": [
      {"path": "Arm", "property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 0, 0]]}]},
    {"name": "Raise", "length": 1, "curves": [
      {"path": "Arm", "property": "rotation", "keys": [[0, 0, 0, 90], [1, 0, 0, 90]]}]},
    {"name": "Hop", "length": 0.5, "loop": false, "curves": [
      {"path": "Body", "property": "position", "interpolation": "linear",
       "keys": [[0, 0, 0, 0], [0.5, 0, 1, 0]]}]},
    {"name": "Swing", "length": 2, "curves": [
      {"path": "Arm", "property": "rotation", "interpolation": "linear",
       "keys": [[0, 0, 0, 0], [1, 0, 0, 40], [2, 0, 0, 0]]}]}
  ],
  "layers": [{
    "name": "Base",
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": "Rest"},
      {"name": "Move", "blend": {"parameter": "Speed", "motions": [
        {"clip": "Rest", "threshold": 0}, {"clip": "Raise", "threshold": 1}]}},
      {"name": "Jump", "clip": "Hop"},
      {"name": "Hit", "clip": "Raise"},
      {"name": "Swing", "clip": "Swing"},
      {"name": "Sulk", "clip": "Raise"}
    ],
    "transitions": [
      {"from": "Idle", "to": "Move", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]},
      {"from": "Move", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less", "threshold": 0.1}]},
      {"from": "Move", "to": "Jump", "conditions": [{"parameter": "Jump", "mode": "if"}]},
      {"from": "Jump", "to": "Idle", "exitTime": 1},
      {"from": "Any", "to": "Hit", "conditions": [{"parameter": "Hit", "mode": "if"}], "duration": 0.2},
      {"from": "Hit", "to": "Idle", "conditions": [{"parameter": "Hit", "mode": "ifNot"}]},
      {"from": "Idle", "to": "Sulk", "conditions": [{"parameter": "Mood", "mode": "equals", "threshold": 0}]}
    ]
  }]
})";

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
    const float z = arm_->localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  }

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
  EXPECT_GT(animator_->normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesItAndIsThenUsedUp) {
  world_->Frame();
  animator_->SetTrigger("Jump");
  world_->RunFrames(3);
  EXPECT_TRUE(animator_->IsInState("Idle")) << "Idle has no way to Jump";
  EXPECT_TRUE(animator_->GetTrigger("Jump")) << "so the trigger stays set";
  animator_->SetFloat("Speed", 1.0f);
  world_->Frame();
  EXPECT_TRUE(animator_->IsInState("Move"));
  world_->Frame();
  EXPECT_TRUE(animator_->IsInState("Jump"));
  EXPECT_FALSE(animator_->GetTrigger("Jump")) << "taking the transition used the trigger up";
  world_->RunFrames(3);  // 0.3 s into the 0.5 s hop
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
  animator_->SetInteger("Mood", 1);
  world_->Frame();
  EXPECT_TRUE(animator_->IsInState("Idle"));
  animator_->SetInteger("Mood", 0);
  world_->Frame();
  EXPECT_TRUE(animator_->IsInState("Sulk"));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalizedTime) {
  world_->Frame();
  animator_->Play("Swing", 0, 0.25f);
  world_->Frame();
  EXPECT_TRUE(animator_->IsInState("Swing"));
  EXPECT_NEAR(animator_->normalizedTime(), 0.25f, 1e-5);
  EXPECT_NEAR(ArmAngle(), 20.0f, 1e-2) << "a quarter into the 2 s swing";
  world_->RunFrames(5);
  EXPECT_NEAR(ArmAngle(), 40.0f, 1e-2);
  world_->RunFrames(15);
  EXPECT_NEAR(ArmAngle(), 20.0f, 1e-2) << "the swing loops";
}

TEST_F(AnimatorTest, CrossFadeBlendsToAStateOnRequest) {
  world_->Frame();
  animator_->CrossFade("Hit", 0.4f);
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
  const float held = ArmAngle();
  animator_->set_enabled(false);
  world_->RunFrames(5);
  EXPECT_NEAR(ArmAngle(), held, 1e-4);
  animator_->set_enabled(true);
  world_->RunFrames(2);
  EXPECT_NEAR(ArmAngle(), held + 8.0f, 1e-2) << "and goes on from where it stopped";
}

TEST_F(AnimatorTest, UnknownParametersAndStatesWarnOncePerName) {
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

TEST(AnimatorBinding, MissingChildIsReportedOnceAndTheRestStillPlays) {
  testing_support::AssetWorlds assets;
  assets.Write("animators/Figure.json", kFigureController);
  auto world = assets.NewWorld(0.1f);
  GameObject* figure = world->CreateGameObject("Figure");
  world->CreateGameObject("Arm", figure->transform());
  Animator* animator = figure->AddComponent<Animator>();
  animator->SetController("Figure");
  Log::Capture log;
  animator->SetBool("Hit", true);
  world->RunFrames(5);
  EXPECT_EQ(log.Count("drives 'Body', which is not below this object"), 1);
  EXPECT_NEAR(figure->transform()->Find("Arm")->localEulerAngles().z, 90.0f, 1e-2);
}

// ---- Clip sampling ----------------------------------------------------------------------------

TEST(AnimationClipSampling, CurvesPassThroughTheirKeysAndLoopOrHold) {
  AnimationClip clip;
  clip.length = 2.0f;
  clip.loop = true;
  ClipCurve smooth{0,
                   ClipProperty::Position,
                   CurveInterpolation::Smooth,
                   {{0.0f, Vec3(0)}, {1.0f, Vec3(0, 2, 0)}, {2.0f, Vec3(0)}}};
  ClipCurve linear{1,
                   ClipProperty::Rotation,
                   CurveInterpolation::Linear,
                   {{0.0f, Vec3(0)}, {2.0f, Vec3(0, 360, 0)}}};
  EXPECT_EQ(clip.Sample(smooth, 1.0f), Vec3(0, 2, 0)) << "through the key";
  EXPECT_NEAR(clip.Sample(smooth, 0.5f).y, 1.0f, 1e-5) << "symmetric between symmetric keys";
  EXPECT_GT(clip.Sample(smooth, 0.75f).y, 1.5f) << "smooth, not straight";
  EXPECT_NEAR(clip.Sample(linear, 0.5f).y, 90.0f, 1e-4) << "a spin beyond half a turn";
  EXPECT_NEAR(clip.ClipTime(5.0f), 1.0f, 1e-5) << "looping wraps";
  // Across the seam the looping curve goes on smoothly: equal slopes on both sides.
  const float before = clip.Sample(smooth, 1.999f).y - clip.Sample(smooth, 1.998f).y;
  const float after = clip.Sample(smooth, 0.002f).y - clip.Sample(smooth, 0.001f).y;
  EXPECT_NEAR(before, after, 1e-4);
  clip.loop = false;
  EXPECT_NEAR(clip.ClipTime(5.0f), 2.0f, 1e-5) << "a clip that does not loop holds its end";
  EXPECT_NEAR(clip.Sample(smooth, 0.001f).y, 0.0f, 1e-4) << "and starts flat";
}

// ---- Bad controllers --------------------------------------------------------------------------

struct BadCase {
  const char* name;
  std::function<void(json&)> spoil;
  const char* message;
};

const BadCase kBadControllers[] = {
    {"unknown member", [](json& j) { j["colour"] = 1; }, "test.json: /colour: unknown member"},
    {"parameter type", [](json& j) { j["parameters"][0]["type"] = "number"; },
     "/parameters/0/type: expected \"float\", \"int\", \"bool\" or \"trigger\""},
    {"duplicate parameter", [](json& j) { j["parameters"][1]["name"] = "Speed"; },
     "/parameters/1/name: 'Speed' is already a parameter"},
    {"key shape",
     [](json& j) {
       j["clips"][0]["curves"][0]["keys"][1] = json::array({1, 0, 0});
     },
     "/clips/0/curves/0/keys/1: expected a key [time, x, y, z] of four numbers"},
    {"key times", [](json& j) { j["clips"][3]["curves"][0]["keys"][1][0] = 0; },
     "/clips/3/curves/0/keys/1: key times must rise from key to key"},
    {"key outside the clip", [](json& j) { j["clips"][2]["curves"][0]["keys"][1][0] = 0.7; },
     "/clips/2/curves/0/keys/1: the key time must lie within the clip"},
    {"open loop", [](json& j) { j["clips"][3]["length"] = 3; },
     "/clips/3/curves/0/keys: a looping clip's curves need keys at 0 and at its length"},
    {"property", [](json& j) { j["clips"][0]["curves"][0]["property"] = "colour"; },
     "/clips/0/curves/0/property: expected \"position\", \"rotation\" or \"scale\""},
    {"root path", [](json& j) { j["clips"][0]["curves"][0]["path"] = "/Arm"; },
     "/clips/0/curves/0/path: expected child names joined by '/'"},
    {"unknown clip", [](json& j) { j["layers"][0]["states"][0]["clip"] = "Nope"; },
     "/layers/0/states/0/clip: no clip is called 'Nope'"},
    {"clip and blend", [](json& j) { j["layers"][0]["states"][1]["clip"] = "Rest"; },
     "/layers/0/states/1: a state plays either a \"clip\" or a \"blend\""},
    {"blend by a bool", [](json& j) { j["layers"][0]["states"][1]["blend"]["parameter"] = "Hit"; },
     "/layers/0/states/1/blend/parameter: expected the name of a float parameter"},
    {"default state", [](json& j) { j["layers"][0]["defaultState"] = "Dance"; },
     "/layers/0/defaultState: no state is called 'Dance'"},
    {"transition target", [](json& j) { j["layers"][0]["transitions"][0]["to"] = "Dance"; },
     "/layers/0/transitions/0/to: no state of this layer is called 'Dance'"},
    {"condition mode",
     [](json& j) { j["layers"][0]["transitions"][2]["conditions"][0]["mode"] = "ifNot"; },
     "/layers/0/transitions/2/conditions/0/mode: \"ifNot\" does not fit the trigger parameter "
     "'Jump'"},
    {"threshold missing",
     [](json& j) { j["layers"][0]["transitions"][0]["conditions"][0].erase("threshold"); },
     "/layers/0/transitions/0/conditions/0/threshold: missing; it is required"},
    {"transition that always fires",
     [](json& j) { j["layers"][0]["transitions"][3].erase("exitTime"); },
     "/layers/0/transitions/3: a transition needs conditions, an exit time, or both"},
    {"no layers", [](json& j) { j["layers"] = json::array(); },
     "/layers: expected at least one entry"},
};

TEST(AnimatorControllerContent, BadControllersNameFileJsonPathAndProblem) {
  for (const BadCase& c : kBadControllers) {
    SCOPED_TRACE(c.name);
    json j = json::parse(kFigureController);
    c.spoil(j);
    try {
      AnimatorController::Parse(j, "Test", "test.json");
      ADD_FAILURE() << "no error for: " << c.name;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(AnimatorControllerContent, MissingControllerFileIsAContentError) {
  testing_support::AssetWorlds assets;
  auto world = assets.NewWorld();
  EXPECT_THROW(AnimatorSystem::Get().Controller("Nobody"), ContentError);
}

}  // namespace

namespace {

TEST(AnimatorControllerContent, ASceneNamingAMissingControllerFailsToLoadWithItsFileName) {
  testing_support::AssetWorlds assets;
  assets.SetBuildOrder(R"(["Broken"])");
  assets.Scene("Broken", R"([{"name": "Figure", "components": [
      {"type": "Animator", "controller": "Nobody"}]}])");
  auto world = assets.NewWorld();
  try {
    world->LoadSceneNow("Broken");
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("animators/Nobody.json"), std::string::npos) << e.what();
  }
  world->RunFrames(3);
}

}  // namespace
