/*
 * Checks how a date specification taken from a phrase becomes an ISO-style date string, given a
 * description of today. A table covers relative offsets, weekdays, month ends and calendar dates,
 * including those that exist in no allowed year. A second test feeds extreme field values to
 * confirm that overflow ends in no date or in a reduced distance.
 */
#include "Domain/DuePhrase/Engine/DuePhraseDates.h"

#include <gtest/gtest.h>

#include <limits>

namespace quorla::domain {
namespace {

struct DateCase {
    const char* name;
    DuePhraseDateSpec spec;
    DuePhraseToday today;
    // No value means that the specification names no usable date, such as 31 April.
    std::optional<std::string> expected;
};

// The weekday is given alongside the date, and 15 January 2025 is indeed a Wednesday, ISO weekday
// 3.
constexpr DuePhraseToday kWednesday{.day = 15, .isoWeekday = 3, .month = 1, .year = 2025};

TEST(DuePhraseDatesTest, ResolvesEverySpecAgainstToday) {
    // A weekday lies 1 to 7 days ahead, so 3 on a Wednesday gives the 22nd. Next week's weekdays
    // count from its Monday: 15 - 3 + 7 + 1 is the 20th, and weekday 7 gives the 26th. The upper
    // bound of 9999 applies to calendar dates but not to offsets, which may yield 12000-02-29.
    // From 9997 the next leap year is 10000, so 29 February has no answer.
    const DateCase cases[] = {
        {"tomorrow", DuePhraseOffset{1}, kWednesday, "2025-01-16"},
        {"same weekday is a week ahead", DuePhraseWeekday{3}, kWednesday, "2025-01-22"},
        {"next thursday", DuePhraseWeekday{4}, kWednesday, "2025-01-16"},
        {"monday of next week", DuePhraseNextWeekday{1}, kWednesday, "2025-01-20"},
        {"sunday of next week", DuePhraseNextWeekday{7}, kWednesday, "2025-01-26"},
        {"month end of a leap February",
         DuePhraseMonthEnd{},
         {.day = 10, .isoWeekday = 6, .month = 2, .year = 2024},
         "2024-02-29"},
        {"month end on the last day",
         DuePhraseMonthEnd{},
         {.day = 28, .isoWeekday = 2, .month = 2, .year = 2023},
         "2023-02-28"},
        {"offset over the year end",
         DuePhraseOffset{20},
         {.day = 20, .isoWeekday = 6, .month = 12, .year = 2024},
         "2025-01-09"},
        {"two-digit year counts from 1900",
         DuePhraseOffset{1},
         {.day = 31, .isoWeekday = 5, .month = 12, .year = 99},
         "2000-01-01"},
        {"year 100 stays",
         DuePhraseOffset{0},
         {.day = 1, .isoWeekday = 5, .month = 1, .year = 100},
         "0100-01-01"},
        {"far year keeps its leap rules",
         DuePhraseOffset{1},
         {.day = 28, .isoWeekday = 1, .month = 2, .year = 12000},
         "12000-02-29"},
        {"year 1900 is not leap",
         DuePhraseOffset{1},
         {.day = 28, .isoWeekday = 3, .month = 2, .year = 1900},
         "1900-03-01"},
        {"leap day next leap year",
         DuePhraseCalendar{std::nullopt, 2, 29},
         {.day = 1, .isoWeekday = 6, .month = 3, .year = 2025},
         "2028-02-29"},
        {"passed date is next year", DuePhraseCalendar{std::nullopt, 1, 10}, kWednesday,
         "2026-01-10"},
        {"today stays this year", DuePhraseCalendar{std::nullopt, 1, 15}, kWednesday, "2025-01-15"},
        {"given non-leap year", DuePhraseCalendar{2023, 2, 29}, kWednesday, std::nullopt},
        {"given year is padded", DuePhraseCalendar{987, 3, 1}, kWednesday, "0987-03-01"},
        {"month 13", DuePhraseCalendar{std::nullopt, 13, 1}, kWednesday, std::nullopt},
        {"31 April", DuePhraseCalendar{std::nullopt, 4, 31}, kWednesday, std::nullopt},
        {"year 10000", DuePhraseCalendar{10000, 1, 1}, kWednesday, std::nullopt},
        {"next year beyond 9999",
         DuePhraseCalendar{std::nullopt, 1, 1},
         {.day = 2, .isoWeekday = 1, .month = 1, .year = 9999},
         std::nullopt},
        {"leap day search stops at 9999",
         DuePhraseCalendar{std::nullopt, 2, 29},
         {.day = 1, .isoWeekday = 1, .month = 1, .year = 9997},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DuePhraseDates::resolve(c.spec, c.today), c.expected);
    }
}

TEST(DuePhraseDatesTest, AbsurdTodayNeverOverflows) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();

    // Month and day overflow push the year past the largest 64-bit value, so no date can be given.
    EXPECT_EQ(
        DuePhraseDates::addDays({.day = kMax, .isoWeekday = 1, .month = kMax, .year = kMax}, kMax),
        std::nullopt);
    // One day before 1 January falls in the previous year, which is below the smallest 64-bit
    // value.
    EXPECT_EQ(DuePhraseDates::addDays({.day = 1, .isoWeekday = 1, .month = 1, .year = kMin}, -1),
              std::nullopt);
    // The two weekdays differ by more than 64 bits can hold, yet the distance reduces to at most a
    // week from 1 January 2025, so a date must exist.
    EXPECT_EQ(DuePhraseDates::resolve(DuePhraseWeekday{kMin},
                                      {.day = 1, .isoWeekday = kMax, .month = 1, .year = 2025})
                  .has_value(),
              true);
}

}  // namespace
}  // namespace quorla::domain
