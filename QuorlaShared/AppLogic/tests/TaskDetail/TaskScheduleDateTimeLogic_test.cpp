#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/TaskDetail/TaskScheduleDateTimeLogic.h"
#include "Domain/testing/FakeTimeZoneDatabase.h"

namespace quorla::app_logic {
namespace {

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
        ASSERT_TRUE(calendar.has_value());

        EXPECT_EQ(TaskScheduleDateTimeLogic::startOfNextDay(*calendar, row.seconds), row.expected);
    }
}

}  // namespace
}  // namespace quorla::app_logic
