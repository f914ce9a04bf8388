// The survival levels played by the program as a user starts them, with a full field of 31
// bots: flown by the level's pilot (on the hexagon floors, or jumping the rotating beams) the
// player's contestant outlasts the elimination quota, which the bots fill by falling into the
// goo within the round's bounds; left standing it falls and loses. Each run prints one line.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/LevelRun.h"

namespace {

using testing_support::LevelRun;
using testing_support::PlayLevel;

/// One level played: the seed, whether the pilot flies the player's contestant, and what must come
/// of it.
struct Match {
  const char* level;
  int seed;
  bool autoplay;
  const char* outcome;
};

class SurvivalLevelTest : public ::testing::TestWithParam<Match> {};

}  // namespace

TEST_P(SurvivalLevelTest, EndsByTheQuotaOrByThePlayersFall) {
  const Match match = GetParam();
  const LevelRun o = PlayLevel(match.level, match.seed, match.autoplay);
  ASSERT_TRUE(o.reported);
  EXPECT_EQ(o.outcome, match.outcome);
  EXPECT_EQ(o.quota, 7) << "32 contestants, 25 places";
  EXPECT_LE(o.seconds, 120.0) << "a round lasts two minutes at most";
  if (match.autoplay) {
    EXPECT_EQ(o.eliminated, o.quota) << "the bots fill the quota while the pilot holds on";
    EXPECT_GE(o.seconds, 45.0) << "a round worth playing";
  } else {
    EXPECT_LT(o.eliminated, 7) << "left standing, the contestant is out before the quota";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, SurvivalLevelTest,
    ::testing::Values(Match{"Level_2", 1, true, "win"}, Match{"Level_2", 2, true, "win"},
                      Match{"Level_2", 3, false, "lose"}, Match{"Level_8", 1, true, "win"},
                      Match{"Level_8", 4, true, "win"}, Match{"Level_8", 3, false, "lose"}),
    [](const ::testing::TestParamInfo<Match>& info) {
      const std::string level = info.param.level;
      return (level == "Level_2" ? std::string() : level + "_") +
             (info.param.autoplay ? "Piloted" : "Standing") + "Seed" +
             std::to_string(info.param.seed);
    });

// Late in a match a survival level may hold only the player and two or three bots, with one to
// go out: the round still ends, however well the few left dodge (the beams of the arena speed
// up; the big-arm arena's last ground crumbles round the machine, which then aims at it).
TEST(SurvivalLevelTest, WithAFewContestantsLeftTheRoundStillEnds) {
  struct Few {
    Match match;
    int bots;
  };
  const Few cases[] = {{{"Level_2", 1, true, "win"}, 3},  {{"Level_6", 1, true, "win"}, 3},
                       {{"Level_6", 10, true, "win"}, 3}, {{"Level_6", 3, true, "win"}, 2},
                       {{"Level_6", 9, true, "win"}, 2},  {{"Level_8", 4, true, "win"}, 3},
                       {{"Level_8", 2, true, "win"}, 3}};
  for (const Few& few : cases) {
    const Match& c = few.match;
    SCOPED_TRACE(std::string(c.level) + " seed " + std::to_string(c.seed) + ", " +
                 std::to_string(few.bots) + " bots");
    const LevelRun o = PlayLevel(c.level, c.seed, c.autoplay, few.bots);
    ASSERT_TRUE(o.reported);
    EXPECT_EQ(o.quota, 1) << "one place fewer than contestants";
    EXPECT_EQ(o.eliminated, 1);
    EXPECT_LE(o.seconds, 240.0);
  }
}
