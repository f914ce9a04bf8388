/*
 * Builds the texts of the game's analytics events from the kGameEvents table and hands them to the
 * analytics client. The design, item and progression senders take their text from the matching
 * text function, so a change of wording belongs in the table.
 */
#include "ads/GameEvents.h"

#include "platform/services/AnalyticsClient.h"

namespace {

// Replaces only the first occurrence of hole and returns a pattern without it unchanged:
// "equip_item_{id}" with 7 gives "equip_item_7".
std::string Fill(std::string_view pattern, std::string_view hole, int value) {
  std::string text(pattern);
  const size_t at = text.find(hole);
  if (at != std::string::npos) text.replace(at, hole.size(), std::to_string(value));
  return text;
}

}  // namespace

std::string GameEvents::Text(DesignEvent event) {
  return std::string(kGameEvents[static_cast<int>(event)].pattern);
}

std::string GameEvents::Text(ItemEvent event, int itemId) {
  // ItemEvent starts at 16, after the design rows, so its value indexes the shared table without
  // an offset.
  return Fill(kGameEvents[static_cast<int>(event)].pattern, "{id}", itemId);
}

std::string GameEvents::LevelText(int levelsPlayed) {
  return Fill(kGameEvents[kProgressionRow].pattern, "{n}", levelsPlayed);
}

void GameEvents::Send(DesignEvent event, std::optional<int> level) {
  engine::AnalyticsClient::Get().DesignEvent(Text(event), level);
}

void GameEvents::Send(ItemEvent event, int itemId) {
  engine::AnalyticsClient::Get().DesignEvent(Text(event, itemId));
}

void GameEvents::SendProgression(engine::ProgressionStatus status, int levelsPlayed) {
  engine::AnalyticsClient::Get().ProgressionEvent(status, LevelText(levelsPlayed), levelsPlayed);
}

void GameEvents::SendInterstitialShow(std::string_view network) {
  engine::AnalyticsClient::Get().AdEvent(engine::AnalyticsAdAction::Show,
                                         engine::AnalyticsAdType::Interstitial, network,
                                         kAdPlacement);
}
