// Whole matches as the program plays them headless from its boot scene: the pilot takes every
// screen and level, one line per level and one per match, status 0; several matches in a row
// with a table per level; and a run ended by SIGTERM in the middle of a match keeps the coins
// it earned for the next start.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/ProgramProcess.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempAssets.h"

using testing_support::RunHatrush;

namespace {

const std::regex kMatchLine(
    R"(match finished: outcome=(win|lose) levels=(\d+) place=(\d+) coins=([+-]\d+) time=(\d+\.\d)s)");

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

/// The coin balance in the records of a data directory.
int StoredCoins(const std::string& dataDir) {
  const auto r = RunHatrush({"records", "--data-dir", dataDir});
  std::smatch m;
  const std::regex coins(R"("_currency":(-?\d+))");
  if (!std::regex_search(r.output, m, coins)) return -1;
  return std::stoi(m[1]);
}

class WholeMatchTest : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(WholeMatchTest, FromTheBootSceneAMatchEndsWithOneLineAndStatus0) {
  testing_support::TempDir data;
  const auto r = RunHatrush({"--headless", "--autoplay", "--seed", std::to_string(GetParam()),
                             "--data-dir", data.path().string(), "--log-level", "warning"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  ASSERT_EQ(Count(r.output, "match finished:"), 1) << r.output;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.output, m, kMatchLine)) << r.output;
  const int levels = std::stoi(m[2]);
  EXPECT_GE(levels, 1);
  EXPECT_EQ(Count(r.output, "level Level_"), levels) << "one line per level played";
  if (m[1] == "win") {
    EXPECT_LE(std::stoi(m[3]), 3) << "a final victory is a podium place";
  }
  EXPECT_EQ(StoredCoins(data.path().string()), std::stoi(m[4]))
      << "a fresh player's coins are the coins of the match, saved at the end";
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeMatchTest, ::testing::Values(1, 2));

TEST(WholeMatches, SeveralInARowThenATablePerLevel) {
  testing_support::TempDir data;
  const auto r = RunHatrush({"--headless", "--matches", "2", "--seed", "3", "--data-dir",
                             data.path().string(), "--log-level", "warning"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Count(r.output, "match finished:"), 2) << r.output;
  const size_t table = r.output.find("level      played  wins");
  ASSERT_NE(table, std::string::npos) << r.output;
  EXPECT_GT(r.output.find("Level_", table), table) << "a row per level played";
}

TEST(WholeMatches, SigtermMidMatchSavesTheRecordsAndTheCoinsEarnedSoFar) {
  testing_support::TempDir data;
  testing_support::ProgramProcess game({"--headless", "--autoplay", "--seed", "1", "--data-dir",
                                        data.path().string(), "--log-level", "warning"});
  ASSERT_TRUE(game.WaitForLine("finished: outcome=win", 600)) << game.output();
  ASSERT_EQ(Count(game.output(), "match finished:"), 0) << "the match goes on: " << game.output();
  game.WaitForLine("never written", 0.5);  // the result panel pays meanwhile
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(), 0) << game.output();

  const int coins = StoredCoins(data.path().string());
  EXPECT_GT(coins, 0) << "the won level's reward was saved";
  const auto next = RunHatrush({"--headless", "--frames", "300", "--data-dir", data.path().string(),
                                "--log-level", "warning"});
  ASSERT_EQ(next.exitCode, 0) << next.output;
  EXPECT_EQ(StoredCoins(data.path().string()), coins) << "still there after the next start";
}
