/*
 * Checks the date and time rows of the schedule editor: what they show for given fields, what they
 * write and when they notify. Fields, today and the time history are set from outside; a chosen
 * time comes back as a whole set of fields through fieldsWritten, while a picked day goes to
 * onSelectDay. The rows own a calendar model that takes its days from the same fields. The fixture
 * records both outputs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QSignalSpy>
#include <QVariantMap>

#include "UI/Editors/TaskScheduleDateTimeRowsModel.h"

namespace quorla::ui {
namespace {

using Fields = app_logic::TaskScheduleFormFields;

// A due that is set and has no reminders. The braces fill the fields by position, and the date,
// time and zone are all strings, so swapping two would still compile.
Fields dueFields(std::string date, std::string time, std::string zone = "Asia/Tokyo") {
    return {std::move(date), true, {}, std::move(time), std::move(zone)};
}

// Rows under the schedule editor's identifiers, their written fields and picked days recorded.
struct RowsFixture {
    // Fields and history are set before the recorders are attached, so the lists begin with what
    // the test itself does. The default history is in index order for chooseRecentTime().
    explicit RowsFixture(const Fields& fields,
                         std::vector<std::string> history = {"09:00", "12:30", "21:00"})
        : rows(QStringLiteral("app-shell-task-detail-due-date"),
               QStringLiteral("app-shell-task-detail-due-time")) {
        rows.setFields(fields);
        rows.setTimeHistory(std::move(history));
        QObject::connect(&rows, &TaskScheduleDateTimeRowsModel::fieldsWritten,
                         [this](const Fields& written) { writes.push_back(written); });
        rows.onSelectDay = [this](const app_logic::TaskScheduleDay& day) { days.push_back(day); };
    }

    // Gathers each selected chip, not just the first, so a second one wrongly selected would show
    // in the comparison.
    [[nodiscard]] std::vector<QString> selectedChips() const {
        std::vector<QString> selected;
        for (const QVariant& chip : rows.historyChips()) {
            if (chip.toMap().value(QStringLiteral("selected")).toBool()) {
                selected.push_back(chip.toMap().value(QStringLiteral("time")).toString());
            }
        }
        return selected;
    }

    TaskScheduleDateTimeRowsModel rows;
    std::vector<Fields> writes;
    std::vector<app_logic::TaskScheduleDay> days;
};

TEST(TaskScheduleDateTimeRowsModelTest, ShowsTheRowsAndErrorsTheFieldsCallFor) {
    struct Row {
        std::string name;
        Fields fields;
        bool timeRow;
        bool picker;
        bool dateError;
        bool timeError;
    };
    // The first case has a malformed time but no due, so no error appears. A bad date hides the
    // time's error, as 2024-02-30 with "9:00" reports the date alone. The picker needs a
    // well-formed time, not a valid moment: 02:30 on 2025-03-09 is skipped in New York as clocks
    // go from 2:00 to 3:00, so the picker stays beside the error. Year 99 is well formed but lies
    // before year 100, where the calendar's range begins.
    const std::vector<Row> rows = {
        {"no due: the date row only",
         {"2025-03-10", false, {}, "9:00", "Asia/Tokyo"},
         false,
         false,
         false,
         false},
        {"a valid due", dueFields("2025-03-10", "09:00"), true, true, false, false},
        {"a one-digit hour", dueFields("2025-03-10", "9:00"), true, false, false, true},
        {"an impossible day before a bad time", dueFields("2024-02-30", "9:00"), true, false, true,
         false},
        {"a year below 100", dueFields("0099-01-01", "09:00"), true, true, true, false},
        {"a time in a daylight-saving gap", dueFields("2025-03-09", "02:30", "America/New_York"),
         true, true, false, true},
        {"a zone that is none: no error here", dueFields("2025-03-10", "09:00", "Nowhere/City"),
         true, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);

        RowsFixture fixture(row.fields);

        EXPECT_EQ(fixture.rows.timeRowShown(), row.timeRow);
        EXPECT_EQ(fixture.rows.timePickerShown(), row.picker);
        EXPECT_EQ(fixture.rows.dateErrorShown(), row.dateError);
        EXPECT_EQ(fixture.rows.timeErrorShown(), row.timeError);
        // The time is shown as it was given, even when it is malformed, so the text can be
        // corrected.
        EXPECT_EQ(fixture.rows.time(), QString::fromStdString(row.fields.time));
    }
}

TEST(TaskScheduleDateTimeRowsModelTest, ARecentTimeReplacesABrokenTimeAndItsError) {
    RowsFixture fixture(dueFields("2025-03-10", "9:00"));

    // Index 0 is "09:00". The rows take the new time themselves as well as emitting it, since the
    // checks below read them without setting the fields again.
    fixture.rows.chooseRecentTime(0);

    ASSERT_EQ(fixture.writes.size(), 1U);
    EXPECT_EQ(fixture.writes[0], dueFields("2025-03-10", "09:00"));
    EXPECT_TRUE(fixture.rows.timePickerShown());
    EXPECT_FALSE(fixture.rows.timeErrorShown());
    EXPECT_EQ(fixture.selectedChips(), std::vector<QString>{QStringLiteral("09:00")});
}

TEST(TaskScheduleDateTimeRowsModelTest, OnlyTheChipEqualToTheTimeIsSelected) {
    RowsFixture fixture(dueFields("2025-03-10", "12:30"));
    EXPECT_EQ(fixture.selectedChips(), std::vector<QString>{QStringLiteral("12:30")});

    // This time is not in the history, so no chip may stay selected.
    fixture.rows.writeTime(QStringLiteral("18:45"));

    EXPECT_TRUE(fixture.selectedChips().empty());
    ASSERT_EQ(fixture.writes.size(), 1U);
    EXPECT_EQ(fixture.writes[0].time, "18:45");
}

TEST(TaskScheduleDateTimeRowsModelTest, ChipsKeepTheTimeInTheirIdentifierAndWordItInTheLocale) {
    RowsFixture fixture(dueFields("2025-03-10", "09:00"), {"21:00"});

    // One chip is read under two locales: the label changes with the language, but the identifier
    // keeps the 24-hour time. The English label has a narrow no-break space (U+202F) before PM,
    // not an ordinary one.
    fixture.rows.setLocale(l10n::AppLocale::en);
    const QVariantMap en = fixture.rows.historyChips().at(0).toMap();
    fixture.rows.setLocale(l10n::AppLocale::ja);
    const QVariantMap ja = fixture.rows.historyChips().at(0).toMap();

    EXPECT_EQ(en.value(QStringLiteral("identifier")).toString(),
              QStringLiteral("app-shell-task-detail-due-time-history-21:00"));
    EXPECT_EQ(en.value(QStringLiteral("label")).toString(), QStringLiteral("9:00\u202FPM"));
    EXPECT_EQ(ja.value(QStringLiteral("label")).toString(), QStringLiteral("21:00"));
}

TEST(TaskScheduleDateTimeRowsModelTest, TheCalendarShowsTheFieldsDayAndHandsPickedDaysOn) {
    RowsFixture fixture(dueFields("2025-03-10", "09:00"));
    fixture.rows.setToday(app_logic::TaskScheduleDay{2025, 3, 20});
    // Captures the 10th as the opened day. The 15th is then past and refused, while the 21st,
    // after today, is handed on.
    fixture.rows.calendar()->appear();

    fixture.rows.calendar()->pick(2025, 3, 15);
    fixture.rows.calendar()->pick(2025, 3, 21);
    // With the due switched off the calendar has no selected day but still marks the date in the
    // fields.
    fixture.rows.setFields({"2025-03-10", false, {}, "09:00", "Asia/Tokyo"});

    EXPECT_EQ(fixture.days, (std::vector<app_logic::TaskScheduleDay>{{2025, 3, 21}}));
    EXPECT_EQ(fixture.rows.calendar()->selected(), std::nullopt);
    EXPECT_EQ(fixture.rows.calendar()->markedDate(), (app_logic::TaskScheduleDay{2025, 3, 10}));
    // Picking a day does not write fields here; whoever set onSelectDay decides what becomes of
    // it.
    EXPECT_TRUE(fixture.writes.empty());
}

TEST(TaskScheduleDateTimeRowsModelTest, NotifiesOnlyRealChanges) {
    RowsFixture fixture(dueFields("2025-03-10", "09:00"));
    // Set before the spy is attached, so this first change is not counted.
    fixture.rows.setToday(app_logic::TaskScheduleDay{2025, 3, 1});
    QSignalSpy changes(&fixture.rows, &TaskScheduleDateTimeRowsModel::rowsChanged);

    // Each of these four calls repeats a value the rows already hold, so none may notify or write.
    fixture.rows.setFields(dueFields("2025-03-10", "09:00"));
    fixture.rows.setToday(app_logic::TaskScheduleDay{2025, 3, 1});
    fixture.rows.setTimeHistory({"09:00", "12:30", "21:00"});
    fixture.rows.writeTime(QStringLiteral("09:00"));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(fixture.writes.empty());

    // A day that does differ notifies once, which shows that the spy was listening during the
    // calls above.
    fixture.rows.setToday(app_logic::TaskScheduleDay{2025, 3, 2});
    EXPECT_EQ(changes.count(), 1);
}

}  // namespace
}  // namespace quorla::ui
