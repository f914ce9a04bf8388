// A sliding surface on real physics: a contestant landing on it is shoved by its force, world
// axes; a crate is not.
#include <gtest/gtest.h>

#include "actors/Player.h"
#include "mechanics/Slide.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameWorld.h"

namespace {

// Two pads, frictionless, a contestant dropped on each with a crate beside it: the default pad
// pushes along +z; the other, turned, along its own force (world axes, whatever its rotation).
const char* kLevel = R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0], "scale": [60, 1, 60],
    "components": [{ "type": "BoxCollider", "friction": 0 }] },
  { "name": "PadA", "position": [-5, 0.05, 0], "scale": [4, 0.1, 4],
    "components": [{ "type": "BoxCollider", "friction": 0 }, { "type": "Slide" }] },
  { "name": "PadB", "position": [5, 0.05, 0], "rotation": [0, 90, 0], "scale": [4, 0.1, 4],
    "components": [{ "type": "BoxCollider", "friction": 0 },
                   { "type": "Slide", "force": [-600, 0, 0] }] },
  { "prefab": "PlayerContestant", "name": "Player", "position": [-5, 0.4, 0] },
  { "name": "CrateA", "position": [-4, 0.6, 1], "scale": [0.5, 0.5, 0.5],
    "components": [{ "type": "BoxCollider", "friction": 0 }, { "type": "Rigidbody", "mass": 1 }] }
  ] })";

}  // namespace

TEST(SlideTest, AContestantLandingOnASlideIsShovedAlongItsForce) {
  // Pad, force per step (N) and the velocity one step of it gives the 1 kg contestant.
  struct Row {
    const char* pad;
    float x;
    engine::Vec3 shove;
  };
  for (const Row row :
       {Row{"PadA", -5.0f, {0.0f, 0.0f, 1.0f / 60.0f}}, Row{"PadB", 5.0f, {-10.0f, 0.0f, 0.0f}}}) {
    testing_support::GameWorld game;
    game.LoadText("Level", kLevel);
    Player* player = engine::FindObjectOfType<Player>();
    player->transform()->set_position({row.x, 0.4f, 0.0f});
    auto* crate = game.world().Find("CrateA")->GetComponent<engine::Rigidbody>();
    crate->transform()->set_position({row.x + 1.0f, 0.6f, 1.0f});
    game.RunSeconds(0.5);
    const engine::Vec3 v = player->body()->velocity();
    const float mass = player->body()->mass();
    EXPECT_NEAR(v.x, row.shove.x / mass, 0.02f + std::abs(row.shove.x) * 0.05f) << row.pad;
    EXPECT_NEAR(v.z, row.shove.z / mass, 0.005f + std::abs(row.shove.z) * 0.05f) << row.pad;
    EXPECT_LT(glm::length(crate->velocity()), 1e-3f) << "a crate is not a contestant";
  }
}
