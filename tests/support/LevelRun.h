#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TempAssets.h"

namespace testing_support {

/// What a level played by the program reported on its "level ... finished:" line.
struct LevelRun {
  bool reported = false;  // false when the program printed no such line
  std::string outcome;    // "win" or "lose"
  int place = 0;
  int qualified = 0, places = 0;
  int eliminated = 0, quota = 0;
  double seconds = 0.0;
};

/// Plays one level headless for one seed in a fresh data directory, with the given number of
/// bots and, if asked, the pilot steering the player's contestant; expects a clean exit and
/// reads the finished line (a test failure if there is none).
inline LevelRun PlayLevel(const std::string& level, int seed, bool pilot, int bots = 31) {
  TempDir data;
  std::vector<std::string> args = {"--headless",
                                   "--scene",
                                   level,
                                   "--bots",
                                   std::to_string(bots),
                                   "--seed",
                                   std::to_string(seed),
                                   "--data-dir",
                                   data.path().string(),
                                   "--log-level",
                                   "warning"};
  if (pilot) args.push_back("--autoplay");
  const ProgramResult run = RunHatrush(args);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::regex line("level " + level +
                        R"( finished: outcome=(\w+) place=(\d+) qualified=(\d+)/(\d+) )"
                        R"(eliminated=(\d+)/(\d+) time=([0-9.]+)s)");
  std::smatch m;
  LevelRun result;
  if (!std::regex_search(run.output, m, line)) {
    ADD_FAILURE() << "no finished line for " << level << " in:\n" << run.output;
    return result;
  }
  result.reported = true;
  result.outcome = m[1];
  result.place = std::stoi(m[2]);
  result.qualified = std::stoi(m[3]);
  result.places = std::stoi(m[4]);
  result.eliminated = std::stoi(m[5]);
  result.quota = std::stoi(m[6]);
  result.seconds = std::stod(m[7]);
  return result;
}

}  // namespace testing_support
