/*
 * Checks that analytics events are kept in memory and also appended to analytics.ndjson, one JSON
 * object per line. The fixture points the shared DataDirectory at a temporary folder; tests record
 * events through the client, then compare the raw lines, what ReadFile parses and what events()
 * holds.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/DataDirectory.h"
#include "tests/support/AssetWorlds.h"

using namespace engine;

namespace {

class AnalyticsClientTest : public ::testing::Test {
 protected:
  AnalyticsClientTest() { DataDirectory::Set(dir_.path()); }
  // The directory setting is shared by the whole process, so it is put back before the temporary
  // folder goes.
  ~AnalyticsClientTest() override { DataDirectory::Reset(); }

  std::vector<std::string> FileLines() const {
    std::ifstream in(dir_.path() / "analytics.ndjson");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }

  // Declared before world_ because members are destroyed in reverse order: the folder is still
  // there while the world shuts down.
  testing_support::TempDir dir_;
  World world_;
};

TEST_F(AnalyticsClientTest, EveryEventIsOneLineInTheDataDirectoryAndReadsBack) {
  AnalyticsClient& client = AnalyticsClient::Get();
  client.Initialize();
  world_.RunFrames(6);  // 0.1 s
  client.DesignEvent("play");
  client.ProgressionEvent(ProgressionStatus::Start, "level_1");
  // Sixty more frames add one second, so the last three events carry the time 1.1 and the first
  // two 0.1.
  world_.RunFrames(60);
  client.ProgressionEvent(ProgressionStatus::Complete, "level_1");
  client.ProgressionEvent(ProgressionStatus::Fail, "level_2");
  client.AdEvent(AnalyticsAdAction::Show, AnalyticsAdType::Interstitial, "AdUnit", "1234");

  const std::vector<std::string> lines = FileLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], R"({"time":0.1,"category":"design","eventId":"play"})");
  EXPECT_EQ(lines[1],
            R"({"time":0.1,"category":"progression","status":"Start","progression":"level_1"})");
  EXPECT_EQ(
      lines[4],
      R"({"time":1.1,"category":"ad","action":"Show","adType":"Interstitial","network":"AdUnit","placement":"1234"})");

  const auto readBack = AnalyticsClient::ReadFile(AnalyticsClient::FilePath());
  EXPECT_EQ(readBack, client.events()) << "the file says what memory says";
  EXPECT_EQ(client.events()[2].status, ProgressionStatus::Complete);
  EXPECT_EQ(client.events()[3].progression, "level_2");
}

TEST_F(AnalyticsClientTest, EventsAreAppendedToWhatIsThere) {
  AnalyticsClient::Get().DesignEvent("first_run");
  {
    // A further World plays the part of a second run on the same folder; its event must land after
    // the first one, not replace it.
    World second;
    AnalyticsClient::Get().DesignEvent("second_run");
  }
  EXPECT_EQ(FileLines().size(), 2u);
  EXPECT_EQ(AnalyticsClient::ReadFile(AnalyticsClient::FilePath())[1].eventId, "second_run");
}

TEST_F(AnalyticsClientTest, UnwritableFileKeepsEventsInMemoryAndSaysSoOnce) {
  std::filesystem::create_directory(dir_.path() / "analytics.ndjson");  // a folder in the way
  Log::Capture log;
  AnalyticsClient::Get().DesignEvent("a");
  AnalyticsClient::Get().DesignEvent("b");
  EXPECT_EQ(AnalyticsClient::Get().events().size(), 2u);
  EXPECT_EQ(log.Count("Analytics: cannot write"), 1);
}

TEST_F(AnalyticsClientTest, ForeignLinesAreSkipped) {
  // Besides broken JSON, these cover an array, an unknown category, a missing eventId, an unknown
  // status and a missing time. Each must give an empty optional.
  for (const char* line :
       {"", "not json", "[1,2]", R"({"time":1,"category":"resource"})",
        R"({"time":1,"category":"design"})",
        R"({"time":1,"category":"progression","status":"Won","progression":"x"})",
        R"({"category":"design","eventId":"x"})"}) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(AnalyticsEvent::FromJsonLine(line).has_value());
  }
}

}  // namespace
