/*
 * Checks the schedule editor as a whole: its draft, the rows and reminder row built on it, and the
 * write made on confirm(). Changes from the rows, the calendar and the reminder row meet in one
 * draft, which fields() returns. The reminder row exists only while a due is set, and today is
 * worked out again from the draft, so its time zone matters. Nothing is written until confirm().
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "UI/Editors/TaskScheduleEditorModel.h"

namespace quorla::ui {
namespace {

using app_logic::TaskScheduleDay;
using Fields = app_logic::TaskScheduleFormFields;

// The reminders are deliberately out of ascending order, so the expected writes also show that
// their order is kept.
const Fields kTokyoDue{"2025-03-10", true, {1800, 600}, "09:00", "Asia/Tokyo"};
// No due is set, yet the date, reminder, time and zone are filled in, to show which of them
// survive when a day is picked.
const Fields kNoDue{"2025-03-10", false, {600}, "09:00", "Asia/Tokyo"};

// An editor opened on `committed` with the device in Europe/Berlin; its writes and the fields its
// today function was asked about are recorded.
struct EditorFixture {
    explicit EditorFixture(const Fields& committed)
        : editor(
              committed,
              [this](const Fields& fields) -> std::optional<TaskScheduleDay> {
                  todayAskedFor.push_back(fields);
                  // Answers the 6th for Tokyo and the 5th for other zones, so the calendar's today
                  // reveals which zone the draft holds.
                  return TaskScheduleDay{2025, 3, fields.timeZone == "Asia/Tokyo" ? 6 : 5};
              },
              {"09:00", "18:00"}, "Europe/Berlin", 3) {
        // Listens only after the editor is made, whereas the today function above can already be
        // called while it is being made.
        QObject::connect(&editor, &TaskScheduleEditorModel::committedFieldsWritten,
                         [this](const Fields& fields) { writes.push_back(fields); });
    }

    // Filled while the editor is made, so made before it.
    std::vector<Fields> writes;
    std::vector<Fields> todayAskedFor;
    TaskScheduleEditorModel editor;
};

TEST(TaskScheduleEditorModelTest, EditsStayInTheDraftUntilDoneWritesThemOnce) {
    EditorFixture fixture(kTokyoDue);

    // Index 1 is "18:00". The toggled reminder goes to the end of the list, giving {1800, 600,
    // 3600}.
    fixture.editor.rows()->chooseRecentTime(1);
    fixture.editor.reminderRow()->toggle(3600);
    fixture.editor.selectDay({2025, 3, 12});
    ASSERT_TRUE(fixture.writes.empty());

    fixture.editor.confirm();

    EXPECT_EQ(
        fixture.writes,
        (std::vector<Fields>{{"2025-03-12", true, {1800, 600, 3600}, "18:00", "Asia/Tokyo"}}));
}

TEST(TaskScheduleEditorModelTest, ClearingTheDueKeepsEverythingElseForDone) {
    EditorFixture fixture(kTokyoDue);

    fixture.editor.clearDue();
    fixture.editor.confirm();

    // Only the flag differs from the start: the date, time, zone and reminders are written as they
    // were.
    Fields cleared = kTokyoDue;
    cleared.enabled = false;
    EXPECT_EQ(fixture.writes, std::vector<Fields>{cleared});
    EXPECT_FALSE(fixture.editor.rows()->timeRowShown());
    // The row is null without a due, so it has to be asked for again after each change and not
    // held.
    EXPECT_EQ(fixture.editor.reminderRow(), nullptr);
}

TEST(TaskScheduleEditorModelTest, ADayPickedAfterClearingKeepsTheDuesZone) {
    EditorFixture fixture(kTokyoDue);

    fixture.editor.clearDue();
    // Goes through the calendar, not selectDay(), which shows that the rows hand picked days to
    // the editor. The 20th is after today, so the calendar lets it through.
    fixture.editor.rows()->calendar()->pick(2025, 3, 20);

    EXPECT_EQ(fixture.editor.fields(),
              (Fields{"2025-03-20", true, {1800, 600}, "09:00", "Asia/Tokyo"}));
}

TEST(TaskScheduleEditorModelTest, WithoutADueAPickedDayBringsTheTimeAndRemindersInTheDeviceZone) {
    // The stored zone is Tokyo, but with no due set it does not count as established, so the
    // picked day takes the device's Europe/Berlin.
    EditorFixture fixture(kNoDue);
    EXPECT_FALSE(fixture.editor.dueSet());
    EXPECT_FALSE(fixture.editor.rows()->timeRowShown());
    EXPECT_EQ(fixture.editor.reminderRow(), nullptr);
    EXPECT_EQ(fixture.editor.calendarSelection().establishedTimeZone(), std::nullopt);

    fixture.editor.rows()->calendar()->pick(2025, 3, 20);

    EXPECT_EQ(fixture.editor.fields(),
              (Fields{"2025-03-20", true, {600}, "09:00", "Europe/Berlin"}));
    EXPECT_TRUE(fixture.editor.dueSet());
    EXPECT_TRUE(fixture.editor.rows()->timeRowShown());
    ASSERT_NE(fixture.editor.reminderRow(), nullptr);
    EXPECT_EQ(fixture.editor.reminderRow()->offsets(), (std::vector<std::int64_t>{600}));
}

TEST(TaskScheduleEditorModelTest, TodayFollowsTheDraft) {
    EditorFixture fixture(kNoDue);
    // The draft still holds Tokyo, which gives the 6th. Picking a day moves it to Berlin, and
    // today must become the 5th.
    EXPECT_EQ(fixture.editor.rows()->calendar()->today(), (TaskScheduleDay{2025, 3, 6}));

    fixture.editor.selectDay({2025, 3, 20});

    EXPECT_EQ(fixture.todayAskedFor.back(), fixture.editor.fields());
    EXPECT_EQ(fixture.editor.rows()->calendar()->today(), (TaskScheduleDay{2025, 3, 5}));
}

TEST(TaskScheduleEditorModelTest, TheReminderRowStartsFreshEachTimeTheDueIsSet) {
    EditorFixture fixture(kTokyoDue);
    // Leaves the custom entry open with an amount typed, so there is something that could carry
    // over.
    fixture.editor.reminderRow()->toggleOther();
    fixture.editor.reminderRow()->setAmount(QStringLiteral("5"));

    fixture.editor.clearDue();
    fixture.editor.selectDay({2025, 3, 20});

    // Setting the due again must give a row with the custom entry closed and its amount empty.
    ASSERT_NE(fixture.editor.reminderRow(), nullptr);
    EXPECT_FALSE(fixture.editor.reminderRow()->customPresented());
    EXPECT_EQ(fixture.editor.reminderRow()->customAmount(), QString());
}

}  // namespace
}  // namespace quorla::ui
