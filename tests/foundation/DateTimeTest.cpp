// The calendar value: the new-day rule against the local clock, arithmetic and the text form.
#include "foundation/DateTime.h"

#include <gtest/gtest.h>

using Tavi::DateTime;

namespace {

class DateTimeTest : public ::testing::Test {
 protected:
  // The clock override is global; clearing it here gives later tests the real clock even when an
  // assertion ended this one early.
  ~DateTimeTest() override { engine::LocalClock::Clear(); }
  static void Today(int year, int month, int day, int hour = 12) {
    engine::LocalClock::Set({year, month, day, hour, 0, 0, 0});
  }
};

}  // namespace

TEST_F(DateTimeTest, ANewDayHasBegunOnEveryLaterCalendarDayButNotLaterTheSameDay) {
  // The year decides first, then the month, then the day. Comparing the fields one by one would
  // fail on 31 March 2024 against 1 February 2025, where month and day are both smaller. Today
  // sets noon, so the 23:59:59 stamp even lies ahead of the clock and still counts as the same
  // day.
  const struct {
    DateTime stamp;
    int year, month, day;
    bool passed;
  } cases[] = {
      {{2024, 1, 31, 23, 0, 0}, 2024, 2, 1, true},    // month greater
      {{2024, 1, 31, 8, 0, 0}, 2024, 1, 31, false},   // later the same day
      {{2024, 12, 15, 8, 0, 0}, 2025, 1, 10, true},   // year greater
      {{2024, 3, 5, 8, 0, 0}, 2024, 3, 6, true},      // day greater
      {{2024, 3, 5, 8, 0, 0}, 2024, 4, 1, true},      // later month, earlier day
      {{2024, 3, 31, 8, 0, 0}, 2025, 2, 1, true},     // later year, earlier month and day
      {{2024, 3, 5, 23, 59, 59}, 2024, 3, 5, false},  // hours are not looked at
  };
  for (const auto& c : cases) {
    Today(c.year, c.month, c.day);
    EXPECT_EQ(c.stamp.IsTheDayPassed(), c.passed)
        << c.stamp.ToString() << " on " << c.day << "/" << c.month << "/" << c.year;
  }
}

TEST_F(DateTimeTest, OnlyAValueNeverStampedHasNoDatePart) {
  // A total of exactly 0 days is what tells a value never stamped from a real date.
  EXPECT_EQ(DateTime().TotalDays(), 0.0);
  Today(2024, 3, 5);
  const DateTime stamp = DateTime::Now();
  EXPECT_NE(stamp.TotalDays(), 0.0);
  EXPECT_EQ(stamp, DateTime(2024, 3, 5, 12, 0, 0));
  // Only the date part counts, so two times on one day give the same total.
  EXPECT_EQ(DateTime(2024, 3, 5, 0, 0, 0).TotalDays(), DateTime(2024, 3, 5, 23, 1, 2).TotalDays());
}

TEST_F(DateTimeTest, TimeUntilTheNextMidnight) {
  // At exactly midnight the answer is 24 hours, not a day of 1 or zero. From 12:30:15 there remain
  // 86400 - 45015 = 41385 seconds, which is 11:29:45.
  const struct {
    DateTime at;
    int hour, minute, second;
  } cases[] = {
      {{2024, 3, 5, 23, 59, 30}, 0, 0, 30},
      {{2024, 3, 5, 0, 0, 0}, 24, 0, 0},
      {{2024, 3, 5, 12, 30, 15}, 11, 29, 45},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.at.TimeUntilNextDay(), DateTime(0, 0, 0, c.hour, c.minute, c.second))
        << c.at.ToString();
  }
}

TEST_F(DateTimeTest, TextFormIsDayMonthYearThenTimeWithoutLeadingZeros) {
  EXPECT_EQ(DateTime(2024, 3, 5, 14, 7, 9).ToString(), "5/3/2024/14:7:9");
  EXPECT_EQ(DateTime().ToString(), "0/0/0/0:0:0");
}

TEST_F(DateTimeTest, TotalsCountAYearAs365DaysAndAMonthAs30) {
  const DateTime v(1, 2, 3, 4, 5, 6);
  // 31536000 is 365 days and 2592000 is 30 days, in seconds; the sum is 36993906.
  EXPECT_EQ(v.TotalSeconds(), 31536000.0 + 2 * 2592000.0 + 3 * 86400.0 + 4 * 3600.0 + 5 * 60 + 6);
  EXPECT_EQ(v.TotalMinutes(), v.TotalSeconds() / 60);
  EXPECT_EQ(v.TotalHour(), v.TotalSeconds() / 3600);
}

TEST_F(DateTimeTest, SecondsDecomposeIntoTheFieldsAndSubtractionUsesThat) {
  // The last row ends in 1.75 seconds and expects 1: fractions are cut off, not rounded.
  const struct {
    double seconds;
    DateTime expected;
  } cases[] = {
      {0, {0, 0, 0, 0, 0, 0}},
      {59, {0, 0, 0, 0, 0, 59}},
      {3661, {0, 0, 0, 1, 1, 1}},
      {86399, {0, 0, 0, 23, 59, 59}},
      {31536000.0 + 2592000.0 + 86400.0 + 3600 + 60 + 1.75, {1, 1, 1, 1, 1, 1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DateTime(c.seconds), c.expected) << c.seconds;
  EXPECT_EQ(DateTime(2024, 3, 5, 14, 7, 9) - DateTime(2024, 3, 5, 13, 0, 0),
            DateTime(0, 0, 0, 1, 7, 9));
  // Crosses midnight: the difference is 70 seconds, so 1 minute and 10 seconds, with no day left
  // over.
  EXPECT_EQ(DateTime(2024, 3, 6, 0, 0, 10) - DateTime(2024, 3, 5, 23, 59, 0),
            DateTime(0, 0, 0, 0, 1, 10));
  const DateTime stamp(2024, 7, 20, 18, 45, 3);
  // The round trip holds because day 20 is less than a 30-day month. Day 30 would carry into the
  // next month, so such totals serve for differences and not as a calendar.
  EXPECT_EQ(DateTime(stamp.TotalSeconds()), stamp);
  EXPECT_NE(stamp, DateTime(2024, 7, 20, 18, 45, 4));
}
