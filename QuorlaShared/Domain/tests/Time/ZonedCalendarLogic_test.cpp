/*
 * Checks the calendar arithmetic that links local dates, wall-clock times and instants in a zone.
 * Dates are written as day, month, year. Most expected instants come from the standard chrono
 * calendar, a second source independent of the code under test. Units differ between the
 * functions: the instant passed to the local date lookup is in milliseconds, hence the factors of
 * 1000, while the date conversions and the resolved wall-clock times are in seconds.
 */
#include "Domain/Time/ZonedCalendarLogic.h"

#include <gtest/gtest.h>

#include <chrono>

namespace quorla::domain {
namespace {

using namespace ZonedCalendarLogic;

double utcSecondsOf(int year, unsigned month, unsigned day, int hour = 0, int minute = 0) {
    const std::chrono::sys_days days{std::chrono::year{year} / month / day};
    // The day count becomes a double before the multiplication, so far years such as 1 or 10000
    // cannot overflow an integer.
    return static_cast<double>(days.time_since_epoch().count()) * 86400 + hour * 3600 + minute * 60;
}

TEST(ZonedCalendarLogicTest, NumbersDaysFrom1970) {
    EXPECT_EQ(localDateStartSeconds({1, 1, 1970}), 0);
    EXPECT_EQ(localDateStartSeconds({2, 1, 1970}), 86400);
    // 1 March 2000 is day 11017, which counts 29 February: a century year divisible by 400 is a
    // leap year.
    EXPECT_EQ(localDateStartSeconds({1, 3, 2000}), 951868800);
    EXPECT_EQ(localDateStartSeconds({1, 1, 1}), utcSecondsOf(1, 1, 1));
    EXPECT_EQ(localDateStartSeconds({31, 12, 9999}), utcSecondsOf(9999, 12, 31));
    // One second before 1970 belongs to the day before, so the division into days has to round
    // down and not towards zero.
    EXPECT_EQ(civilDateFromSeconds(-1), (RecurrenceLocalDate{31, 12, 1969}));
    EXPECT_EQ(civilDateFromSeconds(utcSecondsOf(2024, 2, 29, 23, 59)),
              (RecurrenceLocalDate{29, 2, 2024}));
    EXPECT_EQ(civilDateFromSeconds(utcSecondsOf(-400, 3, 1)), (RecurrenceLocalDate{1, 3, -400}));
}

TEST(ZonedCalendarLogicTest, MovesDatesWithinTheYearsOneTo9999) {
    EXPECT_EQ(addLocalDays({28, 2, 2024}, 1), (RecurrenceLocalDate{29, 2, 2024}));
    EXPECT_EQ(addLocalDays({28, 2, 2023}, 1), (RecurrenceLocalDate{1, 3, 2023}));
    EXPECT_EQ(addLocalDays({1, 3, 2024}, -1), (RecurrenceLocalDate{29, 2, 2024}));
    // A result outside the years 1 to 9999 gives no date; it is not clamped to the limit.
    EXPECT_EQ(addLocalDays({31, 12, 9999}, 1), std::nullopt);
    EXPECT_EQ(addLocalDays({1, 1, 1}, -1), std::nullopt);
    // The number of days is a double, so fractions and huge values such as 2 to the power 53 can
    // arrive and have to be refused.
    EXPECT_EQ(addLocalDays({1, 1, 2024}, 0.5), std::nullopt);
    EXPECT_EQ(addLocalDays({1, 1, 2024}, 9007199254740992.0), std::nullopt);
    // Monday is 0, so 1 January 1970, a Thursday, gives 3. The day before it gives 2, which covers
    // negative day numbers.
    EXPECT_EQ(isoWeekdayIndex({1, 1, 1970}), 3);
    EXPECT_EQ(isoWeekdayIndex({31, 12, 1969}), 2);
    EXPECT_EQ(mondayOfIsoWeek({17, 1, 2024}), (RecurrenceLocalDate{15, 1, 2024}));
    // The first day of year 1 is itself a Monday, so going back to the start of the week does not
    // leave the supported years here.
    EXPECT_EQ(mondayOfIsoWeek({1, 1, 1}), (RecurrenceLocalDate{1, 1, 1}));
    EXPECT_EQ(mondayOfIsoWeek({2, 1, 1}), (RecurrenceLocalDate{1, 1, 1}));
}

TEST(ZonedCalendarLogicTest, ReadsTheLocalDateOfAnInstant) {
    // 20:00 UTC plus 5:30 is 01:30 on the next day; the following case crosses midnight the other
    // way, from 03:00 back to 22:00.
    EXPECT_EQ(localDateOfInstant("+05:30", utcSecondsOf(1970, 1, 1, 20) * 1000),
              (RecurrenceLocalDate{2, 1, 1970}));
    EXPECT_EQ(localDateOfInstant("\u221205:00", utcSecondsOf(1970, 1, 1, 3) * 1000),
              (RecurrenceLocalDate{31, 12, 1969}));
    // 15:00 UTC is exactly midnight in Tokyo, and midnight already belongs to the new day.
    EXPECT_EQ(localDateOfInstant("Asia/Tokyo", utcSecondsOf(2024, 1, 3, 15) * 1000),
              (RecurrenceLocalDate{4, 1, 2024}));
    EXPECT_EQ(localDateOfInstant("Europe/Berlin", utcSecondsOf(2024, 7, 1, 22, 30) * 1000),
              (RecurrenceLocalDate{2, 7, 2024}));
    // The instant is one millisecond before 1970, so rounding it towards zero would give the wrong
    // day.
    EXPECT_EQ(localDateOfInstant("UTC", -1), (RecurrenceLocalDate{31, 12, 1969}));
    EXPECT_TRUE(localDateOfInstant("UTC", 8.64e15).has_value());
    EXPECT_TRUE(localDateOfInstant("UTC", -8.64e15).has_value());
    // Doubles hold whole numbers exactly at this size, so adding 1 really does step past the
    // limit.
    EXPECT_EQ(localDateOfInstant("UTC", 8.64e15 + 1), std::nullopt);
    EXPECT_EQ(localDateOfInstant("Not/AZone", 0), std::nullopt);
    // Years before 1 are reported by era, as a calendar does: year 0 is 1 (BC).
    EXPECT_EQ(localDateOfInstant("UTC", utcSecondsOf(0, 6, 1) * 1000),
              (RecurrenceLocalDate{1, 6, 1}));
}

TEST(ZonedCalendarLogicTest, ResolvesSkippedAndRepeatedWallClockTimes) {
    struct Case {
        const char* name;
        const char* zone;
        RecurrenceLocalDate date;
        RecurrenceLocalTime time;
        std::optional<double> expected;
    };
    // On 31 March Berlin has no 02:30. Read with the offset before the change, +1, it becomes
    // 01:30 UTC, which clocks show as 03:30. On 27 October 02:30 occurs twice, and the first, at
    // +2, is 00:30 UTC. Apia left out 30 December 2011 entirely, so noon that day has no instant,
    // and midnight on the 31st, at +14, is 10:00 UTC on the 30th. With a fixed offset the result
    // may pass the year 9999: 23:59 plus 23:59 ends at 23:58 on the next day.
    const Case cases[] = {
        {.name = "ordinary",
         .zone = "Europe/Berlin",
         .date = {1, 7, 2024},
         .time = {9, 0},
         .expected = utcSecondsOf(2024, 7, 1, 7)},
        {.name = "skipped moves by the skip",
         .zone = "Europe/Berlin",
         .date = {31, 3, 2024},
         .time = {2, 30},
         .expected = utcSecondsOf(2024, 3, 31, 1, 30)},
        {.name = "just before the skip",
         .zone = "Europe/Berlin",
         .date = {31, 3, 2024},
         .time = {1, 59},
         .expected = utcSecondsOf(2024, 3, 31, 0, 59)},
        {.name = "repeated takes the first",
         .zone = "Europe/Berlin",
         .date = {27, 10, 2024},
         .time = {2, 30},
         .expected = utcSecondsOf(2024, 10, 27, 0, 30)},
        {.name = "after the repeat",
         .zone = "Europe/Berlin",
         .date = {27, 10, 2024},
         .time = {3, 0},
         .expected = utcSecondsOf(2024, 10, 27, 2)},
        {.name = "fixed offset",
         .zone = "+09:00",
         .date = {1, 1, 2024},
         .time = {9, 0},
         .expected = utcSecondsOf(2024, 1, 1)},
        {.name = "fixed offset ignores the date range",
         .zone = "-23:59",
         .date = {31, 12, 9999},
         .time = {23, 59},
         .expected = utcSecondsOf(10000, 1, 1, 23, 58)},
        {.name = "skipped day",
         .zone = "Pacific/Apia",
         .date = {30, 12, 2011},
         .time = {12, 0},
         .expected = std::nullopt},
        {.name = "day after the skipped one",
         .zone = "Pacific/Apia",
         .date = {31, 12, 2011},
         .time = {0, 0},
         .expected = utcSecondsOf(2011, 12, 30, 10)},
        {.name = "unknown zone",
         .zone = "Not/AZone",
         .date = {1, 1, 2024},
         .time = {9, 0},
         .expected = std::nullopt},
        {.name = "after the listed transitions",
         .zone = "America/New_York",
         .date = {1, 7, 2060},
         .time = {9, 0},
         .expected = utcSecondsOf(2060, 7, 1, 13)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The exact comparison of doubles holds because the expected values are whole seconds,
        // which a double stores without rounding.
        EXPECT_EQ(resolveLocalDateTime(c.zone, c.date, c.time), c.expected);
    }
}

}  // namespace
}  // namespace quorla::domain
