// A practice run of the program (--scene Level_n --bots N) plays on records of its own: the
// player's save files, coins, hats and match in progress, and the analytics log, are exactly as
// they were before it, byte for byte, whatever the level's result.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "flow/GameData.h"
#include "flow/PlayerMatchManager.h"
#include "platform/services/AnalyticsClient.h"
#include "shop/ShopManager.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SaveWorld.h"

namespace {

using testing_support::RunHatrush;

/// Every file of a directory with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  if (!std::filesystem::exists(dir)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().filename().string()] = bytes.str();
  }
  return files;
}

class PracticeRunTest : public ::testing::Test {
 protected:
  /// Saves of a player in the middle of a match, as the game writes them, plus an analytics log.
  void WritePlayersSaves() {
    GameData::instance().set_currency(1234);
    ShopManager::Data::instance().equiptItem = 7;
    ShopManager::Data::instance().unlockedItems = {0, 7, 12};
    PlayerMatchManager::Data& match = PlayerMatchManager::Data::instance();
    match.firstTime = false;
    match.isNewMatch = false;
    match.curL = 1;
    match.playedLevels = {0, 1};
    match.qualified = {4, 9, 17};
    // Twenty whole bots of the match: a record naming figures it cannot dress is damaged.
    for (int i = 0; i < 20; ++i)
      match.matchesCharacters.emplace_back(0, "Bot " + std::to_string(i), i);
    engine::AnalyticsClient::Get().DesignEvent("play");
    saves.world().NotifyApplicationQuit();
  }
  std::string DataDir() const { return saves.dataDir().string(); }

  testing_support::SaveWorld saves;
};

}  // namespace

TEST_F(PracticeRunTest, LeavesEverySaveFileAndTheAnalyticsLogAsTheyWere) {
  WritePlayersSaves();
  // A damaged file that the level reads stays damaged: the run uses the defaults in its place.
  saves.Write("(PlayerSelectManager+Data).ea", "not a save file");
  const auto before = Snapshot(saves.dataDir());
  ASSERT_GE(before.size(), 5u) << "the saves and the analytics log are there";
  struct Run {
    const char* scene;
    const char* bots;
  };
  // A race the pilot wins, a survival level, and a race that ends with no one left to beat.
  for (const Run run : {Run{"Level_0", "5"}, Run{"Level_2", "31"}, Run{"Level_1", "0"}}) {
    SCOPED_TRACE(run.scene);
    const auto r =
        RunHatrush({"--headless", "--scene", run.scene, "--bots", run.bots, "--autoplay",
                    "--frames", "7200", "--data-dir", DataDir(), "--log-level", "error"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("finished: outcome="), std::string::npos) << r.output;
    EXPECT_EQ(Snapshot(saves.dataDir()), before) << "byte for byte, and no file more";
  }
  const auto records = RunHatrush({"records", "--data-dir", DataDir()});
  EXPECT_NE(records.output.find("\"_currency\":1234"), std::string::npos) << records.output;
  EXPECT_NE(records.output.find("\"qualified\":[4,9,17]"), std::string::npos) << records.output;
}

TEST_F(PracticeRunTest, OnAFreshInstallWritesNothingAtAll) {
  testing_support::TempDir fresh;
  const std::string dir = (fresh.path() / "hatrush").string();
  const auto r = RunHatrush(
      {"--headless", "--scene", "Level_0", "--bots", "3", "--frames", "600", "--data-dir", dir});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(std::filesystem::exists(dir)) << "not even the data directory";
}
