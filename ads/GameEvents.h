#pragma once

// Usage: every analytics event the game sends goes through this class, named by an enumerator
// of the vocabulary table below, so a misspelt event does not compile.
//
//   GameEvents::Send(DesignEvent::Play);                        // "play"
//   GameEvents::Send(ItemEvent::BuyItemSuccess, item.id);       // "buy_item_7_success"
//   GameEvents::SendProgression(engine::ProgressionStatus::Start, 2);  // "level_2"
//
// A new event is a new row of kGameEvents and a new enumerator with its static_assert below;
// docs/data-formats/analytics.md lists the same rows (a test compares them).

#include <optional>
#include <string>
#include <string_view>

#include "platform/services/AnalyticsEvent.h"

/// The kinds of rows of the vocabulary: a fixed design text, a design text with a shop item's
/// decimal identifier in place of "{id}", a progression text with the level number in place of
/// "{n}".
enum class GameEventKind { Design, Item, Progression };

/// One event of the game's vocabulary: its text (pattern) and when the game sends it.
struct GameEventRow {
  GameEventKind kind;
  std::string_view pattern;
  std::string_view sentWhen;
};

/// Every analytics event the game sends, in the order of DesignEvent, then ItemEvent, then the
/// progression row.
inline constexpr GameEventRow kGameEvents[] = {
    {GameEventKind::Design, "play", "the home screen starts a match"},
    {GameEventKind::Design, "matching", "the match-making screen starts"},
    {GameEventKind::Design, "next", "the player goes from a level result to the next level"},
    {GameEventKind::Design, "home", "the player goes from a level result to the home screen"},
    {GameEventKind::Design, "rewarded_user", "a home-screen rewarded video paid its 300 coins"},
    {GameEventKind::Design, "open_shop", "the shop is opened from the home screen"},
    {GameEventKind::Design, "close_shop", "the shop is closed"},
    {GameEventKind::Design, "open_gacha_from_shop", "the gacha is opened from the shop"},
    {GameEventKind::Design, "open_gacha", "the gacha screen opens"},
    {GameEventKind::Design, "close_gacha", "the gacha screen or the level-end loot closes"},
    {GameEventKind::Design, "gacha_failed",
     "a spin was refused for lack of coins (and no free spin)"},
    {GameEventKind::Design, "close_result", "a gacha or loot result is closed"},
    {GameEventKind::Design, "equip_result", "a gacha result is equipped at once"},
    {GameEventKind::Design, "show_currency_shop", "the coin panel is shown for lack of coins"},
    {GameEventKind::Design, "open_currency_shop", "the coin panel is opened"},
    {GameEventKind::Design, "close_currency_shop", "the coin panel is closed"},
    {GameEventKind::Item, "review_item_{id}", "a shop item is previewed"},
    {GameEventKind::Item, "buy_item_{id}_success", "a shop item was bought with coins"},
    {GameEventKind::Item, "buy_item_{id}_failed",
     "buying a shop item was refused for lack of coins"},
    {GameEventKind::Item, "equip_item_{id}", "a shop item is equipped"},
    {GameEventKind::Item, "gacha_unlock_{id}_success",
     "a gacha spin or a level-end loot unlocked an item"},
    {GameEventKind::Progression, "level_{n}",
     "Start when a level's countdown ends (\"GO\"); Complete when the player qualifies in a race "
     "level or a survival level ends with the player still in it; Fail when the bots take the "
     "last qualification place of a race level before the player; n is the number of levels "
     "played in the match so far, the current one included"},
};

/// The design events with one fixed text; the value is the row in kGameEvents.
enum class DesignEvent {
  Play = 0,
  Matching = 1,
  Next = 2,
  Home = 3,
  RewardedUser = 4,
  OpenShop = 5,
  CloseShop = 6,
  OpenGachaFromShop = 7,
  OpenGacha = 8,
  CloseGacha = 9,
  GachaFailed = 10,
  CloseResult = 11,
  EquipResult = 12,
  ShowCurrencyShop = 13,
  OpenCurrencyShop = 14,
  CloseCurrencyShop = 15,
};

