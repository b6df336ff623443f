#include "AppLogic/TaskList/DueCalendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/testing/TaskDetail/WallClockReading.h"

namespace quorla::app_logic {
namespace {

using testing::wallClock;

TEST(DueCalendarTest, ReadsInstantsLocally) {
    struct Case {
        const char* name;
        double milliseconds;
        std::string zone;
        std::optional<DueLocalDateTime> expected;
    };
    const std::vector<Case> cases{
        {"Berlin in summer", 1751366400000, "Europe/Berlin", wallClock(2025, 7, 1, 12, 40)},
        {"a fixed offset", 0, "-08", wallClock(1969, 12, 31, 16, 0)},
        {"a zone name in another case", 0, "asia/tokyo", wallClock(1970, 1, 1, 9, 0)},
        {"a fraction of a minute", 59999.9, "UTC", wallClock(1970, 1, 1, 0, 0)},
        {"not a number", std::nan(""), "UTC", std::nullopt},
        {"infinite", std::numeric_limits<double>::infinity(), "UTC", std::nullopt},
        {"an unknown zone", 0, "Mars/Olympus", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(dueLocalDateTime(row.milliseconds, row.zone), row.expected);
    }
}

TEST(DueCalendarTest, AddsCalendarDaysInUtc) {
    struct Case {
        const char* name;
        std::int64_t days;
        DueLocalDateTime reading;
        std::optional<DueLocalDateTime> expected;
    };
    const std::vector<Case> cases{
        {"into a leap day", 1, wallClock(2024, 2, 28, 10, 0), wallClock(2024, 2, 29, 10, 0)},
        {"across a daylight-saving night", 1, wallClock(2025, 3, 30, 2, 30),
         wallClock(2025, 3, 31, 2, 30)},
        {"into a new year", 1, wallClock(2025, 12, 31, 23, 59), wallClock(2026, 1, 1, 23, 59)},
        {"backwards", -1, wallClock(2025, 3, 1, 8, 0), wallClock(2025, 2, 28, 8, 0)},
        {"out of range", 200000000, wallClock(2025, 1, 1, 0, 0), std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(dueAddingDays(row.days, row.reading), row.expected);
    }
}

TEST(DueCalendarTest, NormalisesFieldsOutOfRange) {
    EXPECT_EQ(dueUTCMilliseconds(wallClock(2024, 13, 1, 0, 0)),
              dueUTCMilliseconds(wallClock(2025, 1, 1, 0, 0)));
    EXPECT_EQ(dueUTCMilliseconds(wallClock(2025, 0, 1, 0, 0)),
              dueUTCMilliseconds(wallClock(2024, 12, 1, 0, 0)));
    EXPECT_EQ(dueUTCMilliseconds(wallClock(2025, 2, 30, 0, 0)),
              dueUTCMilliseconds(wallClock(2025, 3, 2, 0, 0)));
    EXPECT_EQ(dueUTCMilliseconds(wallClock(2025, 1, 1, 0, 75)),
              dueUTCMilliseconds(wallClock(2025, 1, 1, 1, 15)));
    EXPECT_EQ(dueUTCMilliseconds(wallClock(1970, 1, 2, 1, 1)), 90060000);
    EXPECT_EQ(dueUTCMilliseconds(wallClock(INT64_MAX, 1, 1, 0, 0)), std::nullopt);
}

TEST(DueCalendarTest, FindsTheInstantOfALocalReading) {
    // 2025-03-30 in Berlin skips from 02:00 to 03:00.
    const auto before = dueInstantMilliseconds(wallClock(2025, 3, 30, 1, 30), "Europe/Berlin");
    const auto after = dueInstantMilliseconds(wallClock(2025, 3, 30, 3, 30), "Europe/Berlin");

    EXPECT_EQ(dueInstantMilliseconds(wallClock(2025, 3, 30, 2, 30), "Europe/Berlin"), std::nullopt);
    ASSERT_TRUE(before && after);
    EXPECT_EQ(*after - *before, 3600000);
    EXPECT_EQ(dueInstantMilliseconds(wallClock(2025, 3, 9, 2, 30), "America/New_York"),
              std::nullopt);
    EXPECT_EQ(dueInstantMilliseconds(wallClock(1970, 1, 1, 5, 30), "+05:30"), 0);
    EXPECT_EQ(dueInstantMilliseconds(wallClock(2025, 1, 1, 0, 75), "UTC"), std::nullopt)
        << "a reading out of range reads back otherwise";
    EXPECT_EQ(dueInstantMilliseconds(wallClock(2025, 1, 1, 0, 0), "Mars/Olympus"), std::nullopt);
}

TEST(DueCalendarTest, RepeatedHourGetsAnInstantThatReadsBack) {
    // 2025-11-02 01:30 happens twice in New York.
    const DueLocalDateTime repeated = wallClock(2025, 11, 2, 1, 30);
    const auto instant = dueInstantMilliseconds(repeated, "America/New_York");

    ASSERT_TRUE(instant.has_value());
    EXPECT_EQ(dueLocalDateTime(*instant, "America/New_York"), repeated);
}

TEST(DueCalendarTest, WritesTexts) {
    EXPECT_EQ(dueDateString(wallClock(2025, 3, 7, 9, 5)), "2025-03-07");
    EXPECT_EQ(dueDateString(wallClock(999, 1, 1, 0, 0)), "999-01-01");
    EXPECT_EQ(dueTimeString(wallClock(2025, 3, 7, 9, 5)), "09:05");
}

}  // namespace
}  // namespace quorla::app_logic
