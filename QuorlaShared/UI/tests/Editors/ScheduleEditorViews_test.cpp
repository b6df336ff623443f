#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "UI/Editors/TaskScheduleDateTimeRowsModel.h"
#include "UI/Editors/TaskScheduleEditorModel.h"
#include "UI/Editors/TaskScheduleReminderRowModel.h"
#include "UI/testing/Editors/ViewProbe.h"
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
    explicit RowsViewFixture(const Fields& fields) : rows(kDateIdentifier, kTimeIdentifier) {
        rows.setFields(fields);
        rows.setToday(app_logic::TaskScheduleDay{2025, 3, 1});
        rows.setTimeHistory({"09:00", "18:00"});
        QObject::connect(&rows, &TaskScheduleDateTimeRowsModel::fieldsWritten,
                         [this](const Fields& written) { rows.setFields(written); });
        window = std::make_unique<QmlTestWindow>(
            QStringLiteral("Quorla.UI"), QStringLiteral("TaskScheduleDateTimeRows"),
            QVariantMap{{QStringLiteral("model"), QVariant::fromValue(&rows)}}, 380);
        // Room for the rows as they grow once laid out, so the snapshots show them whole.
        window->window().resize(380, 600);
    }

    [[nodiscard]] int shown(const QString& identifier) const {
        return shownCount(*window, identifier);
    }

    void click(const QString& identifier) const { testing::clickIdentified(*window, identifier); }

    TaskScheduleDateTimeRowsModel rows;
    std::unique_ptr<QmlTestWindow> window;
};

TEST(TaskScheduleDateTimeRowsViewTest, WithoutADueOnlyTheDateRowShows) {
    RowsViewFixture fixture({"2025-03-10", false, {}, "09:00", "Asia/Tokyo"});

    EXPECT_EQ(fixture.shown(kDateIdentifier), 1);
    EXPECT_EQ(fixture.shown(kTimeIdentifier), 0);
    EXPECT_EQ(fixture.shown(kTimeIdentifier + QStringLiteral("-history")), 0);
    EXPECT_EQ(fixture.shown(kTimeIdentifier + QStringLiteral("-error")), 0);
}

TEST(TaskScheduleDateTimeRowsViewTest, ARecentTimeTurnsABrokenTimeIntoThePicker) {
    RowsViewFixture fixture({"2025-03-10", true, {}, "9:00", "Asia/Tokyo"});
    EXPECT_EQ(fixture.shown(kTimeIdentifier + QStringLiteral("-hour")), 0);
    EXPECT_EQ(fixture.window->findByIdentifier(kTimeIdentifier + QStringLiteral("-value"))
                  ->property("text")
                  .toString(),
              QStringLiteral("9:00"));
    EXPECT_EQ(fixture.shown(kTimeIdentifier + QStringLiteral("-error")), 1);
    fixture.window->snapshot(QStringLiteral("broken-time"));

    fixture.click(kTimeIdentifier + QStringLiteral("-history-09:00"));

    EXPECT_EQ(fixture.rows.fields().time, "09:00");
    EXPECT_EQ(fixture.shown(kTimeIdentifier), 1);
    EXPECT_EQ(fixture.shown(kTimeIdentifier + QStringLiteral("-hour")), 1);
    EXPECT_EQ(fixture.shown(kTimeIdentifier + QStringLiteral("-error")), 0);
    EXPECT_TRUE(fixture.window->findByIdentifier(kTimeIdentifier + QStringLiteral("-history-09:00"))
                    ->property("selected")
                    .toBool());
}

TEST(TaskScheduleDateTimeRowsViewTest, AnImpossibleDateShowsOnlyTheDateError) {
    RowsViewFixture fixture({"2024-02-30", true, {}, "9:00", "Asia/Tokyo"});

    EXPECT_EQ(fixture.shown(kDateIdentifier + QStringLiteral("-error")), 1);
    EXPECT_EQ(fixture.shown(kTimeIdentifier + QStringLiteral("-error")), 0);
}

// A reminder row over a host's offsets, which takes every write back.
struct ReminderViewFixture {
    explicit ReminderViewFixture(const std::vector<std::int64_t>& offsets) {
        row.setOffsets(offsets);
        QObject::connect(
            &row, &TaskScheduleReminderRowModel::offsetsWritten,
            [this](const std::vector<std::int64_t>& written) { row.setOffsets(written); });
        window = std::make_unique<QmlTestWindow>(
            QStringLiteral("Quorla.UI"), QStringLiteral("TaskScheduleReminderRow"),
            QVariantMap{{QStringLiteral("model"), QVariant::fromValue(&row)}}, 380);
        window->window().resize(380, 400);
    }

    [[nodiscard]] int shown(const QString& identifier) const {
        return shownCount(*window, identifier);
    }

    void click(const QString& identifier) const { testing::clickIdentified(*window, identifier); }

    TaskScheduleReminderRowModel row;
    std::unique_ptr<QmlTestWindow> window;
};

