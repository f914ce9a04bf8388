// The big-arm level played by the program as a user starts it, with a full field of 31 bots:
// the round ends when the bots have filled the elimination quota (knocked off by the machine's
// balls, caught on the dropping rings), and the pilot, dodging the mark, outlasts it. Each run
// prints one line.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/LevelRun.h"

namespace {

using testing_support::LevelRun;
using testing_support::PlayLevel;

class BigArmSurvivalTest : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(BigArmSurvivalTest, TheBotsFillTheQuotaWhileThePilotDodges) {
  const LevelRun o = PlayLevel("Level_6", GetParam(), true);
  ASSERT_TRUE(o.reported);
  EXPECT_EQ(o.quota, 7) << "32 contestants, 25 places";
  EXPECT_EQ(o.outcome, "win");
  EXPECT_EQ(o.eliminated, o.quota) << "the round ends by the quota";
  EXPECT_GE(o.seconds, 45.0) << "a round worth playing";
  EXPECT_LE(o.seconds, 120.0) << "two minutes at most";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BigArmSurvivalTest, ::testing::Values(1, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Seed" + std::to_string(info.param);
                         });
