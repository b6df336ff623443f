#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "UI/Editors/TaskScheduleCalendarModel.h"

namespace quorla::ui {
namespace {

using Day = app_logic::TaskScheduleDay;

// A calendar whose current date is fixed, recording the days it hands on.
struct CalendarFixture {
    CalendarFixture() {
        calendar.currentDate = [] { return Day{2026, 12, 19}; };
        calendar.onSelect = [this](const Day& day) { picked.push_back(day); };
    }

    void pick(const Day& day) {
        calendar.pick(static_cast<int>(day.year), static_cast<int>(day.month),
                      static_cast<int>(day.day));
    }

    TaskScheduleCalendarModel calendar;
    std::vector<Day> picked;
};

TEST(TaskScheduleCalendarModelTest, WithoutTodayEveryDayOfTheRangeIsPickedThrough) {
    CalendarFixture fixture;
    fixture.calendar.setDays(std::nullopt, std::nullopt, std::nullopt);
    fixture.calendar.appear();

    for (const Day& day : {Day{100, 1, 1}, Day{2025, 3, 15}, Day{9999, 12, 31}}) {
        fixture.pick(day);
    }

    EXPECT_EQ(fixture.picked, (std::vector<Day>{{100, 1, 1}, {2025, 3, 15}, {9999, 12, 31}}));
    EXPECT_EQ(fixture.calendar.rangeStart(), (Day{100, 1, 1}));
    EXPECT_EQ(TaskScheduleCalendarModel::rangeEnd(), (Day{9999, 12, 31}));
    EXPECT_EQ(fixture.calendar.markedDate(), (Day{2026, 12, 19}));
}

TEST(TaskScheduleCalendarModelTest, AmongPastDaysOnlyTheOpenedOneIsPicked) {
    CalendarFixture fixture;
    fixture.calendar.setDays(Day{2025, 3, 10}, Day{2025, 3, 10}, Day{2025, 3, 20});
    fixture.calendar.appear();

    for (const Day& day : {Day{2025, 3, 15}, Day{2025, 3, 9}, Day{2025, 3, 10}, Day{2025, 3, 21},
                           Day{2025, 3, 20}}) {
        fixture.pick(day);
    }

    EXPECT_EQ(fixture.calendar.rangeStart(), (Day{2025, 3, 10}));
    EXPECT_EQ(fixture.picked, (std::vector<Day>{{2025, 3, 10}, {2025, 3, 21}, {2025, 3, 20}}));
    EXPECT_TRUE(fixture.calendar.isOffered(2025, 3, 15));
    EXPECT_FALSE(fixture.calendar.isSelectable(2025, 3, 15));
    EXPECT_FALSE(fixture.calendar.isOffered(2025, 3, 9));
}

TEST(TaskScheduleCalendarModelTest, TheOpenedDayIsCapturedOnceAndSurvivesAClearedDue) {
    CalendarFixture fixture;
    fixture.calendar.setDays(Day{2025, 3, 10}, Day{2025, 3, 10}, Day{2025, 3, 20});
    fixture.calendar.appear();

    fixture.calendar.setDays(std::nullopt, Day{2025, 3, 10}, Day{2025, 3, 20});
    fixture.pick({2025, 3, 10});

    EXPECT_EQ(fixture.calendar.opened(), (Day{2025, 3, 10}));
    EXPECT_EQ(fixture.calendar.markedDate(), (Day{2025, 3, 10}));
    EXPECT_EQ(fixture.calendar.shownYear(), 2025);
    EXPECT_EQ(fixture.calendar.shownMonth(), 3);
    EXPECT_EQ(fixture.picked, (std::vector<Day>{{2025, 3, 10}}));
}

TEST(TaskScheduleCalendarModelTest, WithTodayAndNothingOpenedTheRangeStartsToday) {
    CalendarFixture fixture;
    fixture.calendar.setDays(std::nullopt, std::nullopt, Day{2025, 3, 20});
    fixture.calendar.appear();

    fixture.pick({2025, 3, 19});

    EXPECT_EQ(fixture.calendar.rangeStart(), (Day{2025, 3, 20}));
    EXPECT_EQ(fixture.calendar.markedDate(), (Day{2025, 3, 20}));
    EXPECT_TRUE(fixture.picked.empty());
}

TEST(TaskScheduleCalendarModelTest, MonthNavigationFollowsTheMarkedDayAndStaysInTheRange) {
    CalendarFixture fixture;
    fixture.calendar.setDays(Day{2025, 1, 10}, Day{2025, 1, 10}, Day{2025, 1, 5});
    fixture.calendar.appear();

    fixture.calendar.showPreviousMonth();
    EXPECT_FALSE(fixture.calendar.canShowPreviousMonth());
    EXPECT_EQ(fixture.calendar.shownMonth(), 1);

    fixture.calendar.showNextMonth();
    fixture.calendar.showNextMonth();
    EXPECT_EQ(fixture.calendar.shownMonth(), 3);

    fixture.calendar.setDays(Day{2026, 12, 1}, Day{2026, 12, 1}, Day{2025, 1, 5});
    fixture.calendar.showNextMonth();
    EXPECT_EQ(fixture.calendar.shownYear(), 2027);
    EXPECT_EQ(fixture.calendar.shownMonth(), 1);

    fixture.calendar.setDays(Day{9999, 12, 31}, Day{9999, 12, 31}, Day{2025, 1, 5});
    EXPECT_FALSE(fixture.calendar.canShowNextMonth());
}

TEST(TaskScheduleCalendarModelTest, WritesNamesAndNumeralsInTheAppLocale) {
    TaskScheduleCalendarModel calendar;
    calendar.setDays(Day{2025, 3, 10}, std::nullopt, std::nullopt);

    calendar.setLocaleName(QStringLiteral("en"));
    EXPECT_EQ(calendar.shownMonthTitle(), QStringLiteral("March 2025"));
    EXPECT_EQ(calendar.weekdayText(1), QStringLiteral("Mon"));

    calendar.setLocaleName(QStringLiteral("ar"));
    EXPECT_EQ(calendar.dayText(12), QStringLiteral("\u0661\u0662"));
}

}  // namespace
}  // namespace quorla::ui
