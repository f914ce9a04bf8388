#pragma once

#include <string>

#include "platform/core/LocalClock.h"

namespace Tavi {

/// A calendar value: when the daily free gacha was last granted, and whether a new day has
/// begun since. Arithmetic counts a year as 365 days and a month as 30 days.
struct DateTime {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;

  DateTime() = default;
  DateTime(int year, int month, int day, int hour, int minute, int second);
  /// The fields of a platform date-time (local time when given the current local time).
  DateTime(const engine::LocalDateTime& moment);  // NOLINT: converts like the platform's value
  /// The decomposition of a number of seconds into years, months, days, hours, minutes, seconds.
  explicit DateTime(double totalSeconds);

  /// The current local date and time (engine::LocalClock).
  static DateTime Now();

  /// Seconds: Year*31,536,000 + Month*2,592,000 + Day*86,400 + Hour*3,600 + Minute*60 + Second.
  double TotalSeconds() const;
  double TotalMinutes() const;
  double TotalHour() const;
  /// The date part in seconds (not a number of days); 0 exactly for a value never stamped.
  double TotalDays() const;
  /// True on every later calendar day than this stamp (local clock), false on the same day.
  bool IsTheDayPassed() const;
  /// Time from this value's time of day to the next midnight, with Year, Month, Day 0.
  DateTime TimeUntilNextDay() const;

  bool operator==(const DateTime&) const = default;
  /// The value built from the difference of the two TotalSeconds.
  DateTime operator-(const DateTime& other) const;

  /// "Day/Month/Year/Hour:Minute:Second" in decimal without leading zeros: 5/3/2024/14:7:9.
  std::string ToString() const;

  template <class V>
  void Reflect(V& v) {
    v("Year", Year);
    v("Month", Month);
    v("Day", Day);
    v("Hour", Hour);
    v("Minute", Minute);
    v("Second", Second);
  }
};

}  // namespace Tavi
