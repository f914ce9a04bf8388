// The door dash and the wall conveyor, played end to end by the program, headless: without a
// pilot the bots alone fill the 25 places within 150 s of game time (finding the breakable
// doors, and the gaps of the walls coming at them); with the pilot steering the player's
// contestant, it qualifies. A few seeds each: every run plays a whole level.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/LevelRun.h"

namespace {

using testing_support::LevelRun;
using testing_support::PlayLevel;

struct CourseRun {
  const char* level;
  int seed;
};

const CourseRun kRuns[] = {{"Level_3", 2}, {"Level_3", 9}, {"Level_4", 4}, {"Level_4", 7}};

}  // namespace

TEST(WallAndDoorCoursesTest, TheBotsAloneFillEveryPlaceInTime) {
  for (const CourseRun& r : kRuns) {
    SCOPED_TRACE(std::string(r.level) + " seed " + std::to_string(r.seed));
    const LevelRun o = PlayLevel(r.level, r.seed, false);
    ASSERT_TRUE(o.reported);
    EXPECT_EQ(o.outcome, "lose");
    EXPECT_EQ(o.qualified, 25);
    EXPECT_EQ(o.places, 25);
    EXPECT_LE(o.seconds, 150.0);
  }
}

// The pilot has to pick the doors that open and line up with the walls' gaps as they come.
TEST(WallAndDoorCoursesTest, ThePilotGetsThroughTheDoorsAndTheWallsAndQualifies) {
  for (const CourseRun& r : kRuns) {
    SCOPED_TRACE(std::string(r.level) + " seed " + std::to_string(r.seed));
    const LevelRun o = PlayLevel(r.level, r.seed, true);
    ASSERT_TRUE(o.reported);
    EXPECT_EQ(o.outcome, "win");
    EXPECT_LE(o.seconds, 150.0);
  }
}
