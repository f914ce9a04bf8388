// The first race played by the program as a user runs it: with 31 bots and nobody steering
// the player (who stays on the grid) the bots fill every place within 150 s; with the pilot
// steering, the player qualifies. A few seeds; docs/levels.md lists all twenty results.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/TempAssets.h"

using testing_support::RunHatrush;

namespace {

struct Outcome {
  std::string outcome;
  int qualified = -1, quota = -1;
  double seconds = -1;
  int lines = 0;
};

/// Plays Level_0 headless with 31 bots on seed, in a fresh data directory.
Outcome Race(unsigned seed, bool autoplay, testing_support::ProgramResult& run) {
  testing_support::TempDir data;
  std::vector<std::string> args = {
      "--headless",         "--scene",  "Level_0", "--bots",      "31",      "--seed",
      std::to_string(seed), "--frames", "12000",   "--log-level", "warning", "--data-dir",
      data.path().string()};
  if (autoplay) args.push_back("--autoplay");
  run = RunHatrush(args);
  static const std::regex line(
      R"(level Level_0 finished: outcome=(win|lose) place=(\d+) qualified=(\d+)/(\d+) )"
      R"(eliminated=(\d+)/(\d+) time=(\d+\.\d)s)");
  Outcome o;
  for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), line);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    o.outcome = m[1];
    o.qualified = std::stoi(m[3]);
    o.quota = std::stoi(m[4]);
    o.seconds = std::stod(m[7]);
    ++o.lines;
  }
  return o;
}

class Level0RaceTest : public ::testing::TestWithParam<unsigned> {};

}  // namespace

TEST_P(Level0RaceTest, WithoutAPilotTheBotsFillEveryPlaceWithin150Seconds) {
  testing_support::ProgramResult run;
  const Outcome o = Race(GetParam(), false, run);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  ASSERT_EQ(o.lines, 1) << run.output;
  EXPECT_EQ(o.outcome, "lose");
  EXPECT_EQ(o.qualified, 25);
  EXPECT_EQ(o.quota, 25);
  EXPECT_LE(o.seconds, 150.0);
}

TEST_P(Level0RaceTest, ThePilotQualifies) {
  testing_support::ProgramResult run;
  const Outcome o = Race(GetParam(), true, run);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  ASSERT_EQ(o.lines, 1) << run.output;
  EXPECT_EQ(o.outcome, "win");
  EXPECT_LT(o.qualified, 25) << "places were left when the player crossed";
  EXPECT_GE(o.seconds, 45.0) << "a good run takes 45 to 75 seconds";
  EXPECT_LE(o.seconds, 75.0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level0RaceTest, ::testing::Values(1u, 2u));
