#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Where a player stands in a level: started it, completed it, failed it.
enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };

enum class AnalyticsAdAction {
  Clicked = 1,
  Show = 2,
  FailedShow = 3,
  RewardReceived = 4,
  Request = 5,
  Loaded = 6
};

enum class AnalyticsAdType {
  Video = 1,
  RewardedVideo = 2,
  Playable = 3,
  Interstitial = 4,
  OfferWall = 5,
  Banner = 6
};

/// One analytics event as the client records it and writes it: one JSON object per line,
/// {"time": real seconds since start, "category": "design" | "progression" | "ad", ...,
/// "level": the level number, only where one applies}.
struct AnalyticsEvent {
  enum class Category { Design, Progression, Ad };

  Category category = Category::Design;
  double time = 0.0;                                       // real seconds since start
  std::string eventId;                                     // design
  ProgressionStatus status = ProgressionStatus::Start;     // progression
  std::string progression;                                 // progression
  AnalyticsAdAction action = AnalyticsAdAction::Show;      // ad
  AnalyticsAdType adType = AnalyticsAdType::Interstitial;  // ad
  std::string network;                                     // ad
  std::string placement;                                   // ad
  /// The level the event is about (the match's level number), where one applies.
  std::optional<int> level;

  /// The event's line in analytics.ndjson, without the line break.
  std::string ToJsonLine() const;
  /// Reads a line back; nothing if it is not an event line.
  static std::optional<AnalyticsEvent> FromJsonLine(std::string_view line);

  bool operator==(const AnalyticsEvent&) const = default;
};

std::string_view ProgressionStatusName(ProgressionStatus status);
std::string_view AdActionName(AnalyticsAdAction action);
std::string_view AdTypeName(AnalyticsAdType type);

}  // namespace engine
