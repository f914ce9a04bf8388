/*
 * Converts analytics events to single JSON lines and back. The same name tables, indexed by enum
 * value, serve both directions, so a name that is written can be found again on reading. Each
 * category writes its own fields besides the common time, category and optional level, and the
 * reader rejects a line that lacks a field its category needs.
 */
#include "platform/services/AnalyticsEvent.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Category starts at 0, so this table has no filler. The tables below begin with an empty entry
// because their enums start at 1. The order must follow the enum values: "Complete" is at index 2,
// which is ProgressionStatus::Complete.
constexpr std::array<std::string_view, 3> kCategories = {"design", "progression", "ad"};
constexpr std::array<std::string_view, 4> kStatuses = {"", "Start", "Complete", "Fail"};
constexpr std::array<std::string_view, 7> kActions = {
    "", "Clicked", "Show", "FailedShow", "RewardReceived", "Request", "Loaded"};
constexpr std::array<std::string_view, 7> kAdTypes = {
    "", "Video", "RewardedVideo", "Playable", "Interstitial", "OfferWall", "Banner"};

// The range check makes a value outside the table yield an empty name instead of reading past its
// end.
template <size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, int value) {
  return value >= 0 && static_cast<size_t>(value) < N ? names[static_cast<size_t>(value)] : "";
}

// Empty entries are skipped, so an empty name in a file gives -1 and never the filler at index 0.
template <size_t N>
int ValueOf(const std::array<std::string_view, N>& names, const std::string& name) {
  for (size_t i = 0; i < N; ++i) {
    if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

std::string_view ProgressionStatusName(ProgressionStatus s) {
  return NameOf(kStatuses, static_cast<int>(s));
}
std::string_view AdActionName(AnalyticsAdAction a) {
  return NameOf(kActions, static_cast<int>(a));
}
std::string_view AdTypeName(AnalyticsAdType t) {
  return NameOf(kAdTypes, static_cast<int>(t));
}

std::string AnalyticsEvent::ToJsonLine() const {
  // The ordered variant keeps keys in insertion order, so lines start with time and category.
  // Called without an indent, dump puts no line breaks in, and breaks inside strings are escaped.
  nlohmann::ordered_json j;
  j["time"] = std::round(time * 1000.0) / 1000.0;
  j["category"] = kCategories[static_cast<size_t>(category)];
  switch (category) {
    case Category::Design:
      j["eventId"] = eventId;
      break;
    case Category::Progression:
      j["status"] = ProgressionStatusName(status);
      j["progression"] = progression;
      break;
    case Category::Ad:
      j["action"] = AdActionName(action);
      j["adType"] = AdTypeName(adType);
      j["network"] = network;
      j["placement"] = placement;
      break;
  }
  if (level) j["level"] = *level;
  return j.dump();
}

std::optional<AnalyticsEvent> AnalyticsEvent::FromJsonLine(std::string_view line) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so fails the next check.
  const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  auto text = [&](const char* key) -> std::optional<std::string> {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  auto timeIt = j.find("time");
  const auto category = text("category");
  if (timeIt == j.end() || !timeIt->is_number() || !category) return std::nullopt;
  AnalyticsEvent e;
  e.time = timeIt->get<double>();
  const int c = ValueOf(kCategories, *category);
  if (c < 0) return std::nullopt;
  e.category = static_cast<Category>(c);
  switch (e.category) {
    case Category::Design: {
      const auto id = text("eventId");
      if (!id) return std::nullopt;
      e.eventId = *id;
      break;
    }
    case Category::Progression: {
      const auto status = text("status");
      const auto progression = text("progression");
      const int s = status ? ValueOf(kStatuses, *status) : -1;
      if (s < 0 || !progression) return std::nullopt;
      e.status = static_cast<ProgressionStatus>(s);
      e.progression = *progression;
      break;
    }
    case Category::Ad: {
      const auto action = text("action");
      const auto type = text("adType");
      const auto network = text("network");
      const auto placement = text("placement");
      const int a = action ? ValueOf(kActions, *action) : -1;
      const int t = type ? ValueOf(kAdTypes, *type) : -1;
      if (a < 0 || t < 0 || !network || !placement) return std::nullopt;
      e.action = static_cast<AnalyticsAdAction>(a);
      e.adType = static_cast<AnalyticsAdType>(t);
      e.network = *network;
      e.placement = *placement;
      break;
    }
  }
  if (auto it = j.find("level"); it != j.end()) {
    // A level that is present but not an integer, such as 2.5 or null, rejects the whole line; a
    // missing one leaves level empty.
    if (!it->is_number_integer()) return std::nullopt;
    e.level = it->get<int>();
  }
  return e;
}

}  // namespace engine
