// The race courses after the first, played end to end by the program, headless: without a pilot
// the bots alone fill the 25 places within 150 s of game time; with the pilot steering the
// player's contestant, it wins. A seed or two each: every run plays a whole level.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/LevelRun.h"

namespace {

using testing_support::LevelRun;
using testing_support::PlayLevel;

// Left to the bots, the race fills its 25 places within 150 s and the standing player loses.
void ExpectTheBotsAloneFillEveryPlaceInTime(const char* level, int seed) {
  SCOPED_TRACE(std::string(level) + " seed " + std::to_string(seed));
  const LevelRun o = PlayLevel(level, seed, false);
  ASSERT_TRUE(o.reported);
  EXPECT_EQ(o.outcome, "lose");
  EXPECT_EQ(o.qualified, 25);
  EXPECT_EQ(o.places, 25);
  EXPECT_LE(o.seconds, 150.0);
}

// The pilot wins with a run that takes its time: 45 to 90 s of game time.
void ExpectThePilotWinsWithAGoodRun(const char* level, int seed) {
  SCOPED_TRACE(std::string(level) + " seed " + std::to_string(seed));
  const LevelRun o = PlayLevel(level, seed, true);
  ASSERT_TRUE(o.reported);
  EXPECT_EQ(o.outcome, "win");
  EXPECT_GE(o.seconds, 45.0) << "a good run of the course takes its time";
  EXPECT_LE(o.seconds, 90.0);
}

}  // namespace

TEST(RaceCoursesTest, OnTheSecondCourseTheBotsAloneFillEveryPlaceInTime) {
  ExpectTheBotsAloneFillEveryPlaceInTime("Level_1", 3);
}

// The pilot takes the way the bots take; it has to get past every obstacle on it. (The first
// course has its own race tests.)
TEST(RaceCoursesTest, OnTheSecondCourseThePilotGetsPastSpikesLogsPanelsAndCannonsAndWins) {
  const LevelRun o = PlayLevel("Level_1", 7, true);
  ASSERT_TRUE(o.reported);
  EXPECT_EQ(o.outcome, "win");
  EXPECT_LE(o.seconds, 150.0);
}

// The traffic crossing: the bots wait at the kerbs for gaps (or run for it), and still fill the
// 25 places in time; the pilot waits for its gaps too and wins.
TEST(RaceCoursesTest, OnTheTrafficCrossingTheBotsAloneFillEveryPlaceInTime) {
  ExpectTheBotsAloneFillEveryPlaceInTime("Level_5", 2);
}

TEST(RaceCoursesTest, OnTheTrafficCrossingThePilotWaitsForGapsAndWins) {
  for (int seed : {1, 7})
    ExpectThePilotWinsWithAGoodRun("Level_5", seed);
}

// The moving-platform race: turntables, hammers, sweeping bars, slide pads and the lift's ramps.
TEST(RaceCoursesTest, OnTheMovingPlatformRaceTheBotsAloneFillEveryPlaceInTime) {
  ExpectTheBotsAloneFillEveryPlaceInTime("Level_7", 3);
}

TEST(RaceCoursesTest, OnTheMovingPlatformRaceThePilotRidesTheTurntablesAndWins) {
  ExpectThePilotWinsWithAGoodRun("Level_7", 7);
}