/// The design events about one shop item; the value is the row in kGameEvents.
enum class ItemEvent {
  ReviewItem = 16,
  BuyItemSuccess = 17,
  BuyItemFailed = 18,
  EquipItem = 19,
  GachaUnlockSuccess = 20,
};

inline constexpr int kProgressionRow = 21;

namespace game_events_check {
constexpr bool Is(int row, GameEventKind kind, std::string_view pattern) {
  return kGameEvents[row].kind == kind && kGameEvents[row].pattern == pattern;
}
constexpr bool Is(DesignEvent e, std::string_view pattern) {
  return Is(static_cast<int>(e), GameEventKind::Design, pattern);
}
constexpr bool Is(ItemEvent e, std::string_view pattern) {
  return Is(static_cast<int>(e), GameEventKind::Item, pattern);
}
}  // namespace game_events_check

// The enumerators and the table must not drift apart.
static_assert(game_events_check::Is(DesignEvent::Play, "play"));
static_assert(game_events_check::Is(DesignEvent::Matching, "matching"));
static_assert(game_events_check::Is(DesignEvent::Next, "next"));
static_assert(game_events_check::Is(DesignEvent::Home, "home"));
static_assert(game_events_check::Is(DesignEvent::RewardedUser, "rewarded_user"));
static_assert(game_events_check::Is(DesignEvent::OpenShop, "open_shop"));
static_assert(game_events_check::Is(DesignEvent::CloseShop, "close_shop"));
static_assert(game_events_check::Is(DesignEvent::OpenGachaFromShop, "open_gacha_from_shop"));
static_assert(game_events_check::Is(DesignEvent::OpenGacha, "open_gacha"));
static_assert(game_events_check::Is(DesignEvent::CloseGacha, "close_gacha"));
static_assert(game_events_check::Is(DesignEvent::GachaFailed, "gacha_failed"));
static_assert(game_events_check::Is(DesignEvent::CloseResult, "close_result"));
static_assert(game_events_check::Is(DesignEvent::EquipResult, "equip_result"));
static_assert(game_events_check::Is(DesignEvent::ShowCurrencyShop, "show_currency_shop"));
static_assert(game_events_check::Is(DesignEvent::OpenCurrencyShop, "open_currency_shop"));
static_assert(game_events_check::Is(DesignEvent::CloseCurrencyShop, "close_currency_shop"));
static_assert(game_events_check::Is(ItemEvent::ReviewItem, "review_item_{id}"));
static_assert(game_events_check::Is(ItemEvent::BuyItemSuccess, "buy_item_{id}_success"));
static_assert(game_events_check::Is(ItemEvent::BuyItemFailed, "buy_item_{id}_failed"));
static_assert(game_events_check::Is(ItemEvent::EquipItem, "equip_item_{id}"));
static_assert(game_events_check::Is(ItemEvent::GachaUnlockSuccess, "gacha_unlock_{id}_success"));
static_assert(game_events_check::Is(kProgressionRow, GameEventKind::Progression, "level_{n}"));
static_assert(std::size(kGameEvents) == kProgressionRow + 1);

/// The game's analytics senders over the analytics client (analytics.ndjson in the data
/// directory). Call from the main thread.
class GameEvents {
 public:
  /// The placement text of the ad events.
  static constexpr std::string_view kAdPlacement = "1234";

  /// Sends a design event; level is the level it is about, where one applies.
  static void Send(DesignEvent event, std::optional<int> level = std::nullopt);
  /// Sends a design event about a shop item (its decimal identifier).
  static void Send(ItemEvent event, int itemId);
  /// Sends a progression event "level_" + levelsPlayed, with levelsPlayed as its level.
  static void SendProgression(engine::ProgressionStatus status, int levelsPlayed);
  /// Sends the ad event before an interstitial: Show, Interstitial, the network, "1234".
  static void SendInterstitialShow(std::string_view network);

  static std::string Text(DesignEvent event);
  static std::string Text(ItemEvent event, int itemId);
  static std::string LevelText(int levelsPlayed);
};
