// The presentation aids of a level: a scrolling picture, an animation started at a chosen
// phase, and a fresh material for one renderer.
#include <gtest/gtest.h>

#include <cmath>

#include "mechanics/AnimationTime.h"
#include "mechanics/MaterialInstance.h"
#include "mechanics/Scroll.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RawImage.h"
#include "tests/support/GameWorld.h"

namespace {

// Each object isolates one aid. The picture's uvRect has a different value in each component, so a
// change to the wrong one shows. Only A of the twins carries MaterialInstance, and Early and Late
// differ just in startTime.
const char* kLevel = R"({ "objects": [
  { "name": "Backdrop", "components": [
      { "type": "RectTransform" }, { "type": "RawImage", "uvRect": [0.25, 0, 2, 3] },
      { "type": "Scroll", "speed": 0.5 }] },
  { "name": "Twins", "children": [
    { "name": "A", "components": [{ "type": "MeshFilter", "mesh": { "primitive": "Cube" } },
        { "type": "MeshRenderer", "sharedMaterial": { "material": "CourseWall" } },
        { "type": "MaterialInstance" }] },
    { "name": "B", "components": [{ "type": "MeshFilter", "mesh": { "primitive": "Cube" } },
        { "type": "MeshRenderer", "sharedMaterial": { "material": "CourseWall" } }] } ] },
  { "name": "Early", "components": [{ "type": "AnimationTime" }], "children": [
    { "name": "Swinger", "components": [{ "type": "Animator", "controller": "Action" }],
      "children": [{ "name": "Pivot" }] } ] },
  { "name": "Late", "components": [{ "type": "AnimationTime", "startTime": 0.25 }], "children": [
    { "name": "Swinger", "components": [{ "type": "Animator", "controller": "Action" }],
      "children": [{ "name": "Pivot" }] } ] } ] })";

}  // namespace

TEST(PresentationAidsTest, APictureScrollsUpItsTextureAtItsSpeedKeepingItsSize) {
  testing_support::GameWorld game;
  game.LoadText("Level", kLevel);
  auto* image = game.world().Find("Backdrop")->GetComponent<engine::RawImage>();
  for (const double seconds : {1.0, 3.0}) {
    // RunSeconds takes a duration, so the time already elapsed is subtracted: about 1 s is run
    // first, then 2 s more.
    game.RunSeconds(seconds - engine::Time::time());
    // The offset is expected at 0.5 after 1 s and 1.5 after 3 s, so it is not wrapped at 1. One
    // frame moves it by about 0.0083, just inside the tolerance.
    EXPECT_NEAR(image->uvRect.y, 0.5f * static_cast<float>(engine::Time::time()), 0.01f);
    EXPECT_FLOAT_EQ(image->uvRect.x, 0.25f);
    EXPECT_FLOAT_EQ(image->uvRect.z, 2.0f);
    EXPECT_FLOAT_EQ(image->uvRect.w, 3.0f);
  }
}

TEST(PresentationAidsTest, AFreshMaterialLeavesTheOtherRenderersOfTheSharedOneAlone) {
  testing_support::GameWorld game;
  game.LoadText("Level", kLevel);
  auto* a = game.world().Find("Twins/A")->GetComponent<engine::MeshRenderer>();
  auto* b = game.world().Find("Twins/B")->GetComponent<engine::MeshRenderer>();
  // Without a shared material to begin with, the difference checked after CreateNewMat would prove
  // nothing.
  ASSERT_EQ(a->sharedMaterial(), b->sharedMaterial());
  game.world().Find("Twins/A")->GetComponent<MaterialInstance>()->CreateNewMat();
  ASSERT_NE(a->sharedMaterial(), b->sharedMaterial());
  EXPECT_EQ(a->sharedMaterial()->shader(), engine::Shader::Find("Standard"));
  // Pure red has no green, so if the two renderers still shared a material, B's green would read
  // zero below.
  a->sharedMaterial()->color = engine::Color{1, 0, 0, 1};
  EXPECT_NE(b->sharedMaterial()->color.g, 0.0f) << "the shared material keeps its colour";
}

TEST(PresentationAidsTest, CopiesOfOneAnimationStartedAtDifferentPhasesMoveOutOfStep) {
  testing_support::GameWorld game;
  game.LoadText("Level", kLevel);
  auto* early = game.world().Find("Early/Swinger")->GetComponent<engine::Animator>();
  auto* late = game.world().Find("Late/Swinger")->GetComponent<engine::Animator>();
  // One frame lets the animations start before their state is read.
  game.world().RunFrames(1);
  EXPECT_EQ(late->currentStateName(), "Action");
  // The state lasts 2 s: a quarter of it ahead, half a second.
  for (const double seconds : {0.5, 1.2}) {
    game.RunSeconds(seconds - engine::Time::time());
    float ahead = late->normalizedTime() - early->normalizedTime();
    // Brings the difference into the range 0 to 1, so it holds even when one copy has wrapped
    // round and the other has not: 0.05 - 0.8 = -0.75, less its floor of -1, gives 0.25.
    ahead -= std::floor(ahead);
    EXPECT_NEAR(ahead, 0.25f, 0.01f) << "at " << seconds << " s";
  }
}
