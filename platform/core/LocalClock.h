#pragma once

#include <cstdint>
#include <optional>

namespace engine {

/// A local calendar date and time of day.
struct LocalDateTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  bool operator==(const LocalDateTime&) const = default;
};

/// The device's local date and time. Tests set a fixed value (and move it on by hand).
class LocalClock {
 public:
  static LocalDateTime Now();
  static void Set(const LocalDateTime& fixed);
  static void Clear();
  static bool IsSet();
};

}  // namespace engine
