// The big-arm level played by the program as a user starts it, with a full field of 31 bots:
// the round ends when the bots have filled the elimination quota (knocked off by the machine's
// balls, caught on the dropping rings), and the pilot, dodging the mark, outlasts it. Each run
// prints one line.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/TempAssets.h"

namespace {

struct Outcome {
  bool found = false;
  std::string outcome;
  int eliminated = 0, quota = 0;
  double seconds = 0.0;
};

Outcome Play(int seed) {
  testing_support::TempDir data;
  const std::vector<std::string> args = {
      "--headless", "--data-dir", data.path().string(), "--scene",   "Level_6", "--bots",
      "31",         "--seed",     std::to_string(seed), "--autoplay"};
  const testing_support::ProgramResult r = testing_support::RunHatrush(args);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  static const std::regex line(
      R"(level Level_6 finished: outcome=(\w+) place=\d+ qualified=\d+/\d+ eliminated=(\d+)/(\d+) time=([0-9.]+)s)");
  std::smatch m;
  Outcome o;
  if (!std::regex_search(r.output, m, line)) {
    ADD_FAILURE() << "no finished line in:\n" << r.output;
    return o;
  }
  o.found = true;
  o.outcome = m[1];
  o.eliminated = std::stoi(m[2]);
  o.quota = std::stoi(m[3]);
  o.seconds = std::stod(m[4]);
  return o;
}

class BigArmSurvivalTest : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(BigArmSurvivalTest, TheBotsFillTheQuotaWhileThePilotDodges) {
  const Outcome o = Play(GetParam());
  ASSERT_TRUE(o.found);
  EXPECT_EQ(o.quota, 7) << "32 contestants, 25 places";
  EXPECT_EQ(o.outcome, "win");
  EXPECT_EQ(o.eliminated, o.quota) << "the round ends by the quota";
  EXPECT_GE(o.seconds, 45.0) << "a round worth playing";
  EXPECT_LE(o.seconds, 240.0) << "four minutes at most";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BigArmSurvivalTest, ::testing::Values(1, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Seed" + std::to_string(info.param);
                         });
