/*
 * Covers choosing a schedule's day in a calendar: reading the day from the form fields, writing a
 * picked day back, finding today and deciding which days may be picked. The calendar logic is
 * stateless and returns new fields, leaving its input as it was. The selection object adds memory
 * of the time zone across picks, and the availability object holds today and the opened day
 * between updates. Form fields carry the date as text, so a day has to parse before it can be
 * shown.
 */
#include "AppLogic/TaskDetail/TaskScheduleCalendarLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/TaskDetail/TaskScheduleCalendarSelection.h"

namespace quorla::app_logic {
namespace {

// Does no range check, which lets the tests build impossible days such as 31 April.
TaskScheduleDay calendarDay(std::int64_t year, std::int64_t month, std::int64_t dayOfMonth) {
    return {.year = year, .month = month, .day = dayOfMonth};
}

// The date is filled in even when enabled is false, so a test can tell a switched-off schedule
// from one without a date.
TaskScheduleFormFields scheduleFieldsWith(bool enabled, std::string zone = "Asia/Tokyo") {
    return {.date = "2025-03-07",
            .enabled = enabled,
            .reminderOffsetsSeconds = {600},
            .time = "09:30",
            .timeZone = std::move(zone)};
}

TEST(TaskScheduleCalendarLogicTest, SelectedAndDisplayedDays) {
    // The selected day exists only while the schedule is enabled, whereas the displayed day is
    // read from the date text either way.
    EXPECT_EQ(TaskScheduleCalendarLogic::selectedDay(scheduleFieldsWith(true)),
              calendarDay(2025, 3, 7));
    EXPECT_EQ(TaskScheduleCalendarLogic::selectedDay(scheduleFieldsWith(false)), std::nullopt);
    EXPECT_EQ(TaskScheduleCalendarLogic::displayedDay(scheduleFieldsWith(false)),
              calendarDay(2025, 3, 7));
    TaskScheduleFormFields garbled = scheduleFieldsWith(true);
    // Month and day without leading zeros do not parse, so there is no day to display.
    garbled.date = "2025-3-7";
    EXPECT_EQ(TaskScheduleCalendarLogic::displayedDay(garbled), std::nullopt);
}

// A pick writes the date and enables the schedule. The device zone is taken over only if the
// fields were disabled, since replacing the zone of an enabled schedule would move its time. Years
// outside 100 to 9999 and days missing from the calendar return the fields untouched, so a
// disabled schedule stays disabled.
TEST(TaskScheduleCalendarLogicTest, SelectingADay) {
    struct Case {
        const char* name;
        TaskScheduleDay picked;
        TaskScheduleFormFields fields;
        TaskScheduleFormFields expected;
    };
    // Takes the fields by value and edits that copy, leaving time and reminders as the base had
    // them.
    const auto with = [](TaskScheduleFormFields fields, std::string date, bool enabled,
                         std::string zone) {
        fields.date = std::move(date);
        fields.enabled = enabled;
        fields.timeZone = std::move(zone);
        return fields;
    };
    const std::vector<Case> cases{
        {"disabled fields take the device zone", calendarDay(2025, 4, 1), scheduleFieldsWith(false),
         with(scheduleFieldsWith(false), "2025-04-01", true, "Europe/Berlin")},
        {"enabled fields keep their zone", calendarDay(2025, 4, 1), scheduleFieldsWith(true),
         with(scheduleFieldsWith(true), "2025-04-01", true, "Asia/Tokyo")},
        {"the year 100", calendarDay(100, 1, 1), scheduleFieldsWith(false),
         with(scheduleFieldsWith(false), "0100-01-01", true, "Europe/Berlin")},
        {"the year 99", calendarDay(99, 12, 31), scheduleFieldsWith(false),
         scheduleFieldsWith(false)},
        {"the year 10000", calendarDay(10000, 1, 1), scheduleFieldsWith(false),
         scheduleFieldsWith(false)},
        {"31 April", calendarDay(2025, 4, 31), scheduleFieldsWith(false),
         scheduleFieldsWith(false)},
        {"29 February outside leap years", calendarDay(2025, 2, 29), scheduleFieldsWith(true),
         scheduleFieldsWith(true)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskScheduleCalendarLogic::select(row.picked, row.fields, "Europe/Berlin"),
                  row.expected);
    }
}

// Enabled fields use their own zone and disabled ones the device's. At 23:30 UTC Tokyo reads 08:30
// on the 7th and New York 18:30 on the 6th, so the day reveals which zone was used. An unknown
// field zone falls back to the device zone, and if that is unknown too there is no today.
TEST(TaskScheduleCalendarLogicTest, TodayInTheFieldsZoneOrTheDevices) {
    // 2025-03-06T23:30Z: the 7th in Tokyo, the 6th in New York.
    constexpr double kNow = 1741303800000;

    EXPECT_EQ(TaskScheduleCalendarLogic::today(scheduleFieldsWith(true), kNow, "America/New_York"),
              calendarDay(2025, 3, 7));
    EXPECT_EQ(TaskScheduleCalendarLogic::today(scheduleFieldsWith(false), kNow, "America/New_York"),
              calendarDay(2025, 3, 6));
    EXPECT_EQ(TaskScheduleCalendarLogic::today(scheduleFieldsWith(true, "Mars/Olympus"), kNow,
                                               "America/New_York"),
              calendarDay(2025, 3, 6));
    EXPECT_EQ(TaskScheduleCalendarLogic::today(scheduleFieldsWith(true, "Mars/Olympus"), kNow,
                                               "Mars/Olympus"),
              std::nullopt);
}

// Days before today are closed, with one exception: the opened day, passed as the third argument,
// stays selectable even in the past.
TEST(TaskScheduleCalendarLogicTest, SelectableDays) {
    const TaskScheduleDay today = calendarDay(2025, 3, 7);
    const TaskScheduleDay yesterday = calendarDay(2025, 3, 6);
    const TaskScheduleDay lastYear = calendarDay(2024, 12, 31);

    EXPECT_FALSE(TaskScheduleCalendarLogic::isSelectable(yesterday, today, std::nullopt));
    EXPECT_TRUE(TaskScheduleCalendarLogic::isSelectable(yesterday, today, yesterday));
    // The opened day excuses only itself, so an earlier day remains closed.
    EXPECT_FALSE(TaskScheduleCalendarLogic::isSelectable(lastYear, today, yesterday));
    EXPECT_TRUE(TaskScheduleCalendarLogic::isSelectable(today, today, std::nullopt));
    EXPECT_TRUE(
        TaskScheduleCalendarLogic::isSelectable(calendarDay(2026, 1, 1), today, std::nullopt));
    // Without a known today there is no lower bound and even an old day is accepted.
    EXPECT_TRUE(TaskScheduleCalendarLogic::isSelectable(lastYear, std::nullopt, std::nullopt));

    // The first available day is the earlier of today and the opened day, but an unknown today
    // gives none, even with an opened day at hand.
    EXPECT_EQ(TaskScheduleCalendarLogic::firstAvailableDay(std::nullopt, yesterday), std::nullopt);
    EXPECT_EQ(TaskScheduleCalendarLogic::firstAvailableDay(today, std::nullopt), today);
    EXPECT_EQ(TaskScheduleCalendarLogic::firstAvailableDay(today, yesterday), yesterday);
    EXPECT_EQ(TaskScheduleCalendarLogic::firstAvailableDay(today, calendarDay(2025, 4, 1)), today);
}

// Comparing whole fields proves that date, time, zone and reminders survive the switch-off.
TEST(TaskScheduleCalendarLogicTest, ClearSwitchesOffOnly) {
    TaskScheduleFormFields expected = scheduleFieldsWith(true);
    expected.enabled = false;

    EXPECT_EQ(TaskScheduleCalendarLogic::clear(scheduleFieldsWith(true)), expected);
}

// The first pick takes Berlin from the device and records it. Clearing disables the fields, which
// alone would make the next pick adopt the device's New York, so the second result shows that the
// remembered zone wins.
TEST(TaskScheduleCalendarSelectionTest, ReusesTheZoneOfTheFirstPick) {
    TaskScheduleCalendarSelection selection(scheduleFieldsWith(false));
    ASSERT_EQ(selection.establishedTimeZone(), std::nullopt);

    const TaskScheduleFormFields first =
        selection.select(calendarDay(2025, 4, 1), scheduleFieldsWith(false), "Europe/Berlin");
    const TaskScheduleFormFields cleared = TaskScheduleCalendarLogic::clear(first);
    const TaskScheduleFormFields second =
        selection.select(calendarDay(2025, 4, 2), cleared, "America/New_York");

    EXPECT_EQ(first.timeZone, "Europe/Berlin");
    EXPECT_EQ(second.timeZone, "Europe/Berlin");
    EXPECT_EQ(second.date, "2025-04-02");
    EXPECT_EQ(selection.establishedTimeZone(), "Europe/Berlin");
}

TEST(TaskScheduleCalendarSelectionTest, RefusedDaysLeaveTheFieldsAndRememberEnabledZones) {
    TaskScheduleCalendarSelection fromDisabled(scheduleFieldsWith(false));
    TaskScheduleCalendarSelection fromEnabled(TaskScheduleFormFields{});
    TaskScheduleFormFields enabledElsewhere = scheduleFieldsWith(true, "Asia/Tokyo");

    EXPECT_EQ(
        fromDisabled.select(calendarDay(99, 1, 1), scheduleFieldsWith(false), "Europe/Berlin"),
        scheduleFieldsWith(false));
    // A refused day must not record the device zone, or a later valid pick would inherit it.
    EXPECT_EQ(fromDisabled.establishedTimeZone(), std::nullopt);
    EXPECT_EQ(fromEnabled.select(calendarDay(2025, 4, 31), enabledElsewhere, "Europe/Berlin"),
              enabledElsewhere);
    // Here the day is refused as well, yet the zone is recorded, because the fields passed in were
    // already enabled.
    EXPECT_EQ(fromEnabled.establishedTimeZone(), "Asia/Tokyo");
    // Enabled fields establish their zone at construction, before any pick.
    EXPECT_EQ(TaskScheduleCalendarSelection(scheduleFieldsWith(true)).establishedTimeZone(),
              "Asia/Tokyo");
}

// The steps share one object, so their order matters. updateToday returns whether the value
// changed, which is why each repeated call gives false. Once today is 7 March, the opened 1 March
// is selectable but 2 March is not, as the opened day is a single exception and not the start of a
// range.
TEST(TaskScheduleCalendarAvailabilityTest, TracksTodayAndTheOpenedDay) {
    TaskScheduleCalendarAvailability availability{.today = std::nullopt,
                                                  .opened = calendarDay(2025, 3, 1)};

    EXPECT_EQ(availability.firstAvailableDay(), std::nullopt);
    EXPECT_TRUE(availability.isSelectable(calendarDay(2000, 1, 1)));
    EXPECT_TRUE(availability.updateToday(calendarDay(2025, 3, 7)));
    EXPECT_FALSE(availability.updateToday(calendarDay(2025, 3, 7)));
    EXPECT_EQ(availability.firstAvailableDay(), calendarDay(2025, 3, 1));
    EXPECT_TRUE(availability.isSelectable(calendarDay(2025, 3, 1)));
    EXPECT_FALSE(availability.isSelectable(calendarDay(2025, 3, 2)));
    EXPECT_TRUE(availability.updateToday(std::nullopt));
    EXPECT_FALSE(availability.updateToday(std::nullopt));
}

}  // namespace
}  // namespace quorla::app_logic
