// Spike traps on the virtual clock: the animator's "Active" flips first after beginAt ×
// attackTime seconds and then every attackTime seconds, and the animation raises and lowers
// the spikes.
#include <gtest/gtest.h>

#include <vector>

#include "mechanics/Spikes.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "tests/support/GameWorld.h"

namespace {

const char* kLevel = R"({ "objects": [
  { "name": "Trap", "components": [
      { "type": "Animator", "controller": "Spikes" },
      { "type": "Spikes", "attackTime": 2, "beginAt": 0.5 } ],
    "children": [ { "name": "Spikes" } ] },
  { "name": "LateTrap", "components": [
      { "type": "Animator", "controller": "Spikes" },
      { "type": "Spikes", "attackTime": 1.5, "beginAt": 1 } ],
    "children": [ { "name": "Spikes" } ] } ] })";

/// The times at which a trap's "Active" changed during seconds of frames.
std::vector<double> Toggles(testing_support::GameWorld& game, const char* trap, double seconds) {
  auto* animator = game.world().Find(trap)->GetComponent<engine::Animator>();
  std::vector<double> times;
  bool active = animator->GetBool("Active");
  for (int i = 0; i < std::lround(seconds * 60); ++i) {
    game.world().Frame();
    if (animator->GetBool("Active") != active) times.push_back(engine::Time::time());
    active = animator->GetBool("Active");
  }
  return times;
}

}  // namespace

TEST(SpikesTest, TrapsToggleFirstAtTheirPhaseAndThenEveryAttackTime) {
  struct Case {
    const char* trap;
    std::vector<double> expected;
  };
  for (const Case& c : {Case{"Trap", {1, 3, 5, 7}}, Case{"LateTrap", {1.5, 3, 4.5, 6, 7.5}}}) {
    testing_support::GameWorld game;
    game.LoadText("Level", kLevel);
    const std::vector<double> times = Toggles(game, c.trap, 8.0);
    ASSERT_EQ(times.size(), c.expected.size()) << c.trap;
    for (size_t i = 0; i < times.size(); ++i) {
      EXPECT_NEAR(times[i], c.expected[i], 1e-6) << c.trap << " toggle " << i;
    }
  }
}

TEST(SpikesTest, RaisedSpikesStandAtRestHeightAndSunkOnesBelowIt) {
  testing_support::GameWorld game;
  game.LoadText("Level", kLevel);
  engine::Transform* spikes = game.world().Find("Trap/Spikes")->transform();
  game.RunSeconds(0.5);
  EXPECT_NEAR(spikes->localPosition().y, -0.6f, 1e-4f) << "sunk before the first toggle";
  game.RunSeconds(1.0);  // raised at 1 s, quickly
  EXPECT_NEAR(spikes->localPosition().y, 0.0f, 1e-4f);
  game.RunSeconds(2.0);  // sunk again at 3 s
  EXPECT_NEAR(spikes->localPosition().y, -0.6f, 1e-4f);
}
