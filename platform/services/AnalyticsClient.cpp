/*
 * Turns design, progression and ad calls into AnalyticsEvent values and hands them to Record,
 * which stamps the time, keeps the event in memory and appends it as a line to the analytics file.
 * Silencing acts inside Record, so it covers all three kinds of event. ReadFile goes the other way
 * and turns such a file back into events.
 */
#include "platform/services/AnalyticsClient.h"

#include <cmath>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/DataDirectory.h"

namespace engine {

AnalyticsClient& AnalyticsClient::Get() {
  return World::Current().GetSystem<AnalyticsClient>();
}

void AnalyticsClient::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  Log::Info("Analytics: initialised");
}

void AnalyticsClient::DesignEvent(std::string_view eventId, std::optional<int> level) {
  if (eventId.empty()) {
    Log::Warning("Analytics: a design event without a name is dropped");
    return;
  }
  AnalyticsEvent e;
  e.category = AnalyticsEvent::Category::Design;
  e.eventId = eventId;
  e.level = level;
  Record(std::move(e));
}

void AnalyticsClient::ProgressionEvent(ProgressionStatus status, std::string_view progression,
                                       std::optional<int> level) {
  AnalyticsEvent e;
  e.category = AnalyticsEvent::Category::Progression;
  e.status = status;
  e.progression = progression;
  e.level = level;
  Record(std::move(e));
}

void AnalyticsClient::AdEvent(AnalyticsAdAction action, AnalyticsAdType type,
                              std::string_view network, std::string_view placement) {
  AnalyticsEvent e;
  e.category = AnalyticsEvent::Category::Ad;
  e.action = action;
  e.adType = type;
  e.network = network;
  e.placement = placement;
  Record(std::move(e));
}

std::filesystem::path AnalyticsClient::FilePath() {
  return DataDirectory::Path() / kFileName;
}

void AnalyticsClient::Record(AnalyticsEvent event) {
  if (silenced_) return;
  // Milliseconds are what the file keeps; memory keeps the same, so both read alike.
  event.time = std::round(Time::unscaledTime() * 1000.0) / 1000.0;
  // The line is built before the event is moved into events_, because its strings can't be relied
  // on after the move.
  const std::string line = event.ToJsonLine() + "\n";
  events_.push_back(std::move(event));
  // Appended and flushed line by line: a crash loses no event written before it.
  const auto path = FilePath();
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << line;
  out.flush();
  // A failed open ends up here too, since writing to a stream in a failed state does nothing. The
  // flag keeps a lasting failure from logging once per event.
  if (!out && !writeFailureReported_) {
    writeFailureReported_ = true;
    Log::Errorf("Analytics: cannot write {}; events are kept in memory only", path.string());
  }
}

// A file that cannot be opened gives an empty vector, just as an empty file does.
std::vector<AnalyticsEvent> AnalyticsClient::ReadFile(const std::filesystem::path& path) {
  std::vector<AnalyticsEvent> out;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (auto e = AnalyticsEvent::FromJsonLine(line)) out.push_back(std::move(*e));
  }
  return out;
}

}  // namespace engine
