// A pendulum on the virtual clock: it turns about its own axis at swingAngle × swingSpeed
// degrees a second and turns back once past swingAngle on either side.
#include <gtest/gtest.h>

#include <algorithm>

#include "mechanics/Swing.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "tests/support/GameWorld.h"

namespace {

const char* kLevel = R"({ "objects": [
  { "name": "Default", "components": [{ "type": "Swing" }] },
  { "name": "Wide", "rotation": [0, 90, 0],
    "components": [{ "type": "Swing", "axis": 2, "swingAngle": 60, "swingSpeed": 1.5 }] },
  { "name": "Back", "components": [{ "type": "Swing", "axis": 0, "reverseAngle": true }] } ] })";

Swing* Find(testing_support::GameWorld& game, const char* name) {
  return game.world().Find(name)->GetComponent<Swing>();
}

}  // namespace

TEST(SwingTest, TheDefaultPendulumTurnsAboutItsUpAxisAtThirtyDegreesASecond) {
  testing_support::GameWorld game;
  game.LoadText("Level", kLevel);
  Swing* swing = Find(game, "Default");
  // Time from the start, the angle about up, and the way it is going.
  struct Row {
    double seconds;
    float angle;
    bool reverse;
  };
  const Row rows[] = {{0.5, 15.0f, false}, {0.9, 27.0f, false}, {1.5, 15.0f, true},
                      {2.0, 0.0f, true},   {3.0, -30.0f, true}, {3.5, -15.0f, false},
                      {5.0, 30.0f, false}, {6.0, 0.0f, true}};
  double now = 0.0;
  for (const Row& row : rows) {
    game.RunSeconds(row.seconds - now);
    now = row.seconds;
    EXPECT_NEAR(swing->Angle(), row.angle, 1.2f) << "at " << row.seconds << " s";
    if (std::abs(std::abs(row.angle) - 30.0f) > 1.0f) {
      EXPECT_EQ(swing->reverseAngle, row.reverse) << "at " << row.seconds << " s";
    }
  }
}

TEST(SwingTest, EveryPendulumStaysWithinItsAmplitudeAboutItsOwnAxis) {
  testing_support::GameWorld game;
  game.LoadText("Level", kLevel);
  // Name, amplitude, degrees per second.
  struct Row {
    const char* name;
    float amplitude;
    float speed;
  };
  for (const Row row :
       {Row{"Default", 30.0f, 30.0f}, Row{"Wide", 60.0f, 90.0f}, Row{"Back", 30.0f, 30.0f}}) {
    testing_support::GameWorld run;
    run.LoadText("Level", kLevel);
    Swing* swing = Find(run, row.name);
    float low = 0.0f, high = 0.0f, last = swing->Angle(), fastest = 0.0f;
    for (int frame = 0; frame < 60 * 12; ++frame) {
      run.world().RunFrames(1);
      const float angle = swing->Angle();
      low = std::min(low, angle);
      high = std::max(high, angle);
      fastest = std::max(fastest, std::abs(angle - last) * 60.0f);
      last = angle;
    }
    const float step = row.speed / 60.0f;  // one frame's turn past the limit at most
    EXPECT_NEAR(high, row.amplitude, step + 0.01f) << row.name;
    EXPECT_NEAR(low, -row.amplitude, step + 0.01f) << row.name;
    EXPECT_NEAR(fastest, row.speed, 0.5f) << row.name << " degrees per second";
  }
  // The "Back" pendulum starts towards the negative side.
  testing_support::GameWorld back;
  back.LoadText("Level", kLevel);
  back.RunSeconds(0.5);
  EXPECT_NEAR(Find(back, "Back")->Angle(), -15.0f, 0.6f);
}
