// The race courses after the first, played end to end by the program, headless: without a pilot
// the bots alone fill the 25 places within 150 s of game time; with the pilot steering the
// player's contestant, it wins. A seed or two each: every run plays a whole level.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/TempAssets.h"

namespace {

struct Outcome {
  bool reported = false;
  std::string outcome;
  int qualified = 0;
  int places = 0;
  double seconds = 0.0;
};

Outcome Play(const std::string& level, int seed, bool pilot) {
  testing_support::TempDir data;
  std::vector<std::string> args = {"--headless",
                                   "--scene",
                                   level,
                                   "--bots",
                                   "31",
                                   "--seed",
                                   std::to_string(seed),
                                   "--data-dir",
                                   data.path().string(),
                                   "--log-level",
                                   "warning"};
  if (pilot) args.push_back("--autoplay");
  const testing_support::ProgramResult run = testing_support::RunHatrush(args);
  Outcome o;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::regex line("level " + level +
                        R"( finished: outcome=(win|lose) place=\d+ qualified=(\d+)/(\d+) )"
                        R"(eliminated=\d+/\d+ time=([0-9.]+)s)");
  std::smatch m;
  if (!std::regex_search(run.output, m, line)) {
    ADD_FAILURE() << "no outcome line in:\n" << run.output;
    return o;
  }
  o.reported = true;
  o.outcome = m[1];
  o.qualified = std::stoi(m[2]);
  o.places = std::stoi(m[3]);
  o.seconds = std::stod(m[4]);
  return o;
}

}  // namespace

TEST(RaceCoursesTest, OnTheSecondCourseTheBotsAloneFillEveryPlaceInTime) {
  const Outcome o = Play("Level_1", 3, false);
  ASSERT_TRUE(o.reported);
  EXPECT_EQ(o.outcome, "lose");
  EXPECT_EQ(o.qualified, 25);
  EXPECT_EQ(o.places, 25);
  EXPECT_LE(o.seconds, 150.0);
}

// The pilot takes the way the bots take; it has to get past every obstacle on it. (The first
// course has its own race tests.)
TEST(RaceCoursesTest, OnTheSecondCourseThePilotGetsPastSpikesLogsPanelsAndCannonsAndWins) {
  const Outcome o = Play("Level_1", 7, true);
  ASSERT_TRUE(o.reported);
  EXPECT_EQ(o.outcome, "win");
  EXPECT_LE(o.seconds, 150.0);
}

// The traffic crossing: the bots wait at the kerbs for gaps (or run for it), and still fill the
// 25 places in time; the pilot waits for its gaps too and wins.
TEST(RaceCoursesTest, OnTheTrafficCrossingTheBotsAloneFillEveryPlaceInTime) {
  const Outcome o = Play("Level_5", 2, false);
  ASSERT_TRUE(o.reported);
  EXPECT_EQ(o.outcome, "lose");
  EXPECT_EQ(o.qualified, 25);
  EXPECT_LE(o.seconds, 150.0);
}

TEST(RaceCoursesTest, OnTheTrafficCrossingThePilotWaitsForGapsAndWins) {
  for (int seed : {1, 7}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Outcome o = Play("Level_5", seed, true);
    ASSERT_TRUE(o.reported);
    EXPECT_EQ(o.outcome, "win");
    EXPECT_GE(o.seconds, 45.0) << "a good run of the course takes its time";
    EXPECT_LE(o.seconds, 90.0);
  }
}

// The moving-platform race: turntables, hammers, sweeping bars, slide pads and the lift's ramps.
TEST(RaceCoursesTest, OnTheMovingPlatformRaceTheBotsAloneFillEveryPlaceInTime) {
  const Outcome o = Play("Level_7", 3, false);
  ASSERT_TRUE(o.reported);
  EXPECT_EQ(o.outcome, "lose");
  EXPECT_EQ(o.qualified, 25);
  EXPECT_LE(o.seconds, 150.0);
}

TEST(RaceCoursesTest, OnTheMovingPlatformRaceThePilotRidesTheTurntablesAndWins) {
  const Outcome o = Play("Level_7", 7, true);
  ASSERT_TRUE(o.reported);
  EXPECT_EQ(o.outcome, "win");
  EXPECT_GE(o.seconds, 45.0) << "a good run takes most of a minute";
  EXPECT_LE(o.seconds, 90.0);
}
