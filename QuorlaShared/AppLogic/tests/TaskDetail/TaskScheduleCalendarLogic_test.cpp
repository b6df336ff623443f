#include "AppLogic/TaskDetail/TaskScheduleCalendarLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/TaskDetail/TaskScheduleCalendarSelection.h"

namespace quorla::app_logic {
namespace {

TaskScheduleDay day(std::int64_t year, std::int64_t month, std::int64_t dayOfMonth) {
    return {.year = year, .month = month, .day = dayOfMonth};
}

TaskScheduleFormFields calendarFields(bool enabled, std::string zone = "Asia/Tokyo") {
    return {.date = "2025-03-07",
            .enabled = enabled,
            .reminderOffsetsSeconds = {600},
            .time = "09:30",
            .timeZone = std::move(zone)};
}

TEST(TaskScheduleCalendarLogicTest, SelectedAndDisplayedDays) {
    EXPECT_EQ(TaskScheduleCalendarLogic::selectedDay(calendarFields(true)), day(2025, 3, 7));
    EXPECT_EQ(TaskScheduleCalendarLogic::selectedDay(calendarFields(false)), std::nullopt);
    EXPECT_EQ(TaskScheduleCalendarLogic::displayedDay(calendarFields(false)), day(2025, 3, 7));
    TaskScheduleFormFields garbled = calendarFields(true);
    garbled.date = "2025-3-7";
    EXPECT_EQ(TaskScheduleCalendarLogic::displayedDay(garbled), std::nullopt);
}

TEST(TaskScheduleCalendarLogicTest, SelectingADay) {
    struct Case {
        const char* name;
        TaskScheduleDay picked;
        TaskScheduleFormFields fields;
        TaskScheduleFormFields expected;
    };
    const auto with = [](TaskScheduleFormFields fields, std::string date, bool enabled,
                         std::string zone) {
        fields.date = std::move(date);
        fields.enabled = enabled;
        fields.timeZone = std::move(zone);
        return fields;
    };
    const std::vector<Case> cases{
        {"disabled fields take the device zone", day(2025, 4, 1), calendarFields(false),
         with(calendarFields(false), "2025-04-01", true, "Europe/Berlin")},
        {"enabled fields keep their zone", day(2025, 4, 1), calendarFields(true),
         with(calendarFields(true), "2025-04-01", true, "Asia/Tokyo")},
        {"the year 100", day(100, 1, 1), calendarFields(false),
         with(calendarFields(false), "0100-01-01", true, "Europe/Berlin")},
        {"the year 99", day(99, 12, 31), calendarFields(false), calendarFields(false)},
        {"the year 10000", day(10000, 1, 1), calendarFields(false), calendarFields(false)},
        {"31 April", day(2025, 4, 31), calendarFields(false), calendarFields(false)},
        {"29 February outside leap years", day(2025, 2, 29), calendarFields(true),
         calendarFields(true)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskScheduleCalendarLogic::select(row.picked, row.fields, "Europe/Berlin"),
                  row.expected);
    }
}

TEST(TaskScheduleCalendarLogicTest, TodayInTheFieldsZoneOrTheDevices) {
    // 2025-03-06T23:30Z: the 7th in Tokyo, the 6th in New York.
    constexpr double kNow = 1741303800000;

    EXPECT_EQ(TaskScheduleCalendarLogic::today(calendarFields(true), kNow, "America/New_York"),
              day(2025, 3, 7));
    EXPECT_EQ(TaskScheduleCalendarLogic::today(calendarFields(false), kNow, "America/New_York"),
              day(2025, 3, 6));
    EXPECT_EQ(TaskScheduleCalendarLogic::today(calendarFields(true, "Mars/Olympus"), kNow,
                                               "America/New_York"),
              day(2025, 3, 6));
    EXPECT_EQ(TaskScheduleCalendarLogic::today(calendarFields(true, "Mars/Olympus"), kNow,
                                               "Mars/Olympus"),
              std::nullopt);
}

TEST(TaskScheduleCalendarLogicTest, SelectableDays) {
    const TaskScheduleDay today = day(2025, 3, 7);
    const TaskScheduleDay yesterday = day(2025, 3, 6);
    const TaskScheduleDay lastYear = day(2024, 12, 31);

    EXPECT_FALSE(TaskScheduleCalendarLogic::isSelectable(yesterday, today, std::nullopt));
    EXPECT_TRUE(TaskScheduleCalendarLogic::isSelectable(yesterday, today, yesterday));
    EXPECT_FALSE(TaskScheduleCalendarLogic::isSelectable(lastYear, today, yesterday));
    EXPECT_TRUE(TaskScheduleCalendarLogic::isSelectable(today, today, std::nullopt));
    EXPECT_TRUE(TaskScheduleCalendarLogic::isSelectable(day(2026, 1, 1), today, std::nullopt));
    EXPECT_TRUE(TaskScheduleCalendarLogic::isSelectable(lastYear, std::nullopt, std::nullopt));

    EXPECT_EQ(TaskScheduleCalendarLogic::firstAvailableDay(std::nullopt, yesterday), std::nullopt);
    EXPECT_EQ(TaskScheduleCalendarLogic::firstAvailableDay(today, std::nullopt), today);
    EXPECT_EQ(TaskScheduleCalendarLogic::firstAvailableDay(today, yesterday), yesterday);
    EXPECT_EQ(TaskScheduleCalendarLogic::firstAvailableDay(today, day(2025, 4, 1)), today);
}

TEST(TaskScheduleCalendarLogicTest, ClearSwitchesOffOnly) {
    TaskScheduleFormFields expected = calendarFields(true);
    expected.enabled = false;

    EXPECT_EQ(TaskScheduleCalendarLogic::clear(calendarFields(true)), expected);
}

TEST(TaskScheduleCalendarSelectionTest, ReusesTheZoneOfTheFirstPick) {
    TaskScheduleCalendarSelection selection(calendarFields(false));
    ASSERT_EQ(selection.establishedTimeZone(), std::nullopt);

    const TaskScheduleFormFields first =
        selection.select(day(2025, 4, 1), calendarFields(false), "Europe/Berlin");
    const TaskScheduleFormFields cleared = TaskScheduleCalendarLogic::clear(first);
    const TaskScheduleFormFields second =
        selection.select(day(2025, 4, 2), cleared, "America/New_York");

    EXPECT_EQ(first.timeZone, "Europe/Berlin");
    EXPECT_EQ(second.timeZone, "Europe/Berlin");
    EXPECT_EQ(second.date, "2025-04-02");
    EXPECT_EQ(selection.establishedTimeZone(), "Europe/Berlin");
}

TEST(TaskScheduleCalendarSelectionTest, RefusedDaysLeaveTheFieldsAndRememberEnabledZones) {
    TaskScheduleCalendarSelection fromDisabled(calendarFields(false));
    TaskScheduleCalendarSelection fromEnabled(TaskScheduleFormFields{});
    TaskScheduleFormFields enabledElsewhere = calendarFields(true, "Asia/Tokyo");

    EXPECT_EQ(fromDisabled.select(day(99, 1, 1), calendarFields(false), "Europe/Berlin"),
              calendarFields(false));
    EXPECT_EQ(fromDisabled.establishedTimeZone(), std::nullopt);
    EXPECT_EQ(fromEnabled.select(day(2025, 4, 31), enabledElsewhere, "Europe/Berlin"),
              enabledElsewhere);
    EXPECT_EQ(fromEnabled.establishedTimeZone(), "Asia/Tokyo");
    EXPECT_EQ(TaskScheduleCalendarSelection(calendarFields(true)).establishedTimeZone(),
              "Asia/Tokyo");
}

TEST(TaskScheduleCalendarAvailabilityTest, TracksTodayAndTheOpenedDay) {
    TaskScheduleCalendarAvailability availability{.today = std::nullopt, .opened = day(2025, 3, 1)};

    EXPECT_EQ(availability.firstAvailableDay(), std::nullopt);
    EXPECT_TRUE(availability.isSelectable(day(2000, 1, 1)));
    EXPECT_TRUE(availability.updateToday(day(2025, 3, 7)));
    EXPECT_FALSE(availability.updateToday(day(2025, 3, 7)));
    EXPECT_EQ(availability.firstAvailableDay(), day(2025, 3, 1));
    EXPECT_TRUE(availability.isSelectable(day(2025, 3, 1)));
    EXPECT_FALSE(availability.isSelectable(day(2025, 3, 2)));
    EXPECT_TRUE(availability.updateToday(std::nullopt));
    EXPECT_FALSE(availability.updateToday(std::nullopt));
}

}  // namespace
}  // namespace quorla::app_logic
