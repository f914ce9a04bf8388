// A swinging hammer on real physics: it swings on its beat from the first frame on, and its
// head knocks down every contestant it hits; other bodies only meet its bulk.
#include <gtest/gtest.h>

#include <vector>

#include "actors/Player.h"
#include "mechanics/Hammer.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "tests/support/GameWorld.h"

namespace {

// The hammer's pivot hangs 4 m above the course; its arm (the kinematic body with the Hammer),
// placed raised as the animation holds it, swings about z across the course, the head passing 0.2 m
// to 1.2 m above the ground through x = 0.
const char* kLevel = R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0], "scale": [40, 1, 40],
    "components": [{ "type": "BoxCollider", "friction": 1.0 }] },
  { "name": "Hammer", "position": [0, 4, 0],
    "components": [{ "type": "Animator", "controller": "Hammer" }],
    "children": [ { "name": "Arm", "rotation": [0, 0, 75],
      "components": [{ "type": "Rigidbody", "isKinematic": true, "useGravity": false },
                     { "type": "Hammer", "delay": 2 }],
      "children": [ { "name": "Head", "position": [0, -3.3, 0], "scale": [1.4, 1, 1],
                      "components": [{ "type": "BoxCollider" }] } ] } ] },
  { "prefab": "PlayerContestant", "name": "Player", "position": [0, 0, 0] } ] })";

}  // namespace

TEST(HammerTest, TheHammerSwingsEveryDelaySecondsAndKnocksDownTheContestantItHits) {
  testing_support::GameWorld game;
  game.LoadText("Level", kLevel);
  auto* player = engine::FindObjectOfType<Player>();
  auto* animator = game.world().Find("Hammer")->GetComponent<engine::Animator>();
  std::vector<double> swings;
  double knocked = -1.0;
  for (int i = 0; i < 5 * 60 + 30; ++i) {
    const bool wasSwinging = animator->IsInState("Swing");
    game.world().Frame();
    if (!wasSwinging && animator->IsInState("Swing")) swings.push_back(engine::Time::time());
    if (knocked < 0 && player->isBlockControl) knocked = engine::Time::time();
  }
  ASSERT_EQ(swings.size(), 3u);
  EXPECT_LT(swings[0], 0.05) << "the first swing at once";
  EXPECT_NEAR(swings[1] - swings[0], 2.0, 1.5 / 60) << "then every delay seconds";
  EXPECT_NEAR(swings[2] - swings[1], 2.0, 1.5 / 60);
  EXPECT_GT(knocked, 0.2) << "hit on the way down, not before";
  EXPECT_LT(knocked, 0.7);
}
