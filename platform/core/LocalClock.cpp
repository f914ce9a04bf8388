/*
 * Gives the local date and time from the system clock, or the fixed value, which stands still
 * until set again or cleared.
 */
#include "platform/core/LocalClock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {
std::optional<LocalDateTime> gFixed;
}

LocalDateTime LocalClock::Now() {
  if (gFixed) return *gFixed;
  using namespace std::chrono;
  // One reading serves both the calendar fields and the milliseconds, so they belong to the same
  // second.
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  LocalDateTime d;
  // tm counts years from 1900 and months from 0.
  d.year = local.tm_year + 1900;
  d.month = local.tm_mon + 1;
  d.day = local.tm_mday;
  d.hour = local.tm_hour;
  d.minute = local.tm_min;
  d.second = local.tm_sec;
  d.millisecond =
      static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  return d;
}

void LocalClock::Set(const LocalDateTime& fixed) { gFixed = fixed; }
void LocalClock::Clear() { gFixed.reset(); }
bool LocalClock::IsSet() { return gFixed.has_value(); }

}  // namespace engine
