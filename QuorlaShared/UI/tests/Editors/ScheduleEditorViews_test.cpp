/*
 * Shows the QML views of the schedule editor in a test window over real models, drives them with
 * clicks and keys, and checks both what is shown and what the models hold afterwards. The fixtures
 * for the date and time rows and for the reminder row play the host: a write signalled by the
 * model is set on it again, so an edit sticks. The fixture for the whole editor records committed
 * writes instead, which lets a test tell a change of the draft from a commit. Controls are found
 * by identifiers built from shared prefixes, so a renamed identifier in the QML breaks these
 * tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtTest/QTest>

#include "UI/Editors/TaskScheduleDateTimeRowsModel.h"
#include "UI/Editors/TaskScheduleEditorModel.h"
#include "UI/Editors/TaskScheduleReminderRowModel.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UIKitText/testing/QmlTestWindow.h"

namespace quorla::ui {
namespace {

using Fields = app_logic::TaskScheduleFormFields;
using testing::shownCount;
using uikit_text::testing::QmlTestWindow;

const QString kDateIdentifier = QStringLiteral("app-shell-task-detail-due-date");
const QString kTimeIdentifier = QStringLiteral("app-shell-task-detail-due-time");

// Rows over fields their owner keeps: every write is taken back, as the editor's draft does.
struct RowsViewFixture {
    // The model has its fields, today and recent times before the view is built over it. Today is
    // fixed, so results do not depend on the day the tests run.
    explicit RowsViewFixture(const Fields& fields) : rows(kDateIdentifier, kTimeIdentifier) {
        rows.setFields(fields);
        rows.setToday(app_logic::TaskScheduleDay{2025, 3, 1});
        rows.setTimeHistory({"09:00", "18:00"});
        // Stands in for the owner of the fields: without this loop a click would signal a write,
        // but the rows would not be given the new fields to show.
        QObject::connect(&rows, &TaskScheduleDateTimeRowsModel::fieldsWritten,
                         [this](const Fields& written) { rows.setFields(written); });
        // Room for the rows as they grow once laid out, so the snapshots show them whole.
        scope.showView(QStringLiteral("TaskScheduleDateTimeRows"),
                       QVariantMap{{QStringLiteral("model"), QVariant::fromValue(&rows)}}, 380,
                       640);
        window = &scope.window();
    }

    [[nodiscard]] int shown(const QString& identifier) const {
        return shownCount(*window, identifier);
    }

    void click(const QString& identifier) const { testing::clickIdentified(*window, identifier); }

    // Declared before the scope, so the model is built first and destroyed last; the view holds a
    // pointer to it for as long as the scope lives.
    TaskScheduleDateTimeRowsModel rows;
    testing::DisplayScopeWindow scope;
    // Points into the scope, which owns the window; set once the view is shown.
    QmlTestWindow* window = nullptr;
};

TEST(TaskScheduleDateTimeRowsViewTest, WithoutADueOnlyTheDateRowShows) {
    // The fields are, in order, the date, whether a due is set, the reminder offsets, the time and
    // the time zone. Here a date and a valid time are stored, yet with the flag false the time row
    // stays away, and its recent times and error with it.
    RowsViewFixture fixture({"2025-03-10", false, {}, "09:00", "Asia/Tokyo"});

    EXPECT_EQ(fixture.shown(kDateIdentifier), 1);
    EXPECT_EQ(fixture.shown(kTimeIdentifier), 0);
    EXPECT_EQ(fixture.shown(kTimeIdentifier + QStringLiteral("-history")), 0);
    EXPECT_EQ(fixture.shown(kTimeIdentifier + QStringLiteral("-error")), 0);
}

TEST(TaskScheduleDateTimeRowsViewTest, ARecentTimeTurnsABrokenTimeIntoThePicker) {
    // The time needs two digits for the hour, so "9:00" is broken: the hour part of the picker is
    // missing and the raw text stands in its place, beside the error.
    RowsViewFixture fixture({"2025-03-10", true, {}, "9:00", "Asia/Tokyo"});
    EXPECT_EQ(fixture.shown(kTimeIdentifier + QStringLiteral("-hour")), 0);
    EXPECT_EQ(fixture.window->findByIdentifier(kTimeIdentifier + QStringLiteral("-value"))
                  ->property("text")
                  .toString(),
              QStringLiteral("9:00"));
    EXPECT_EQ(fixture.shown(kTimeIdentifier + QStringLiteral("-error")), 1);
    fixture.scope.snapshotEachLook(QStringLiteral("broken-time"));

    // The chip writes "09:00" through the model's signal and the fixture sets it back, which is
    // what swaps the raw text for the picker. The chip then counts as selected because its time
    // equals the one in the fields.
    fixture.click(kTimeIdentifier + QStringLiteral("-history-09:00"));

    EXPECT_EQ(fixture.rows.fields().time, "09:00");
    EXPECT_EQ(fixture.shown(kTimeIdentifier), 1);
    EXPECT_EQ(fixture.shown(kTimeIdentifier + QStringLiteral("-hour")), 1);
    EXPECT_EQ(fixture.shown(kTimeIdentifier + QStringLiteral("-error")), 0);
    EXPECT_TRUE(fixture.window->findByIdentifier(kTimeIdentifier + QStringLiteral("-history-09:00"))
                    ->property("selected")
                    .toBool());
}

// The calendar's names follow the language of the scope it is shown in.
TEST(TaskScheduleDateTimeRowsViewTest, TheCalendarsHeadingsAndMonthAreInTheScopesLanguage) {
    struct Row {
        l10n::AppLocale locale;
        QString monday;
        QString month;
    };
    for (const Row& row :
         {Row{l10n::AppLocale::de, QStringLiteral("Mo"), QStringLiteral("März")},
          Row{l10n::AppLocale::ar, QStringLiteral("الاثنين"), QStringLiteral("مارس")}}) {
        SCOPED_TRACE(row.monday.toStdString());
        RowsViewFixture fixture({"2025-03-10", false, {}, "09:00", "Asia/Tokyo"});
        // The language changes after the view is up, so the headings and the month title have to
        // follow a change, not just the language they were created in.
        fixture.scope.store().setLocalePreference(DisplayLocalePreference::app(row.locale));

        QQuickItem* monday = fixture.window->findByIdentifier(kDateIdentifier + "-weekday-1");
        ASSERT_NE(monday, nullptr);
        EXPECT_EQ(monday->property("text").toString(), row.monday);
        // The stored date puts the calendar on March 2025. The title goes on after the month's
        // name, so just its start is compared.
        EXPECT_TRUE(fixture.rows.calendar()->shownMonthTitle().startsWith(row.month))
            << fixture.rows.calendar()->shownMonthTitle().toStdString();
    }
}

TEST(TaskScheduleDateTimeRowsViewTest, AnImpossibleDateShowsOnlyTheDateError) {
    // Both fields are wrong here: February 2024 ends on the 29th, and "9:00" shows an error of its
    // own when the date is good. The date's error takes precedence, so the user meets one message
    // at a time.
    RowsViewFixture fixture({"2024-02-30", true, {}, "9:00", "Asia/Tokyo"});

    EXPECT_EQ(fixture.shown(kDateIdentifier + QStringLiteral("-error")), 1);
    EXPECT_EQ(fixture.shown(kTimeIdentifier + QStringLiteral("-error")), 0);
}

// A reminder row over a host's offsets, which takes every write back.
struct ReminderViewFixture {
    // Same loop as for the date and time rows: offsets go in before the view is built, and what
    // the model signals is set on it again, so a toggled or added offset stays in the list.
    explicit ReminderViewFixture(const std::vector<std::int64_t>& offsets) {
        row.setOffsets(offsets);
        QObject::connect(
            &row, &TaskScheduleReminderRowModel::offsetsWritten,
            [this](const std::vector<std::int64_t>& written) { row.setOffsets(written); });
        scope.showView(QStringLiteral("TaskScheduleReminderRow"),
                       QVariantMap{{QStringLiteral("model"), QVariant::fromValue(&row)}}, 380, 400);
        window = &scope.window();
    }

    [[nodiscard]] int shown(const QString& identifier) const {
        return shownCount(*window, identifier);
    }

    void click(const QString& identifier) const { testing::clickIdentified(*window, identifier); }

    // Outlives the scope below, whose view points to it.
    TaskScheduleReminderRowModel row;
    testing::DisplayScopeWindow scope;
    QmlTestWindow* window = nullptr;
};

TEST(TaskScheduleReminderRowViewTest, ShowsThePresetsAndTheOtherChipAndOpensTheEntry) {
    ReminderViewFixture fixture({});
    // The presets are named by their offset in seconds, from 600 for ten minutes to 86400 for a
    // day, and are shown even when the list is empty.
    for (const char* offset : {"600", "1800", "3600", "86400"}) {
        EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-") +
                                QString::fromLatin1(offset)),
                  1);
    }
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-amount")), 0);

    // The entry for an amount is hidden until this chip is clicked; opening it raises no error on
    // the still empty list.
    fixture.click(QStringLiteral("app-shell-task-detail-reminder-other"));

    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-amount")), 1);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-unit")), 1);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-add")), 1);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-error")), 0);
}

TEST(TaskScheduleReminderRowViewTest, ATypedAmountIsJudgedOnAdd) {
    ReminderViewFixture fixture({600});
    fixture.click(QStringLiteral("app-shell-task-detail-reminder-other"));
    QQuickItem* amount =
        fixture.window->findByIdentifier(QStringLiteral("app-shell-task-detail-reminder-amount"));
    ASSERT_NE(amount, nullptr);
    // Typed keys go to the item with the active focus, so the field has to take it first.
    amount->forceActiveFocus();

    fixture.window->typeText(QStringLiteral("x"));
    fixture.click(QStringLiteral("app-shell-task-detail-reminder-add"));
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-amount-error")), 1);
    fixture.scope.snapshotEachLook(QStringLiteral("entry-error"));

    // The click on the add button may have moved the focus, so the field takes it again before the
    // next keys.
    amount->forceActiveFocus();
    // Editing the text takes the error away at once, without another press of the add button.
    fixture.window->pressKey(Qt::Key_Backspace);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-amount-error")), 0);
    fixture.window->typeText(QStringLiteral("45"));
    fixture.click(QStringLiteral("app-shell-task-detail-reminder-add"));

    // The entry starts in minutes, so 45 becomes 45 * 60 = 2700 seconds, placed after the 600
    // already there. It matches no preset and gets a chip of its own, and the entry closes after a
    // successful add.
    EXPECT_EQ(fixture.row.offsets(), (std::vector<std::int64_t>{600, 2700}));
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-2700")), 1);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-amount")), 0);
}

TEST(TaskScheduleReminderRowViewTest, ABadListShowsTheListErrorAndFullListsDimTheRest) {
    // An offset of 0 is not valid, so the list as a whole shows an error, separate from the one of
    // the amount field.
    ReminderViewFixture bad({0});
    EXPECT_EQ(bad.shown(QStringLiteral("app-shell-task-detail-reminder-error")), 1);

    // Three offsets fill the list. The preset left over and the chip that opens the entry are both
    // disabled, so neither way can add a fourth.
    ReminderViewFixture full({600, 1800, 3600});
    QQuickItem* unselected =
        full.window->findByIdentifier(QStringLiteral("app-shell-task-detail-reminder-86400"));
    ASSERT_NE(unselected, nullptr);
    EXPECT_FALSE(unselected->isEnabled());
    EXPECT_DOUBLE_EQ(unselected->opacity(), 0.52);
    EXPECT_FALSE(
        full.window->findByIdentifier(QStringLiteral("app-shell-task-detail-reminder-other"))
            ->isEnabled());
    full.scope.snapshotEachLook(QStringLiteral("full"));
}

// The schedule editor in the editor sheet, opened on `committed`; what done writes is recorded.
struct EditorViewFixture {
    // The editor gets a function for today rather than a date, and here it answers with a fixed
    // day. The zone given after the recent times is the one a newly set due takes.
    explicit EditorViewFixture(const Fields& committed)
        : editor(
              committed,
              [](const Fields&) {
                  return app_logic::TaskScheduleDay{2025, 3, 1};
              },
              {"09:00"}, "Europe/Berlin", 3) {
        // Records without writing back: edits live in the editor's draft, and an entry appears
        // here when the editor commits. An empty list therefore means that nothing was committed.
        QObject::connect(&editor, &TaskScheduleEditorModel::committedFieldsWritten,
                         [this](const Fields& fields) { writes.push_back(fields); });
        // The view reaches the model through the root property "editor", filled from the map
        // below. The sheet's frame derives the identifier of its cancel button from
        // `doneIdentifier` by adding "-cancel".
        scope.show(QStringLiteral(
                       "TaskDetailEditorSheet {\n"
                       "  width: parent.width; height: parent.height\n"
                       "  title: \"Due and reminders\"\n"
                       "  doneIdentifier: \"app-shell-task-detail-screen-schedule-done\"\n"
                       "  TaskScheduleEditorView { model: root.editor; width: 380; height: 1080 }\n"
                       "}\n"),
                   QVariantMap{{QStringLiteral("editor"), QVariant::fromValue(&editor)}}, 380,
                   1140);
        window = &scope.window();
    }

    [[nodiscard]] int shown(const QString& identifier) const {
        return shownCount(*window, identifier);
    }

    void click(const QString& identifier) const { testing::clickIdentified(*window, identifier); }

    // Built before the editor and destroyed after it, so the slot that appends here has a live
    // list for as long as the editor can signal.
    std::vector<Fields> writes;
    TaskScheduleEditorModel editor;
    testing::DisplayScopeWindow scope;
    QmlTestWindow* window = nullptr;
};

TEST(TaskScheduleEditorViewTest, WithoutADueAPickedDayBringsTheTimeRemindersAndClearButton) {
    EditorViewFixture fixture({"2025-03-10", false, {}, "09:00", "Asia/Tokyo"});
    EXPECT_EQ(fixture.shown(kDateIdentifier), 1);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-due-unset-message")), 1);
    EXPECT_EQ(fixture.shown(kTimeIdentifier), 0);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-600")), 0);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-screen-clear-due")), 0);

    // Picking a day is what sets the due; no separate switch is needed. The stored fields name
    // Asia/Tokyo, but that zone belonged to no due, so the editor's own zone replaces it.
    fixture.click(kDateIdentifier + QStringLiteral("-day-2025-3-20"));

    EXPECT_EQ(fixture.editor.fields().timeZone, "Europe/Berlin");
    EXPECT_EQ(fixture.shown(kTimeIdentifier), 1);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-600")), 1);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-screen-clear-due")), 1);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-due-unset-message")), 0);
    fixture.scope.snapshotEachLook(QStringLiteral("due-set"));
}

TEST(TaskScheduleEditorViewTest, DoneWritesTheClearedDueOnceAndCancelNothing) {
    const Fields due{"2025-03-10", true, {600}, "09:00", "Asia/Tokyo"};
    {
        // The block closes this window and its editor before the second one opens, so the two runs
        // share nothing but the starting fields.
        EditorViewFixture cancelled(due);
        cancelled.click(QStringLiteral("app-shell-task-detail-screen-clear-due"));
        cancelled.click(QStringLiteral("app-shell-task-detail-screen-schedule-done-cancel"));
        EXPECT_TRUE(cancelled.writes.empty());
    }
    EditorViewFixture fixture(due);

    fixture.click(QStringLiteral("app-shell-task-detail-screen-clear-due"));
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-due-unset-message")), 1);
    fixture.click(QStringLiteral("app-shell-task-detail-screen-schedule-done"));

    // Clearing turns off the flag alone: the date, the offset, the time and the zone are committed
    // as they were. Comparing with a list of one also proves that done wrote a single time.
    Fields cleared = due;
    cleared.enabled = false;
    EXPECT_EQ(fixture.writes, std::vector<Fields>{cleared});
}

// The month grid is one Tab stop (no day of it is another), the arrow keys move its day and Enter
// picks it; every control a screen reader meets has a name, and no two the same.
TEST(TaskScheduleEditorViewTest, TabMeetsTheGridOnceItsArrowsPickADayAndEveryNameIsDistinct) {
    EditorViewFixture fixture({"2025-03-10", true, {600}, "09:00", "Asia/Tokyo"});
    QQuickWindow& window = fixture.window->window();
    const QString grid = kDateIdentifier + QStringLiteral("-grid");

    // Names of the controls in the order Tab meets them, collected for one full round.
    std::vector<QString> stops;
    // The bound ends the loop even if the focus never comes back to the first stop.
    for (int press = 0; press < 60; ++press) {
        QTest::keyClick(&window, Qt::Key_Tab);
        QQuickItem* focused = window.activeFocusItem();
        ASSERT_NE(focused, nullptr);
        // A spin box's field has the focus for it.
        while (focused->objectName().isEmpty() && focused->parentItem() != nullptr) {
            // Climbs to the nearest ancestor with a name, so a nameless inner field counts as the
            // control that contains it.
            focused = focused->parentItem();
        }
        // Back at the first stop, so the round is complete; leaving before the push keeps that
        // stop from being listed twice.
        if (!stops.empty() && focused->objectName() == stops.front()) {
            break;
        }
        stops.push_back(focused->objectName());
    }
    EXPECT_EQ(std::count(stops.begin(), stops.end(), grid), 1);
    // Day cells have names such as "...-day-2025-3-20", so this finds any of them that Tab stopped
    // at.
    EXPECT_EQ(
        std::count_if(stops.begin(), stops.end(),
                      [](const QString& stop) { return stop.contains(QStringLiteral("-day-")); }),
        0);
    for (const QString& expected :
         {QStringLiteral("app-shell-task-detail-screen-schedule-done"), kTimeIdentifier + "-hour",
          kTimeIdentifier + "-minute", QStringLiteral("app-shell-task-detail-reminder-600"),
          QStringLiteral("app-shell-task-detail-screen-clear-due")}) {
        EXPECT_NE(std::find(stops.begin(), stops.end(), expected), stops.end())
            << expected.toStdString();
    }

    // Compares the name of the focused item itself, without climbing: the arrow keys below need
    // the focus on the grid.
    while (window.activeFocusItem()->objectName() != grid) {
        QTest::keyClick(&window, Qt::Key_Tab);
    }
    // Right goes from the 10th to the 11th and Down a week on to the 18th; Return then writes that
    // day to the draft.
    QTest::keyClick(&window, Qt::Key_Right);
    QTest::keyClick(&window, Qt::Key_Down);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(fixture.editor.fields().date, "2025-03-18");
    fixture.scope.snapshotEachLook(QStringLiteral("keyboard"));

    // Taken after the pick, so the names checked are those of the editor with March 18 chosen.
    const auto controls = testing::accessibleControls(window);
    std::set<QString> names;
    for (const auto& [item, name] : controls) {
        SCOPED_TRACE(item->objectName().toStdString());
        EXPECT_FALSE(name.trimmed().isEmpty());
        // Inserting into the set fails for a name already met, which is how a duplicate shows up.
        EXPECT_TRUE(names.insert(name).second) << "named like another: " << name.toStdString();
    }
    // Hour and minute carry the name of their row, and the month buttons name the month they lead
    // to, the neighbours of March; bare words would collide or say too little when read aloud.
    for (const QString& name :
         {QStringLiteral("Due time, hour"), QStringLiteral("Due time, minute"),
          QStringLiteral("February 2025"), QStringLiteral("April 2025"),
          QStringLiteral("Tuesday, March 18, 2025")}) {
        EXPECT_TRUE(names.contains(name)) << name.toStdString();
    }
}

}  // namespace
}  // namespace quorla::ui
