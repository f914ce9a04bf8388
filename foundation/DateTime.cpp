/*
 * Converts between calendar fields and one count of seconds. Subtraction goes through TotalSeconds
 * and the seconds constructor, so its result is an elapsed time split into fields, not a date. Now
 * and IsTheDayPassed read the local clock.
 */
#include "foundation/DateTime.h"

#include <fmt/format.h>

#include <cmath>

namespace Tavi {

namespace {
constexpr double kYear = 31536000.0;
constexpr double kMonth = 2592000.0;
constexpr double kDay = 86400.0;
constexpr int kDaySeconds = 86400;
}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
    : Year(year), Month(month), Day(day), Hour(hour), Minute(minute), Second(second) {}

DateTime::DateTime(const engine::LocalDateTime& m)
    : DateTime(m.year, m.month, m.day, m.hour, m.minute, m.second) {}

// Takes out the largest unit first and passes the remainder r down: 90,061 seconds give 1 day, 1
// hour, 1 minute and 1 second. Month can reach 12, because a 365-day year holds twelve 30-day
// months and 5 days.
DateTime::DateTime(double s) {
  // Rounding down keeps r from going negative: -1 second becomes Year -1, Month 12, Day 4,
  // 23:59:59.
  Year = static_cast<int>(std::floor(s / 60 / 60 / 24 / 365));
  int r = static_cast<int>(s - Year * kYear);
  // The later steps divide in single precision, as the stored values always have.
  Month = static_cast<int>(std::floor(static_cast<float>(r) / 60.0f / 60.0f / 24.0f / 30.0f));
  r -= Month * 2592000;
  Day = static_cast<int>(std::floor(static_cast<float>(r) / 60.0f / 60.0f / 24.0f));
  r -= Day * 86400;
  Hour = static_cast<int>(std::floor(static_cast<float>(r) / 60.0f / 60.0f));
  r -= Hour * 3600;
  Minute = static_cast<int>(std::floor(static_cast<float>(r) / 60.0f));
  Second = static_cast<int>(std::floor(static_cast<float>(r - Minute * 60)));
}

DateTime DateTime::Now() {
  return DateTime(engine::LocalClock::Now());
}

double DateTime::TotalSeconds() const {
  // TotalDays is already in seconds, so it is added unscaled.
  return TotalDays() + Hour * 3600.0 + Minute * 60.0 + Second;
}

double DateTime::TotalMinutes() const {
  return TotalSeconds() / 60.0;
}

double DateTime::TotalHour() const {
  return TotalSeconds() / 60.0 / 60.0;
}

double DateTime::TotalDays() const {
  return Year * kYear + Month * kMonth + Day * kDay;
}

bool DateTime::IsTheDayPassed() const {
  const engine::LocalDateTime today = engine::LocalClock::Now();
  if (today.day > Day) return true;
  // Covers the day number falling at a month's end, as from 31 January to 1 February; the year
  // test does the same for 31 December to 1 January.
  if (today.month > Month) return true;
  return today.year > Year;
}

DateTime DateTime::TimeUntilNextDay() const {
  // At exactly midnight this is the full 86,400, which gives Hour 24.
  const int s = kDaySeconds - (Hour * 3600 + Minute * 60 + Second);
  return DateTime(0, 0, 0, s / 3600, (s % 3600) / 60, s % 60);
}

DateTime DateTime::operator-(const DateTime& other) const {
  return DateTime(TotalSeconds() - other.TotalSeconds());
}

std::string DateTime::ToString() const {
  return fmt::format("{0}/{1}/{2}/{3}:{4}:{5}", Day, Month, Year, Hour, Minute, Second);
}

}  // namespace Tavi
