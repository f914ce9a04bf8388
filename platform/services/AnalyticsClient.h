#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/services/AnalyticsEvent.h"

namespace engine {

/// The analytics client: design, progression and ad events, each appended at once as one JSON
/// line to analytics.ndjson in the data directory and kept in memory (events()) for tests.
/// Events are taken whether or not the client was initialised; a file that cannot be written
/// is reported once, and the events are still kept in memory.
class AnalyticsClient : public EngineSystem {
 public:
  static constexpr const char* kFileName = "analytics.ndjson";

  /// The current world's client, created on first use.
  static AnalyticsClient& Get();

  /// Starts the client; later calls do nothing. Logs "Analytics: initialised" once.
  void Initialize();
  bool isInitialized() const { return initialized_; }

  /// A design event: one text naming what happened ("play", "buy_item_3_success"), and the
  /// level it is about, if any.
  void DesignEvent(std::string_view eventId, std::optional<int> level = std::nullopt);
  /// A progression event: status and the progression's text ("level_2"), and the level's
  /// number, if the progression is a level.
  void ProgressionEvent(ProgressionStatus status, std::string_view progression,
                        std::optional<int> level = std::nullopt);
  /// An ad event: what happened to which kind of ad, on which network and placement.
  void AdEvent(AnalyticsAdAction action, AnalyticsAdType type, std::string_view network,
               std::string_view placement);

  /// From now on this run sends nothing: events are neither written nor kept (practice runs).
  void Silence() { silenced_ = true; }
  bool isSilenced() const { return silenced_; }

  const std::vector<AnalyticsEvent>& events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  /// Where the events are written: analytics.ndjson in the data directory.
  static std::filesystem::path FilePath();
  /// The event lines of a file, in order; lines that are not events are skipped.
  static std::vector<AnalyticsEvent> ReadFile(const std::filesystem::path& path);

 private:
  void Record(AnalyticsEvent event);

  std::vector<AnalyticsEvent> events_;
  bool initialized_ = false;
  bool writeFailureReported_ = false;
  bool silenced_ = false;
};

}  // namespace engine
