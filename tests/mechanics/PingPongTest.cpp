// A lift on real physics: its body runs along its target until it is higher than the target's
// height, then along its start position taken as a direction until it is lower than its start,
// and so on. Only the heights are tested against positions.
#include <gtest/gtest.h>

#include "mechanics/PingPong.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameWorld.h"

namespace {

// A lift whose body is on the object that runs it, its deck a collider below: dynamic without
// gravity, upright, as a lift in a level is.
std::string Lift(const char* start, const char* target, float speed) {
  return std::string(R"({ "objects": [
  { "name": "Lift", "position": )") +
         start + R"(, "components": [{ "type": "PingPong", "target": )" + target +
         R"(, "speed": )" + std::to_string(speed) + R"( },
      { "type": "Rigidbody", "mass": 500, "useGravity": false, "freezeRotationX": true,
        "freezeRotationY": true, "freezeRotationZ": true }],
    "children": [{ "name": "Deck", "scale": [3, 0.4, 3],
                   "components": [{ "type": "BoxCollider" }] }] } ] })";
}

}  // namespace

TEST(PingPongTest, ALiftRisesPastItsTargetHeightThenSinksBelowItsStartAndRepeats) {
  testing_support::GameWorld game;
  game.LoadText("Level", Lift("[0, -2, 0]", "[0, 5, 0]", 2.0f));
  PingPong* lift = engine::FindObjectOfType<PingPong>();
  engine::Transform* deck = game.world().Find("Deck")->transform();
  game.world().RunFrames(1);
  EXPECT_FLOAT_EQ(lift->start.y, -2.0f) << "recorded before the first frame";
  // Seconds from the start, the deck's height at 2 m/s (7 m up takes 3.5 s), the run, and how
  // far off the deck may be: each turnaround comes a step or two past its limit, so the second
  // round runs a few steps behind the first.
  struct Row {
    double seconds;
    float height;
    bool reverse;
    float slack;
  };
  const Row rows[] = {{1.0, 0.0f, false, 0.15f}, {3.0, 4.0f, false, 0.15f},
                      {4.5, 3.0f, true, 0.15f},  {7.0, -2.0f, false, 0.15f},
                      {8.0, 0.0f, false, 0.45f}, {10.5, 5.0f, true, 0.45f},
                      {12.0, 2.0f, true, 0.6f}};
  double now = 1.0 / 60.0;
  for (const Row& row : rows) {
    game.RunSeconds(row.seconds - now);
    now = row.seconds;
    EXPECT_NEAR(deck->position().y, row.height, row.slack) << "at " << row.seconds << " s";
    EXPECT_NEAR(deck->position().x, 0.0f, 1e-3f) << "straight up and down";
    if (std::abs(row.height - 5.0f) > row.slack && std::abs(row.height + 2.0f) > row.slack) {
      EXPECT_EQ(lift->reverse, row.reverse) << "at " << row.seconds << " s";
    }
  }
}

TEST(PingPongTest, TheTurnaroundComesOnTheFirstStepPastTheLimit) {
  testing_support::GameWorld game;
  game.LoadText("Level", Lift("[0, -2, 0]", "[0, 5, 0]", 3.0f));
  PingPong* lift = engine::FindObjectOfType<PingPong>();
  engine::Transform* deck = game.world().Find("Deck")->transform();
  float highest = -10.0f;
  bool turned = false;
  for (int frame = 0; frame < 60 * 4 && !turned; ++frame) {
    game.world().RunFrames(1);
    highest = std::max(highest, deck->position().y);
    turned = lift->reverse;
  }
  ASSERT_TRUE(turned);
  EXPECT_GT(highest, 5.0f);
  EXPECT_LT(highest, 5.0f + 2 * 3.0f / 60.0f) << "no more than a step or two beyond";
  game.world().RunFrames(3);
  EXPECT_LT(deck->position().y, highest) << "on its way down";
}

TEST(PingPongTest, ALiftStartingAboveTheOriginNeverComesBack) {
  testing_support::GameWorld game;
  game.LoadText("Level", Lift("[0, 1, 0]", "[0, 5, 0]", 2.0f));
  PingPong* lift = engine::FindObjectOfType<PingPong>();
  engine::Transform* deck = game.world().Find("Deck")->transform();
  game.RunSeconds(3.0);
  EXPECT_TRUE(lift->reverse) << "past 5 m after 2 s";
  const float past = deck->position().y;
  game.RunSeconds(2.0);
  EXPECT_NEAR(deck->position().y, past + 4.0f, 0.2f) << "the return run points up as well";
}

TEST(PingPongTest, ALiftOffTheVerticalAxisRunsAlongItsTwoVectors) {
  testing_support::GameWorld game;
  // Start (0, -3, -4): the return run heads along (0, -0.6, -0.8); the outward run along (0, 3,
  // 4) normalised, the same line the other way.
  game.LoadText("Level", Lift("[0, -3, -4]", "[0, 3, 4]", 5.0f));
  engine::Transform* deck = game.world().Find("Deck")->transform();
  game.RunSeconds(1.0);
  EXPECT_NEAR(deck->position().y, 0.0f, 0.2f);
  EXPECT_NEAR(deck->position().z, 0.0f, 0.2f) << "4 m forward while 3 m up";
}
