// The door dash and the wall conveyor, played end to end by the program, headless: without a
// pilot the bots alone fill the 25 places within 150 s of game time (finding the breakable
// doors, and the gaps of the walls coming at them); with the pilot steering the player's
// contestant, it qualifies. A few seeds each: every run plays a whole level.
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

struct CourseRun {
  const char* level;
  int seed;
};

const CourseRun kRuns[] = {{"Level_3", 2}, {"Level_3", 9}, {"Level_4", 4}, {"Level_4", 7}};

}  // namespace

TEST(WallAndDoorCoursesTest, TheBotsAloneFillEveryPlaceInTime) {
  for (const CourseRun& r : kRuns) {
    SCOPED_TRACE(std::string(r.level) + " seed " + std::to_string(r.seed));
    const Outcome o = Play(r.level, r.seed, false);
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
    const Outcome o = Play(r.level, r.seed, true);
    ASSERT_TRUE(o.reported);
    EXPECT_EQ(o.outcome, "win");
    EXPECT_LE(o.seconds, 150.0);
  }
}
