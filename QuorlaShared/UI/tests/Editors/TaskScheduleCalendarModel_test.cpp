/*
 * Checks which days the schedule calendar offers, lets through and marks, and how it moves between
 * months and words its dates. setDays() supplies the selected day, a day to mark when none is
 * selected, and today; appear() then captures the opened day, which stays pickable even when it is
 * past. A picked day reaches onSelect only if it is selectable, and the fixture records those that
 * do. The keyboard's cursor goes through the same rules.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "UI/Editors/TaskScheduleCalendarModel.h"

namespace quorla::ui {
namespace {

using Day = app_logic::TaskScheduleDay;

// A calendar whose current date is fixed, recording the days it hands on.
struct CalendarFixture {
    // The current date comes from a function, so a fixed day replaces the clock. It lies far from
    // the 2025 days used below, which makes it plain when the calendar has fallen back on it.
    CalendarFixture() {
        calendar.currentDate = [] { return Day{2026, 12, 19}; };
        calendar.onSelect = [this](const Day& day) { picked.push_back(day); };
    }

    // Passes the day on as the three plain integers the model's pick() takes; whether it is
    // accepted shows in picked.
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

    // Both ends of the range and a day between them. With no today there are no past days to
    // refuse, so all three come through.
    for (const Day& day : {Day{100, 1, 1}, Day{2025, 3, 15}, Day{9999, 12, 31}}) {
        fixture.pick(day);
    }

    EXPECT_EQ(fixture.picked, (std::vector<Day>{{100, 1, 1}, {2025, 3, 15}, {9999, 12, 31}}));
    EXPECT_EQ(fixture.calendar.rangeStart(), (Day{100, 1, 1}));
    EXPECT_EQ(TaskScheduleCalendarModel::rangeEnd(), (Day{9999, 12, 31}));
    // Nothing is selected and there is no today, so the mark falls back on the fixture's current
    // date.
    EXPECT_EQ(fixture.calendar.markedDate(), (Day{2026, 12, 19}));
}

TEST(TaskScheduleCalendarModelTest, AmongPastDaysOnlyTheOpenedOneIsPicked) {
    CalendarFixture fixture;
    fixture.calendar.setDays(Day{2025, 3, 10}, Day{2025, 3, 10}, Day{2025, 3, 20});
    fixture.calendar.appear();

    // The range starts on the opened 10th and today is the 20th. The 15th is past and not the
    // opened day, the 9th lies before the range, and the 10th, 21st and 20th are accepted.
    for (const Day& day : {Day{2025, 3, 15}, Day{2025, 3, 9}, Day{2025, 3, 10}, Day{2025, 3, 21},
                           Day{2025, 3, 20}}) {
        fixture.pick(day);
    }

    EXPECT_EQ(fixture.calendar.rangeStart(), (Day{2025, 3, 10}));
    EXPECT_EQ(fixture.picked, (std::vector<Day>{{2025, 3, 10}, {2025, 3, 21}, {2025, 3, 20}}));
    // Offered and selectable differ: the 15th lies within the range but cannot be picked.
    EXPECT_TRUE(fixture.calendar.isOffered(2025, 3, 15));
    EXPECT_FALSE(fixture.calendar.isSelectable(2025, 3, 15));
    EXPECT_FALSE(fixture.calendar.isOffered(2025, 3, 9));
}

TEST(TaskScheduleCalendarModelTest, TheOpenedDayIsCapturedOnceAndSurvivesAClearedDue) {
    CalendarFixture fixture;
    fixture.calendar.setDays(Day{2025, 3, 10}, Day{2025, 3, 10}, Day{2025, 3, 20});
    fixture.calendar.appear();

    // The selection is cleared after appear(), so the opened day must come from what was captured
    // then. Otherwise the 10th would be a past day like the others and the pick would be refused.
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

    // With no opened day to reach back to, the range begins today, and today is marked in
    // preference to the fixture's current date.
    EXPECT_EQ(fixture.calendar.rangeStart(), (Day{2025, 3, 20}));
    EXPECT_EQ(fixture.calendar.markedDate(), (Day{2025, 3, 20}));
    EXPECT_TRUE(fixture.picked.empty());
}

TEST(TaskScheduleCalendarModelTest, MonthNavigationFollowsTheMarkedDayAndStaysInTheRange) {
    CalendarFixture fixture;
    // Today is 5 January and the opened day is later, so January is the first month of the range
    // and stepping back does nothing.
    fixture.calendar.setDays(Day{2025, 1, 10}, Day{2025, 1, 10}, Day{2025, 1, 5});
    fixture.calendar.appear();

    fixture.calendar.showPreviousMonth();
    EXPECT_FALSE(fixture.calendar.canShowPreviousMonth());
    EXPECT_EQ(fixture.calendar.shownMonth(), 1);

    fixture.calendar.showNextMonth();
    fixture.calendar.showNextMonth();
    EXPECT_EQ(fixture.calendar.shownMonth(), 3);

    // A new marked day brings its own month into view, replacing March 2025. One step on from
    // December 2026 crosses into the next year.
    fixture.calendar.setDays(Day{2026, 12, 1}, Day{2026, 12, 1}, Day{2025, 1, 5});
    fixture.calendar.showNextMonth();
    EXPECT_EQ(fixture.calendar.shownYear(), 2027);
    EXPECT_EQ(fixture.calendar.shownMonth(), 1);

    fixture.calendar.setDays(Day{9999, 12, 31}, Day{9999, 12, 31}, Day{2025, 1, 5});
    EXPECT_FALSE(fixture.calendar.canShowNextMonth());
}

TEST(TaskScheduleCalendarModelTest, WritesNamesAndNumeralsInTheAppLocale) {
    // Works without the fixture's functions and without appear(): the shown month comes from
    // setDays() alone.
    TaskScheduleCalendarModel calendar;
    calendar.setDays(Day{2025, 3, 10}, std::nullopt, std::nullopt);

    calendar.setLocaleName(QStringLiteral("en"));
    EXPECT_EQ(calendar.shownMonthTitle(), QStringLiteral("March 2025"));
    EXPECT_EQ(calendar.weekdayText(1), QStringLiteral("Mon"));

    calendar.setLocaleName(QStringLiteral("ar"));
    // These are the Arabic-Indic digits one and two, so 12 is written in the locale's own
    // numerals.
    EXPECT_EQ(calendar.dayText(12), QStringLiteral("\u0661\u0662"));
}

// The keyboard's day starts on the marked day, moves a day or a week at a time, stops at the ends
// of the offered range, brings its month into view and is picked as a click would pick it.
TEST(TaskScheduleCalendarModelTest, TheKeyboardsDayMovesWithinTheRangeAndIsPicked) {
    CalendarFixture fixture;
    fixture.calendar.setDays(Day{2025, 3, 10}, std::nullopt, Day{2025, 3, 20});
    fixture.calendar.appear();
    EXPECT_EQ(fixture.calendar.cursor(), (Day{2025, 3, 10}));

    fixture.calendar.moveCursor(-1);
    EXPECT_EQ(fixture.calendar.cursor(), (Day{2025, 3, 10})) << "the range starts there";
    // The cursor may rest on a past day inside the range, here the 17th, though picking it there
    // hands nothing on.
    fixture.calendar.moveCursor(7);
    EXPECT_EQ(fixture.calendar.cursor(), (Day{2025, 3, 17}));
    fixture.calendar.pickCursor();
    EXPECT_TRUE(fixture.picked.empty()) << "past, and not the opened day";
    // 17 March plus 21 days is 7 April, which is after today and so can be picked. The shown month
    // follows the cursor.
    fixture.calendar.moveCursor(21);
    EXPECT_EQ(fixture.calendar.cursor(), (Day{2025, 4, 7}));
    EXPECT_EQ(fixture.calendar.shownMonth(), 4);
    fixture.calendar.pickCursor();
    EXPECT_EQ(fixture.picked, (std::vector<Day>{{2025, 4, 7}}));

    fixture.calendar.setDays(Day{9999, 12, 30}, std::nullopt, std::nullopt);
    EXPECT_EQ(fixture.calendar.cursor(), (Day{9999, 12, 30})) << "it follows the marked day";
    // Seven days on would pass the end of the range, so the cursor stops on its last day.
    fixture.calendar.moveCursor(7);
    EXPECT_EQ(fixture.calendar.cursor(), (Day{9999, 12, 31}));
}

// Screen readers hear each day as a whole date and each month button by the month it shows.
TEST(TaskScheduleCalendarModelTest, NamesDaysAsWholeDatesAndMonthButtonsByTheirMonths) {
    CalendarFixture fixture;
    // January is shown so that the previous month falls in another year and its title has to carry
    // 2024.
    fixture.calendar.setDays(Day{2025, 1, 10}, std::nullopt, std::nullopt);
    fixture.calendar.setLocaleName(QStringLiteral("de"));

    EXPECT_EQ(fixture.calendar.dayName(2025, 3, 10), QStringLiteral("Montag, 10. März 2025"));
    EXPECT_EQ(fixture.calendar.previousMonthTitle(), QStringLiteral("Dezember 2024"));
    EXPECT_EQ(fixture.calendar.nextMonthTitle(), QStringLiteral("Februar 2025"));
    EXPECT_EQ(fixture.calendar.cursorName(), QStringLiteral("Freitag, 10. Januar 2025"));
    EXPECT_EQ(fixture.calendar.weekdayText(1), QStringLiteral("Mo"));
    fixture.calendar.setLocaleName(QStringLiteral("ar"));
    // The same call that gave two letters in German gives the whole word in Arabic.
    EXPECT_EQ(fixture.calendar.weekdayText(4), QStringLiteral("الخميس"));
    // Looks for the month's name alone, which leaves the order, digits and punctuation of the
    // Arabic date open.
    EXPECT_TRUE(fixture.calendar.dayName(2025, 3, 10).contains(QStringLiteral("مارس")));
}

}  // namespace
}  // namespace quorla::ui
