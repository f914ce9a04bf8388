/*
 * Checks the game's analytics events from three sides: the text built for an event, the JSON line
 * that sending it leaves in the analytics file, and the documentation page that has to name its
 * pattern. The sending test first runs a GameWorld for half a second, which is the time stamped on
 * each expected line.
 */
#include "ads/GameEvents.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/services/AnalyticsClient.h"
#include "tests/support/GameWorld.h"

namespace {

TEST(GameEventsTest, EventTextsFillInTheItemOrTheLevel) {
  EXPECT_EQ(GameEvents::Text(DesignEvent::Play), "play");
  EXPECT_EQ(GameEvents::Text(DesignEvent::CloseCurrencyShop), "close_currency_shop");
  EXPECT_EQ(GameEvents::Text(ItemEvent::ReviewItem, 0), "review_item_0");
  EXPECT_EQ(GameEvents::Text(ItemEvent::BuyItemSuccess, 12), "buy_item_12_success");
  EXPECT_EQ(GameEvents::Text(ItemEvent::BuyItemFailed, 7), "buy_item_7_failed");
  EXPECT_EQ(GameEvents::Text(ItemEvent::GachaUnlockSuccess, 31), "gacha_unlock_31_success");
  EXPECT_EQ(GameEvents::LevelText(3), "level_3");
}

TEST(GameEventsTest, EachEventIsOneLineWithItsTextAndTheLevelWhereOneApplies) {
  testing_support::GameWorld game;
  game.RunSeconds(0.5);
  GameEvents::Send(DesignEvent::Matching);
  GameEvents::SendProgression(engine::ProgressionStatus::Start, 2);
  GameEvents::Send(DesignEvent::Next, 2);
  GameEvents::Send(ItemEvent::EquipItem, 4);
  GameEvents::SendInterstitialShow("Placement");

  std::ifstream in(engine::AnalyticsClient::FilePath());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  // The lines must come in the order of sending, and comparing whole vectors makes a surplus or
  // missing event fail as well. A level field appears only where a level was passed: Next with 2
  // has one, Matching has none.
  const std::vector<std::string> expected = {
      R"({"time":0.5,"category":"design","eventId":"matching"})",
      R"({"time":0.5,"category":"progression","status":"Start","progression":"level_2","level":2})",
      R"({"time":0.5,"category":"design","eventId":"next","level":2})",
      R"({"time":0.5,"category":"design","eventId":"equip_item_4"})",
      R"({"time":0.5,"category":"ad","action":"Show","adType":"Interstitial","network":"Placement","placement":"1234"})",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(engine::AnalyticsClient::ReadFile(engine::AnalyticsClient::FilePath()),
            engine::AnalyticsClient::Get().events())
      << "the level reads back";
}

TEST(GameEventsTest, TheAnalyticsPageListsEveryEventOfTheVocabulary) {
  std::ifstream in(std::filesystem::path(HATRUSH_SOURCE_DIR) / "docs/data-formats/analytics.md");
  std::stringstream page;
  page << in.rdbuf();
  // Walks the event table itself, so a new row fails until the page lists it. The backticks are
  // part of the search, so a longer name that merely contains "play" does not count as "play". A
  // page that cannot be opened reads as empty text, and then each row fails.
  for (const GameEventRow& row : kGameEvents) {
    const std::string listed = fmt::format("`{}`", row.pattern);
    EXPECT_NE(page.str().find(listed), std::string::npos) << listed << " is not in analytics.md";
  }
}

}  // namespace
