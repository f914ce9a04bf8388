// A spinning bar on real physics: it turns by fixed angles every frame about the world axes,
// and every body that hits it, contestant or not, gets a push towards its pivot.
#include <gtest/gtest.h>

#include "mechanics/spinnerScript.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameWorld.h"

namespace {

// A bar 6 m long lying across x at 1 m above the floor on a kinematic body, its pivot at the
// origin; it does not turn here, so the push is all the hit gives. A 50 kg crate falls on the
// bar's right end, a tagged ball on its left end, both without friction.
const char* kLevel = R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0], "scale": [40, 1, 40],
    "components": [{ "type": "BoxCollider" }] },
  { "name": "Spinner", "position": [0, 1, 0],
    "components": [{ "type": "Rigidbody", "isKinematic": true, "useGravity": false },
                   { "type": "spinnerScript" }],
    "children": [ { "name": "Bar", "scale": [6, 0.3, 0.5],
                    "components": [{ "type": "BoxCollider", "friction": 0 }] } ] },
  { "name": "Crate", "position": [2.5, 1.8, 0], "scale": [0.5, 0.5, 0.5],
    "components": [{ "type": "BoxCollider", "friction": 0 },
                   { "type": "Rigidbody", "mass": 50, "freezeRotationX": true,
                     "freezeRotationY": true, "freezeRotationZ": true }] },
  { "name": "Ball", "tag": "Respawn", "position": [-2, 1.8, 0],
    "components": [{ "type": "SphereCollider", "radius": 0.25, "friction": 0 },
                   { "type": "Rigidbody", "mass": 100 }] } ] })";

}  // namespace

TEST(SpinnerTest, EveryBodyThatHitsTheBarIsPushedTowardsThePivot) {
  testing_support::GameWorld game;
  engine::Log::Capture log;
  game.LoadText("Level", kLevel);
  auto* crate = game.world().Find("Crate")->GetComponent<engine::Rigidbody>();
  auto* ball = game.world().Find("Ball")->GetComponent<engine::Rigidbody>();
  game.RunSeconds(0.5);
  EXPECT_TRUE(log.Contains("Untagged hit Spinner"));
  EXPECT_TRUE(log.Contains("Respawn hit Spinner"));
  // 5000 N for one step of 1/60 s: 1.67 m/s on the crate, 0.83 m/s on the ball, along the line
  // from each to the pivot (mostly sideways: they rest on the bar, which holds them up).
  EXPECT_LT(crate->velocity().x, -1.0f) << "the crate slides towards the pivot";
  EXPECT_GT(ball->velocity().x, 0.4f) << "the ball too, from the other side";
  EXPECT_NEAR(crate->velocity().z, 0.0f, 0.05f);
}

TEST(SpinnerTest, TheBarTurnsByItsAnglesEveryFrameAboutTheWorldAxes) {
  testing_support::GameWorld game;
  game.LoadText("Level", kLevel);
  auto* spinner = engine::FindObjectOfType<spinnerScript>();
  spinner->yAngle = 3.0f;
  game.world().RunFrames(20);
  const engine::Vec3 along = spinner->transform()->right();
  EXPECT_NEAR(glm::degrees(std::atan2(-along.z, along.x)), 60.0f, 1e-3f)
      << "20 frames of 3 degrees about world up (positive turns +x towards -z)";
}
