// A rotating beam on real physics: its kinematic body turns about world up at its speed through
// kinematic rotation steps, and sweeps a crate standing in its way along.
#include <gtest/gtest.h>

#include <cmath>

#include "mechanics/Rotating.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameWorld.h"

namespace {

// A beam 8 m long along x at shin height on a kinematic body, pivoting at the origin; a crate
// stands 3 m out, a quarter turn ahead of the beam (positive turns take +x towards -z).
const char* kLevel = R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0], "scale": [40, 1, 40],
    "components": [{ "type": "BoxCollider", "friction": 0.5 }] },
  { "name": "Beam", "position": [0, 0.4, 0],
    "components": [{ "type": "Rigidbody", "isKinematic": true, "useGravity": false },
                   { "type": "Rotating", "rotatingPart": "/Beam", "speed": 90 }],
    "children": [{ "name": "Bar", "position": [4, 0, 0], "scale": [8, 0.3, 0.3],
                   "components": [{ "type": "BoxCollider" }] }] },
  { "name": "Crate", "position": [0, 0.4, -3], "scale": [0.8, 0.8, 0.8],
    "components": [{ "type": "BoxCollider", "friction": 0.5 }, { "type": "Rigidbody" }] } ] })";

float Heading(const engine::Transform* t) {
  const engine::Vec3 along = t->right();
  float degrees = std::atan2(-along.z, along.x) * 180.0f / 3.14159265f;
  return degrees < -1.0f ? degrees + 360.0f : degrees;
}

}  // namespace

TEST(RotatingTest, TheBodyTurnsAboutWorldUpAtItsSpeedAndSweepsWhatStandsInItsWay) {
  testing_support::GameWorld game;
  game.LoadText("Level", kLevel);
  engine::Transform* beam = game.world().Find("Beam")->transform();
  engine::Transform* crate = game.world().Find("Crate")->transform();
  // Seconds, the beam's heading (90 a second) and whether the crate has been swept.
  struct Row {
    double seconds;
    float heading;
    bool swept;
  };
  double now = 0.0;
  for (const Row row : {Row{0.5, 45.0f, false}, Row{0.9, 81.0f, false}, Row{1.5, 135.0f, true},
                        Row{3.0, 270.0f, true}}) {
    game.RunSeconds(row.seconds - now);
    now = row.seconds;
    EXPECT_NEAR(Heading(beam), row.heading, 2.0f) << "at " << row.seconds << " s";
    EXPECT_NEAR(beam->position().y, 0.4f, 1e-3f) << "the pivot stays put";
    const engine::Vec3 at = crate->position();
    const bool swept = std::abs(std::atan2(-at.z, at.x) * 180.0f / 3.14159265f - 90.0f) > 5.0f;
    EXPECT_EQ(swept, row.swept) << "at " << row.seconds << " s";
  }
  Rotating* rotating = engine::FindObjectOfType<Rotating>();
  EXPECT_NEAR(rotating->rotVector.y, std::fmod(270.0f + 1.5f, 360.0f), 2.0f)
      << "the last Euler angles computed";
}