TEST(TaskScheduleReminderRowViewTest, ShowsThePresetsAndTheOtherChipAndOpensTheEntry) {
    ReminderViewFixture fixture({});
    for (const char* offset : {"600", "1800", "3600", "86400"}) {
        EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-") +
                                QString::fromLatin1(offset)),
                  1);
    }
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-amount")), 0);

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
    amount->forceActiveFocus();

    fixture.window->typeText(QStringLiteral("x"));
    fixture.click(QStringLiteral("app-shell-task-detail-reminder-add"));
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-amount-error")), 1);
    fixture.window->snapshot(QStringLiteral("entry-error"));

    amount->forceActiveFocus();
    fixture.window->pressKey(Qt::Key_Backspace);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-amount-error")), 0);
    fixture.window->typeText(QStringLiteral("45"));
    fixture.click(QStringLiteral("app-shell-task-detail-reminder-add"));

    EXPECT_EQ(fixture.row.offsets(), (std::vector<std::int64_t>{600, 2700}));
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-2700")), 1);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-amount")), 0);
}

TEST(TaskScheduleReminderRowViewTest, ABadListShowsTheListErrorAndFullListsDimTheRest) {
    ReminderViewFixture bad({0});
    EXPECT_EQ(bad.shown(QStringLiteral("app-shell-task-detail-reminder-error")), 1);

    ReminderViewFixture full({600, 1800, 3600});
    QQuickItem* unselected =
        full.window->findByIdentifier(QStringLiteral("app-shell-task-detail-reminder-86400"));
    ASSERT_NE(unselected, nullptr);
    EXPECT_FALSE(unselected->isEnabled());
    EXPECT_DOUBLE_EQ(unselected->opacity(), 0.52);
    EXPECT_FALSE(
        full.window->findByIdentifier(QStringLiteral("app-shell-task-detail-reminder-other"))
            ->isEnabled());
    full.window->snapshot(QStringLiteral("full"));
}

// The schedule editor in the editor sheet, opened on `committed`; what done writes is recorded.
struct EditorViewFixture {
    explicit EditorViewFixture(const Fields& committed)
        : editor(
              committed,
              [](const Fields&) {
                  return app_logic::TaskScheduleDay{2025, 3, 1};
              },
              {"09:00"}, "Europe/Berlin", 3) {
        QObject::connect(&editor, &TaskScheduleEditorModel::committedFieldsWritten,
                         [this](const Fields& fields) { writes.push_back(fields); });
        window = std::make_unique<QmlTestWindow>(
            QmlTestWindow::Document{QStringLiteral(
                "import QtQuick\n"
                "import Quorla.UI\n"
                "TaskDetailEditorSheet {\n"
                "  id: sheet\n"
                "  required property TaskScheduleEditorModel editor\n"
                "  TaskScheduleEditorView { model: sheet.editor; width: 380; height: 900 }\n"
                "}\n")},
            QVariantMap{{QStringLiteral("editor"), QVariant::fromValue(&editor)}}, 380);
        window->window().resize(380, 1000);
    }

    [[nodiscard]] int shown(const QString& identifier) const {
        return shownCount(*window, identifier);
    }

    void click(const QString& identifier) const { testing::clickIdentified(*window, identifier); }

    std::vector<Fields> writes;
    TaskScheduleEditorModel editor;
    std::unique_ptr<QmlTestWindow> window;
};

TEST(TaskScheduleEditorViewTest, WithoutADueAPickedDayBringsTheTimeRemindersAndClearButton) {
    EditorViewFixture fixture({"2025-03-10", false, {}, "09:00", "Asia/Tokyo"});
    EXPECT_EQ(fixture.shown(kDateIdentifier), 1);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-due-unset-message")), 1);
    EXPECT_EQ(fixture.shown(kTimeIdentifier), 0);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-600")), 0);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-screen-clear-due")), 0);

    fixture.click(kDateIdentifier + QStringLiteral("-day-2025-3-20"));

    EXPECT_EQ(fixture.editor.fields().timeZone, "Europe/Berlin");
    EXPECT_EQ(fixture.shown(kTimeIdentifier), 1);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-600")), 1);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-screen-clear-due")), 1);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-due-unset-message")), 0);
    fixture.window->snapshot(QStringLiteral("due-set"));
}

TEST(TaskScheduleEditorViewTest, DoneWritesTheClearedDueOnceAndCancelNothing) {
    const Fields due{"2025-03-10", true, {600}, "09:00", "Asia/Tokyo"};
    {
        EditorViewFixture cancelled(due);
        cancelled.click(QStringLiteral("app-shell-task-detail-screen-clear-due"));
        cancelled.click(QStringLiteral("app-shell-task-detail-editor-cancel"));
        EXPECT_TRUE(cancelled.writes.empty());
    }
    EditorViewFixture fixture(due);

    fixture.click(QStringLiteral("app-shell-task-detail-screen-clear-due"));
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-due-unset-message")), 1);
    fixture.click(QStringLiteral("app-shell-task-detail-editor-done"));

    Fields cleared = due;
    cleared.enabled = false;
    EXPECT_EQ(fixture.writes, std::vector<Fields>{cleared});
}

}  // namespace
}  // namespace quorla::ui
