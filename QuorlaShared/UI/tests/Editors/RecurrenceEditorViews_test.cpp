/*
 * Opens the recurrence editor and the recurrence due editor inside the editor sheet and checks
 * which parts each state of the model shows. A fixture owns the model, records what it writes, and
 * hands it to sheetWindow, which builds the QML around it. Tests change the draft through the
 * model or by clicking identified items; the sheet's done button is what turns a draft into a
 * write.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include "UI/Editors/TaskRecurrenceDueEditorModel.h"
#include "UI/Editors/TaskRecurrenceEditorModel.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UIKitText/testing/QmlTestWindow.h"

namespace quorla::ui {
namespace {

using app_logic::TaskRecurrenceKind;
using Input = app_logic::TaskRecurrenceFormInput;
using testing::clickItem;
using testing::shownCount;
using uikit_text::testing::QmlTestWindow;

const QString kSheetDone = QStringLiteral("app-shell-task-detail-recurrence-done");

// Weekdays use ISO numbers, so 1 and 3 are Monday and Wednesday. Tests copy this input or change
// it through an editor, and expected values such as 09:05 and {1, 3, 7} derive from it.
const Input kWeekly{
    "2025-03-10", TaskRecurrenceKind::scheduledWeekly, "09:05", "Asia/Tokyo", 1, {1, 3},
    10,           domain::RecurrenceUnit::days};

// `view` of `model` in the editor sheet inside a display settings scope, tall enough for the
// whole form.
template <class Model>
std::unique_ptr<testing::DisplayScopeWindow> sheetWindow(const QString& view, Model* model) {
    auto scope = std::make_unique<testing::DisplayScopeWindow>();
    // Both markers are filled by one arg call, which goes by their numbers, so %2 may come before
    // %1 in the text. The model arrives as the root's editor property. The window is 1060 high for
    // a view of 1000, which leaves 60 for the rest of the sheet.
    scope->show(QStringLiteral("TaskDetailEditorSheet {\n"
                               "  width: parent.width; height: parent.height\n"
                               "  title: \"Repeat\"; doneIdentifier: \"%2\"\n"
                               "  %1 { model: root.editor; width: 380; height: 1000 }\n"
                               "}\n")
                    .arg(view, kSheetDone),
                QVariantMap{{QStringLiteral("editor"), QVariant::fromValue(model)}}, 380, 1060);
    return scope;
}

// The recurrence editor with a preview function that records the drafts it is asked about.
struct RecurrenceViewFixture {
    // The preview function writes to asked, which is declared before editor and so already exists
    // even if the editor calls it while being constructed. It answers any draft with two lines and
    // never fails.
    explicit RecurrenceViewFixture(const Input& committed)
        : editor(committed, {"given"}, [this](const Input& input) {
              asked.push_back(input);
              return std::vector<std::string>{"Mon " + input.time, "Wed " + input.time};
          }) {
        QObject::connect(&editor, &TaskRecurrenceEditorModel::committedInputWritten,
                         [this](const Input& input) { writes.push_back(input); });
        scope = sheetWindow(QStringLiteral("TaskRecurrenceEditorView"), &editor);
        window = &scope->window();
    }

    [[nodiscard]] int shown(const QString& identifier) const {
        return shownCount(*window, identifier);
    }

    void click(const QString& identifier) const { testing::clickIdentified(*window, identifier); }

    // The order of these members matters: the recorders come before the editor that fills them,
    // and the editor before the window whose view uses it. Destruction runs the other way, so the
    // view goes first.
    std::vector<Input> asked;
    std::vector<Input> writes;
    TaskRecurrenceEditorModel editor;
    std::unique_ptr<testing::DisplayScopeWindow> scope;
    QmlTestWindow* window = nullptr;
};

TEST(TaskRecurrenceEditorViewTest, KindNoneShowsOnlyTheKindPicker) {
    Input none = kWeekly;
    none.kind = TaskRecurrenceKind::none;
    RecurrenceViewFixture fixture(none);

    // shownCount gives the number of shown items with the identifier, so 0 stands for a part that
    // is hidden or not there at all.
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-recurrence-kind")), 1);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-recurrence-interval")), 0);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-recurrence-time")), 0);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-recurrence-preview-0")), 0);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-recurrence-preview-error")), 0);
    EXPECT_EQ(
        fixture.window->findByIdentifier(QStringLiteral("app-shell-task-detail-recurrence-kind"))
            ->property("options")
            .toList()
            .size(),
        5);
}

TEST(TaskRecurrenceEditorViewTest, AWeeklyRuleShowsItsWeekdaysTimeAndNumberedPreview) {
    RecurrenceViewFixture fixture(kWeekly);
    // All seven weekdays are offered, although the rule selects only two.
    for (int weekday = 1; weekday <= 7; ++weekday) {
        EXPECT_EQ(fixture.shown(
                      QStringLiteral("app-shell-task-detail-recurrence-weekday-%1").arg(weekday)),
                  1);
    }
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-recurrence-time")), 1);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-recurrence-month-day")), 0);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-recurrence-unit")), 0);
    // Identifiers count from 0 and the shown numbers from 1, so preview-0 reads "1." followed by
    // the first line of the fixture's preview function.
    EXPECT_EQ(fixture.window
                  ->findByIdentifier(QStringLiteral("app-shell-task-detail-recurrence-preview-0"))
                  ->property("text")
                  .toString(),
              QStringLiteral("1. Mon 09:05"));
    fixture.scope->snapshotEachLook(QStringLiteral("weekly"));

    // Clicking Sunday, which is not selected yet, adds 7 to the days already chosen.
    fixture.click(QStringLiteral("app-shell-task-detail-recurrence-weekday-7"));
    EXPECT_EQ(fixture.editor.input().isoWeekdays, (std::vector<std::int64_t>{1, 3, 7}));

    fixture.editor.setKind(TaskRecurrenceKind::scheduledMonthly);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-recurrence-weekday-1")), 0);
    QQuickItem* monthDay = fixture.window->findByIdentifier(
        QStringLiteral("app-shell-task-detail-recurrence-month-day"));
    ASSERT_NE(monthDay, nullptr);
    // The month-day list always offers 31 entries here, with no regard to the length of any one
    // month.
    EXPECT_EQ(monthDay->property("options").toList().size(), 31);

    fixture.editor.setKind(TaskRecurrenceKind::completionBased);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-recurrence-unit")), 1);
    // The weekdays survive two changes of kind while their buttons are hidden, so going back to a
    // weekly rule would not lose the choice.
    EXPECT_EQ(fixture.editor.input().isoWeekdays, (std::vector<std::int64_t>{1, 3, 7}));
}

TEST(TaskRecurrenceEditorViewTest, AnInvalidDraftShowsTheMessageAndABrokenTimeHidesItsRow) {
    RecurrenceViewFixture fixture(kWeekly);

    // A one-digit hour breaks the strict form. The fixture's preview function returns lines for
    // any draft, so the error has to come from somewhere else, yet the function is still asked
    // about the broken text.
    fixture.editor.setTime(QStringLiteral("9:05"));

    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-recurrence-time")), 0);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-recurrence-preview-error")), 1);
    EXPECT_EQ(fixture.asked.back().time, "9:05");
}

TEST(TaskRecurrenceEditorViewTest, OnlyDoneWritesTheDraft) {
    {
        // The block closes the cancelled fixture, window included, before the second one opens.
        RecurrenceViewFixture cancelled(kWeekly);
        cancelled.editor.setEvery(4);
        cancelled.click(kSheetDone + QStringLiteral("-cancel"));
        EXPECT_TRUE(cancelled.writes.empty());
    }
    RecurrenceViewFixture fixture(kWeekly);
    fixture.editor.setEvery(4);

    fixture.click(kSheetDone);

    // The count is asserted first, because indexing an empty vector below would be undefined.
    ASSERT_EQ(fixture.writes.size(), 1U);
    EXPECT_EQ(fixture.writes[0].every, 4);
}

// The recurrence due editor over a host's fields and offsets; what done writes is recorded.
struct DueViewFixture {
    // Both signals are connected before the window opens, and each has its own list, so a test can
    // tell a write of the fields from a write of the offsets.
    DueViewFixture(const app_logic::TaskRecurrenceDueFields& fields,
                   const std::vector<std::int64_t>& offsets)
        : editor(fields, offsets, kWeekly, 3) {
        QObject::connect(&editor, &TaskRecurrenceDueEditorModel::committedFieldsWritten,
                         [this](const app_logic::TaskRecurrenceDueFields& written) {
                             fieldWrites.push_back(written);
                         });
        QObject::connect(
            &editor, &TaskRecurrenceDueEditorModel::committedOffsetsWritten,
            [this](const std::vector<std::int64_t>& written) { offsetWrites.push_back(written); });
        scope = sheetWindow(QStringLiteral("TaskRecurrenceDueEditorView"), &editor);
        window = &scope->window();
    }

    [[nodiscard]] int shown(const QString& identifier) const {
        return shownCount(*window, identifier);
    }

    void click(const QString& identifier) const { testing::clickIdentified(*window, identifier); }

    std::vector<app_logic::TaskRecurrenceDueFields> fieldWrites;
    std::vector<std::vector<std::int64_t>> offsetWrites;
    TaskRecurrenceDueEditorModel editor;
    std::unique_ptr<testing::DisplayScopeWindow> scope;
    QmlTestWindow* window = nullptr;
};

TEST(TaskRecurrenceDueEditorViewTest, ADisabledDueShowsTheModePickerAndTheExplanationOnly) {
    // The reminder offset of 600 is passed in on purpose: with the due date off, even an existing
    // reminder must stay hidden.
    DueViewFixture fixture({false, 0, "09:00"}, {600});

    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-due-date")), 1);
    EXPECT_EQ(
        fixture.shown(QStringLiteral("app-shell-task-detail-due-date-recurrence-explanation")), 1);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-due-date-days")), 0);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-due-time")), 0);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-600")), 0);
}

TEST(TaskRecurrenceDueEditorViewTest, AfterDaysShowsTheStepperWhichStopsAtOne) {
    // Enabled with 0 days shows the time and the reminder but no day stepper; that appears only
    // after the switch to mode 2.
    DueViewFixture fixture({true, 0, "09:00"}, {600});
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-due-date-days")), 0);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-due-time")), 1);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-reminder-600")), 1);

    fixture.editor.setMode(2);
    QQuickItem* decrement = fixture.window->findByIdentifier(
        QStringLiteral("app-shell-task-detail-due-date-days-decrement"));
    ASSERT_NE(decrement, nullptr);
    // The draft began at 0 days, and after the mode switch and this click it holds 1, not 0 or
    // less. The button being disabled there shows that 1 is the lowest count the stepper offers.
    clickItem(fixture.window->window(), *decrement);

    EXPECT_EQ(fixture.editor.draft().fields.daysAfterAppearance, 1);
    EXPECT_FALSE(decrement->isEnabled());
    fixture.scope->snapshotEachLook(QStringLiteral("after-one-day"));
}

TEST(TaskRecurrenceDueEditorViewTest, ABrokenTimeHidesTheTimeRowAndShowsTheMessage) {
    DueViewFixture fixture({true, 0, "09:00"}, {});

    // The one-digit hour and minute break the strict form, so the row that can't show them gives
    // way to the message.
    fixture.editor.setTime(QStringLiteral("9:5"));

    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-due-time")), 0);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-due-date-error")), 1);
}

TEST(TaskRecurrenceDueEditorViewTest, DoneWithNoDueWritesTheFieldsOnly) {
    DueViewFixture fixture({true, 2, "09:00"}, {600});
    // Mode 0 clears only the enabled flag: the 2 days and 09:00 are kept in the fields that are
    // written. The offsets are not written at all, not even as an empty list, so a host keeps the
    // ones it has.
    fixture.editor.setMode(0);

    fixture.click(kSheetDone);

    EXPECT_EQ(fixture.fieldWrites,
              (std::vector<app_logic::TaskRecurrenceDueFields>{{false, 2, "09:00"}}));
    EXPECT_TRUE(fixture.offsetWrites.empty());
}

}  // namespace
}  // namespace quorla::ui
