// A whole match played by the program as a user runs it, from the boot screen: on seed 7 the
// pilot wins the final race in first place, the champion's chest opens instead of the final
// panel, the pilot claims the prize, and the save records show the new hat owned.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/TempAssets.h"

using testing_support::RunHatrush;

TEST(LootChestMatchTest, AMatchWonInFirstPlaceOpensTheChestThePilotClaimsItAndTheHatIsOwned) {
  testing_support::TempDir data;
  const testing_support::ProgramResult match =
      RunHatrush({"--headless", "--autoplay", "--matches", "1", "--seed", "7", "--log-level",
                  "warning", "--data-dir", data.path().string()});
  ASSERT_EQ(match.exitCode, 0) << match.output;
  ASSERT_NE(match.output.find("match finished: outcome=win"), std::string::npos) << match.output;
  EXPECT_NE(match.output.find("qualified=1/3"), std::string::npos)
      << "first over the line of the final race\n"
      << match.output;

  std::ifstream file(data.path() / "analytics.ndjson");
  std::stringstream events;
  events << file.rdbuf();
  std::smatch unlock;
  const std::string log = events.str();
  ASSERT_TRUE(std::regex_search(log, unlock, std::regex(R"(gacha_unlock_(\d+)_success)")))
      << "the chest gave a hat\n"
      << log;
  const std::string prize = unlock[1];
  const size_t claimed = log.find("close_gacha", static_cast<size_t>(unlock.position(0)));
  ASSERT_NE(claimed, std::string::npos) << "the pilot claimed it";
  EXPECT_LT(claimed, log.find("\"home\"", static_cast<size_t>(unlock.position(0))))
      << "before going home from the final panel";

  const testing_support::ProgramResult records =
      RunHatrush({"records", "--data-dir", data.path().string()});
  ASSERT_EQ(records.exitCode, 0) << records.output;
  EXPECT_TRUE(std::regex_search(
      records.output, std::regex(R"(ShopManager\+Data\)\S* \{"equiptItem":0,"unlockedItems":\[0,)" +
                                 prize + R"(\]\})")))
      << "the hat is owned beside the free one\n"
      << records.output;
}
