/*
 * Exercises the conversions beneath the schedule form: text to dates, times and zones, and
 * instants to wall-clock readings and back. Instants are doubles, in seconds for the day functions
 * and in milliseconds for the wall-clock ones, so the two must not be mixed. Input that cannot be
 * represented gives an empty optional. The zone cases centre on days that are longer, shorter or
 * missing, where adding 86400 seconds would give a wrong answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/TaskDetail/TaskScheduleDateTimeLogic.h"
#include "AppLogic/testing/TaskDetail/WallClockReading.h"
#include "Domain/testing/FakeTimeZoneDatabase.h"

namespace quorla::app_logic {
namespace {

using LocalDateTime = TaskScheduleDateTimeLogic::LocalDateTime;
using TimeOfDay = TaskScheduleDateTimeLogic::TimeOfDay;

using testing::wallClock;

// A fixed offset becomes a zero-offset zone plus seconds to add: +05:30 is 5 * 3600 + 30 * 60 =
// 19800. The database is passed in and knows only two names, so GMT is not found there and falls
// to the fixed zone. Names match without regard to case and come back in the database's spelling.
TEST(TaskScheduleDateTimeLogicTest, ReadsFixedOffsetsAsUtcWithAnExtraOffset) {
    const domain::FakeTimeZoneDatabase database({"Europe/Berlin", "UTC"});
    struct Case {
        std::string text;
        std::optional<TaskScheduleZoneCalendar> expected;
    };
    const std::vector<Case> cases{
        {"Europe/Berlin", TaskScheduleZoneCalendar{domain::DatabaseTimeZone{"Europe/Berlin"}, 0}},
        {"europe/berlin", TaskScheduleZoneCalendar{domain::DatabaseTimeZone{"Europe/Berlin"}, 0}},
        {"UTC", TaskScheduleZoneCalendar{domain::DatabaseTimeZone{"UTC"}, 0}},
        {"GMT", TaskScheduleZoneCalendar{domain::FixedOffsetTimeZone{0}, 0}},
        {"+05:30", TaskScheduleZoneCalendar{domain::FixedOffsetTimeZone{0}, 19800}},
        {"+0530", TaskScheduleZoneCalendar{domain::FixedOffsetTimeZone{0}, 19800}},
        {"\u221208", TaskScheduleZoneCalendar{domain::FixedOffsetTimeZone{0}, -28800}},
        {"+24:00", std::nullopt},
        {"Mars/Olympus", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);

        EXPECT_EQ(TaskScheduleDateTimeLogic::calendar(row.text, database), row.expected);
    }
}

// The result is the first instant whose local date is later than the given one, not midnight plus
// a day. In Berlin the 25-hour day starts at 22:00Z, and 86400 seconds on from there it is still
// 23:00 of the same date. At noon on 9999-12-31 the next day would need the year 10000, so nothing
// is returned.
TEST(TaskScheduleDateTimeLogicTest, NextDayStartsAtTheFirstInstantOfTheNextLocalDate) {
    struct Case {
        const char* name;
        std::string zone;
        double seconds;
        std::optional<double> expected;
    };
    const std::vector<Case> cases{
        {"ordinary day in UTC", "UTC", 1741372139.5, 1741392000},
        {"last second of the day", "UTC", 1741391999, 1741392000},
        {"midnight itself belongs to the new day", "UTC", 1741392000, 1741478400},
        // 2025-10-26 has 25 hours in Berlin: 22:00Z the day before to 23:00Z.
        {"day of 25 hours", "Europe/Berlin", 1761480000, 1761519600},
        // 2018-11-04 began at 01:00 in Sao Paulo: the first instant of the date is 03:00Z.
        {"skipped midnight", "America/Sao_Paulo", 1541246400, 1541300400},
        // 2011-12-30 never happened in Apia: after the 29th comes the 31st at 10:00Z on the 30th.
        {"skipped date", "Pacific/Apia", 1325160000, 1325239200},
        {"beyond the year 9999", "UTC", 253402257600, std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto calendar = TaskScheduleDateTimeLogic::calendar(row.zone);
        // Fatal, since the calendar is dereferenced right after.
        ASSERT_TRUE(calendar.has_value());

        EXPECT_EQ(TaskScheduleDateTimeLogic::startOfNextDay(*calendar, row.seconds), row.expected);
    }
}

// The text must match in full as four, two and two ASCII digits, so a trailing line break or a
// leading space is refused. After that the day must exist: 2000 is a leap year because 400 divides
// it, 1900 is not. The year 0 parses here, although picking a day in the calendar refuses the year
// 99.
TEST(TaskScheduleDateTimeLogicTest, ParsesOnlyRealDaysWrittenInFull) {
    struct Case {
        std::string text;
        std::optional<TaskScheduleDay> expected;
    };
    const std::vector<Case> cases{
        {"2024-02-29", TaskScheduleDay{.year = 2024, .month = 2, .day = 29}},
        {"2000-02-29", TaskScheduleDay{.year = 2000, .month = 2, .day = 29}},
        {"0000-01-01", TaskScheduleDay{.year = 0, .month = 1, .day = 1}},
        {"9999-12-31", TaskScheduleDay{.year = 9999, .month = 12, .day = 31}},
        {"2023-02-29", std::nullopt},
        {"1900-02-29", std::nullopt},
        {"2024-04-31", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-00-10", std::nullopt},
        {"2024-01-00", std::nullopt},
        {"2024-4-01", std::nullopt},
        {"2024-04-01T00", std::nullopt},
        {"2024-04-01\n", std::nullopt},
        {" 2024-04-01", std::nullopt},
        {"2024/04/01", std::nullopt},
        {"+024-04-01", std::nullopt},
        // Fullwidth digits are digits to Unicode but not to the pattern.
        {"\uFF12\uFF10\uFF12\uFF14-04-01", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);

        EXPECT_EQ(TaskScheduleDateTimeLogic::parseDate(row.text), row.expected);
    }
}

// Hours stop at 23 and minutes at 59, so 24:00 is not accepted as the end of a day. Seconds are
// not allowed either.
TEST(TaskScheduleDateTimeLogicTest, ParsesTwoDigitTimesOfDay) {
    struct Case {
        std::string text;
        std::optional<TimeOfDay> expected;
    };
    const std::vector<Case> cases{
        {"23:59", TimeOfDay{.hour = 23, .minute = 59}},
        {"00:00", TimeOfDay{.hour = 0, .minute = 0}},
        {"24:00", std::nullopt},
        {"12:60", std::nullopt},
        {"9:30", std::nullopt},
        {"09:3", std::nullopt},
        {"0930", std::nullopt},
        {"09:30:00", std::nullopt},
        {"09.30", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);

        EXPECT_EQ(TaskScheduleDateTimeLogic::parseTime(row.text), row.expected);
    }
}

// The year is padded to four digits, which keeps the text in the form parseDate requires: 987
// becomes 0987.
TEST(TaskScheduleDateTimeLogicTest, WritesDatesAndTimesZeroPadded) {
    EXPECT_EQ(TaskScheduleDateTimeLogic::dateString(wallClock(987, 3, 7, 9, 5)), "0987-03-07");
    EXPECT_EQ(TaskScheduleDateTimeLogic::dateString(wallClock(2025, 12, 31, 0, 0)), "2025-12-31");
    EXPECT_EQ(TaskScheduleDateTimeLogic::timeString(wallClock(987, 3, 7, 9, 5)), "09:05");
    EXPECT_EQ(TaskScheduleDateTimeLogic::timeString(wallClock(1, 1, 1, 23, 59)), "23:59");
}

// Unlike calendar, zone keeps the offset inside the fixed zone itself, so +05:30 gives 19800
// there. Both the hyphen and the U+2212 minus sign mark a negative offset. Case matters for GMT:
// the exact spelling names a database zone, while the lower-case form yields the fixed zone of
// zero. Offsets of 24 hours or with 60 minutes are refused.
TEST(TaskScheduleDateTimeLogicTest, ResolvesZoneTexts) {
    using Zone = TaskScheduleDateTimeLogic::Zone;
    struct Case {
        std::string text;
        std::optional<Zone> expected;
    };
    const std::vector<Case> cases{
        {"+05:30", Zone{domain::FixedOffsetTimeZone{19800}}},
        {"+0530", Zone{domain::FixedOffsetTimeZone{19800}}},
        {"+05", Zone{domain::FixedOffsetTimeZone{18000}}},
        {"\u221208", Zone{domain::FixedOffsetTimeZone{-28800}}},
        {"-08", Zone{domain::FixedOffsetTimeZone{-28800}}},
        {"GMT", Zone{domain::DatabaseTimeZone{"GMT"}}},
        {"gmt", Zone{domain::FixedOffsetTimeZone{0}}},
        {"UTC", Zone{domain::DatabaseTimeZone{"UTC"}}},
        {"Asia/Tokyo", Zone{domain::DatabaseTimeZone{"Asia/Tokyo"}}},
        {"asia/tokyo", Zone{domain::DatabaseTimeZone{"Asia/Tokyo"}}},
        {"+24:00", std::nullopt},
        {"+05:60", std::nullopt},
        {"a/b/c/d", std::nullopt},
        {"Mars/Olympus", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);

        EXPECT_EQ(TaskScheduleDateTimeLogic::zone(row.text), row.expected);
    }
}

// Readings round down to the minute: -1 ms is 23:59 on the last day of 1969, where cutting toward
// zero would give 1970. The range ends at 8.64e15 ms on either side, and one millisecond more is
// refused. A double still holds that sum exactly, being below 2^53. The earliest year is counted
// back from year 1, so the reading itself does not show the era.
TEST(TaskScheduleDateTimeLogicTest, ReadsInstantsOnTheWallClock) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double milliseconds;
        std::string zone;
        std::optional<LocalDateTime> expected;
    };
    const std::vector<Case> cases{
        {"a millisecond before 1970", -1, "UTC", wallClock(1969, 12, 31, 23, 59)},
        {"in a fixed zone", 0, "+05:30", wallClock(1970, 1, 1, 5, 30)},
        // 2025-03-06T23:30Z is the 7th in Tokyo.
        {"past midnight east of UTC", 1741303800000, "Asia/Tokyo", wallClock(2025, 3, 7, 8, 30)},
        {"the largest instant", 8.64e15, "UTC", wallClock(275760, 9, 13, 0, 0)},
        {"the earliest instant, year before 1 counted back", -8.64e15, "UTC",
         wallClock(271822, 4, 20, 0, 0)},
        {"one millisecond too late", 8.64e15 + 1, "UTC", std::nullopt},
        {"not finite", kInfinity, "UTC", std::nullopt},
        {"not a number", std::nan(""), "UTC", std::nullopt},
        {"an unknown zone", 0, "Mars/Olympus", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskScheduleDateTimeLogic::localDateTime(row.milliseconds, row.zone),
                  row.expected);
    }
}

// A time inside the spring gap has no instant and is refused, not shifted. In New York 01:59 and
// 03:00 are 60000 ms apart, one real minute, which pins both edges of the gap. 30 February is
// likewise refused, not rolled into March.
TEST(TaskScheduleDateTimeLogicTest, FindsTheInstantOfAWallClockTime) {
    struct Case {
        const char* name;
        LocalDateTime local;
        std::string zone;
        std::optional<double> expected;
    };
    const std::vector<Case> cases{
        {"skipped in New York", wallClock(2025, 3, 9, 2, 30), "America/New_York", std::nullopt},
        {"the minute before the gap", wallClock(2025, 3, 9, 1, 59), "America/New_York",
         1741503540000},
        {"the hour after the gap", wallClock(2025, 3, 9, 3, 0), "America/New_York", 1741503600000},
        {"skipped in Berlin", wallClock(2025, 3, 30, 2, 30), "Europe/Berlin", std::nullopt},
        {"in a fixed zone", wallClock(1970, 1, 1, 5, 30), "+05:30", 0},
        {"a day that does not exist", wallClock(2025, 2, 30, 9, 0), "UTC", std::nullopt},
        {"an unknown zone", wallClock(2025, 3, 9, 9, 0), "Mars/Olympus", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskScheduleDateTimeLogic::milliseconds(row.local, row.zone), row.expected);
    }
}

// Both dates are the day the clocks go forward. Of 1440 wall-clock minutes, 60 have no instant,
// and the other 1380 must come back unchanged through both conversions.
TEST(TaskScheduleDateTimeLogicTest, EveryMinuteOfADaylightSavingDayRoundTrips) {
    struct Case {
        const char* zone;
        std::int64_t month;
        std::int64_t day;
    };
    for (const Case& row : {Case{"America/New_York", 3, 9}, Case{"Europe/Berlin", 3, 30}}) {
        SCOPED_TRACE(row.zone);
        int skipped = 0;
        for (std::int64_t minute = 0; minute < 24 * 60; ++minute) {
            const LocalDateTime local =
                wallClock(2025, row.month, row.day, minute / 60, minute % 60);
            const auto instant = TaskScheduleDateTimeLogic::milliseconds(local, row.zone);
            // Missing minutes are counted, not treated as failures, so the total can be checked
            // once the day is done.
            if (!instant) {
                ++skipped;
                continue;
            }
            EXPECT_EQ(TaskScheduleDateTimeLogic::localDateTime(*instant, row.zone), local)
                << TaskScheduleDateTimeLogic::timeString(local);
        }
        // Catches a gap of the wrong size, which the round trip alone would miss because it skips
        // whatever has no instant.
        EXPECT_EQ(skipped, 60) << "one skipped hour";
    }
}

TEST(TaskScheduleDateTimeLogicTest, CountsCivilDaysAndBoundsUtcReadings) {
    EXPECT_EQ(TaskScheduleDateTimeLogic::utcDayStartSeconds(1970, 1, 1), 0);
    // 10957 days lead to 2000-01-01 and 60 more, with the leap day, to 1 March: 11017 * 86400 =
    // 951868800.
    EXPECT_EQ(TaskScheduleDateTimeLogic::utcDayStartSeconds(2000, 3, 1), 951868800);
    // One second before the epoch belongs to the previous day, so the division must round down.
    EXPECT_EQ(TaskScheduleDateTimeLogic::civilDate(-1),
              (TaskScheduleDay{.year = 1969, .month = 12, .day = 31}));
    EXPECT_EQ(TaskScheduleDateTimeLogic::civilDate(951868800),
              (TaskScheduleDay{.year = 2000, .month = 3, .day = 1}));
    EXPECT_EQ(TaskScheduleDateTimeLogic::civilDate(std::nan("")), std::nullopt);
    // One day, one hour and one minute: 86400000 + 3600000 + 60000.
    EXPECT_EQ(TaskScheduleDateTimeLogic::utcMilliseconds(wallClock(1970, 1, 2, 1, 1)), 90060000);
    // The year 300000 lies past the largest instant, which falls in 275760.
    EXPECT_EQ(TaskScheduleDateTimeLogic::utcMilliseconds(wallClock(300000, 1, 1, 0, 0)),
              std::nullopt);
}

}  // namespace
}  // namespace quorla::app_logic
