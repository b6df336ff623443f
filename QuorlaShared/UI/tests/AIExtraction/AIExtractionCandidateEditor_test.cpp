// The candidate editor sheet offscreen in a real scope, typed into and clicked as a user would,
// on a fixed clock in Tokyo; the composer's schedule sheet is driven through its committed fields.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QQuickItem>
#include <QtTest/QTest>

#include "AppLogic/AIExtraction/AIExtractionDraft.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/AIExtraction/AIExtractionCandidateEditorModel.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace ai_extraction_candidate_editor_test {

using app_logic::AIExtractionDraft;

// Identifiers the tests look items up by. Related parts are reached by appending a suffix such as
// "-value", "-phrase", "-placeholder" or "-error".
const QString kTitle = QStringLiteral("ai-extraction-editor-title");
const QString kMemo = QStringLiteral("ai-extraction-editor-memo");
const QString kDue = QStringLiteral("ai-extraction-editor-due");
const QString kDone = QStringLiteral("ai-extraction-editor-done");
const QString kClose = QStringLiteral("ai-extraction-close");
const QString kDraft = QStringLiteral("ai-extraction-editor-subtask-draft");
const QString kForm = QStringLiteral("ai-extraction-editor-form");
// Closes the schedule sheet opened from the due row. The fields committed before the click still
// reach the due, as the 18:30 case below shows.
const QString kScheduleCancel =
    QStringLiteral("app-shell-task-list-create-title-due-calendar-done-cancel");
// A button's text rather than an identifier, hence the search by text in `shownButton`.
const QString kClearDue = QStringLiteral("Clear due time");

// Positions count from zero, here and in the two helpers below.
QString subtask(int position) {
    return QStringLiteral("ai-extraction-editor-subtask-%1").arg(position);
}
QString subtaskRow(int position) {
    return QStringLiteral("ai-extraction-editor-subtask-row-%1").arg(position);
}
QString subtaskDelete(int position) {
    return QStringLiteral("ai-extraction-editor-subtask-delete-%1").arg(position);
}

// 2025-01-15 10:00 UTC, 19:00 in Tokyo; 2025-01-20 09:00 in Tokyo.
constexpr double kNow = 1'736'935'200'000;
// In seconds, as a due takes it, while `kNow` is in milliseconds, as the clock takes it.
constexpr std::int64_t kMonday0900 = 1'737'331'200;

domain::Due mondayAt0900() {
    return domain::ScheduledDue{.at = {.seconds = kMonday0900, .nanoseconds = 0},
                                .timeZone = domain::IanaTimeZone("Asia/Tokyo")};
}

// Every argument has a default, so a test names just what it is about. Without `dueText` the due
// row has no phrase line.
AIExtractionDraft candidateOf(std::vector<std::string> subtasks = {},
                              domain::Due due = domain::NoDue{},
                              std::optional<std::string> dueText = std::nullopt) {
    return {.id = 3,
            .title = "Bring the permission slip",
            .memo = "Signed by a parent",
            .dueText = std::move(dueText),
            .due = std::move(due),
            .subtasks = std::move(subtasks)};
}

// The texts count from 1 and the rows from 0, so "Item 100" stands in row 99.
std::vector<std::string> numbered(int count) {
    std::vector<std::string> lines;
    for (int index = 1; index <= count; ++index) {
        lines.push_back("Item " + std::to_string(index));
    }
    return lines;
}

// The visible button whose text is `text`, below `item`.
QQuickItem* shownButton(QQuickItem* item, const QString& text) {
    // A hidden item ends the search in its whole subtree, so a button that exists but is not shown
    // counts as absent.
    if (!item->isVisible()) {
        return nullptr;
    }
    // Matches by class name, which needs no private Qt Quick header, and covers every control
    // derived from the abstract button.
    if (item->inherits("QQuickAbstractButton") && item->property("text").toString() == text) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = shownButton(child, text)) {
            return found;
        }
    }
    return nullptr;
}

// The screen's side: the editor made for one candidate and dropped once the sheet has gone.
class EditorScene {
public:
    explicit EditorScene(const AIExtractionDraft& candidate, int height = 760) {
        // The model is made before the scene because the QML below receives a pointer to it. The
        // scene does not own it.
        model = std::make_unique<AIExtractionCandidateEditorModel>(
            AIExtractionCandidateEditorModel::Inputs{
                .candidate = candidate,
                .timeZone = "Asia/Tokyo",
                .onSave = [this](AIExtractionDraft edited) { saved.push_back(std::move(edited)); },
                .clock = clock});
        // The dismissal handler plays the screen's part: it counts the event on the root, where
        // `dismissals()` reads it, and takes the model away from the sheet. The C++ model object
        // stays alive, so tests can still look at it.
        scope.show(
            QStringLiteral("Item { objectName: \"owner\"; anchors.fill: parent\n"
                           "  AIExtractionCandidateEditor { objectName: \"editor-sheet\"\n"
                           "    model: root.model\n"
                           "    onDismissed: { root.dismissals += 1; root.model = null } } }"),
            {{QStringLiteral("model"), QVariant::fromValue(model.get())},
             {QStringLiteral("dismissals"), 0}},
            480, height);
        scope.envOf(QStringLiteral("owner"))->setMacPresentationBounds(QSizeF(480, height));
        // A constructor cannot use the fatal assertions, so a sheet that does not open is reported
        // and the test goes on.
        EXPECT_TRUE(runtime::runUntil([this] { return opened(); })) << "the sheet opens";
        scope.window().renderFrame();
    }
    // Lets queued work finish while the window and model still exist, since the members go after
    // this body.
    ~EditorScene() { runtime::runUntilIdle(); }

    // Looks the sheet up anew each time. A sheet that is not in the tree reads as not opened.
    [[nodiscard]] bool opened() const {
        QObject* sheet = scope.window().root()->findChild<QObject*>(QStringLiteral("editor-sheet"));
        return sheet != nullptr && sheet->property("opened").toBool();
    }
    [[nodiscard]] int dismissals() const {
        return scope.window().root()->property("dismissals").toInt();
    }
    // Renders a frame first, so that the lookup sees the state after the latest change. The result
    // is null for an absent item, and `text` and `doneEnabled` use it unchecked, so they need an
    // identifier that is present.
    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        scope.window().renderFrame();
        return scope.window().findByIdentifier(identifier);
    }
    // A count instead of a yes or no, so an item shown twice fails a check for 1.
    [[nodiscard]] int shown(const QString& identifier) const {
        scope.window().renderFrame();
        return testing::shownCount(scope.window(), identifier);
    }
    [[nodiscard]] QString text(const QString& identifier) const {
        return item(identifier)->property("text").toString();
    }
    [[nodiscard]] QQuickItem* clearDue() const {
        scope.window().renderFrame();
        return shownButton(scope.window().window().contentItem(), kClearDue);
    }
    // Waits for exactly one match, as menus and sheets may need some turns of the event loop to
    // appear. A failed assertion leaves this helper, not the calling test.
    void click(const QString& identifier) const {
        ASSERT_TRUE(runtime::runUntil([&] { return shown(identifier) == 1; }))
            << identifier.toStdString();
        testing::clickIdentified(scope.window(), identifier);
    }
    // Clicks and then waits for active focus. Keys go to the focused item, so typing too early
    // could miss the input.
    void focus(const QString& identifier) const {
        click(identifier);
        ASSERT_TRUE(runtime::runUntil([&] { return item(identifier)->hasActiveFocus(); }))
            << identifier.toStdString();
    }
    // Replaces the focused input's text by typing.
    void retype(const QString& identifier, const QString& typed) const {
        focus(identifier);
        // Selects all and deletes with real key presses, so the text passes through the input's
        // own handling as a user's would. An empty `typed` leaves the input blank.
        scope.window().pressKey(Qt::Key_A, Qt::ControlModifier);
        scope.window().pressKey(Qt::Key_Backspace);
        if (!typed.isEmpty()) {
            scope.window().typeText(typed);
        }
        scope.window().renderFrame();
    }
    void openContextMenu(const QString& row) const {
        QQuickItem* found = item(row);
        ASSERT_NE(found, nullptr);
        // Mouse events take window coordinates, so the row's centre is mapped to the scene first.
        // The row must be scrolled into view for the click to land on it.
        const QPointF centre = found->mapToScene(QPointF(found->width() / 2, found->height() / 2));
        QTest::mouseClick(&scope.window().window(), Qt::RightButton, {}, centre.toPoint());
    }
    [[nodiscard]] bool doneEnabled() const { return item(kDone)->isEnabled(); }
    [[nodiscard]] QString spokenValue(const QString& identifier) const {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(item(identifier));
        // Reads the accessible description; without an accessible interface the answer is empty.
        return control != nullptr ? control->text(QAccessible::Description) : QString();
    }
    void scrollToEnd() const {
        QQuickItem* form = item(kForm);
        // The furthest scroll position is the content height less the visible height: 1000 of
        // content in a form 600 high gives 400. This needs content taller than the form.
        form->setProperty("contentY", form->property("contentHeight").toDouble() - form->height());
        scope.window().renderFrame();
    }

    // Declaration order matters at the end: the window goes first, then the model its QML points
    // to, then the clock and the record that the model's inputs refer to.
    std::vector<AIExtractionDraft> saved;
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>(kNow);
    std::unique_ptr<AIExtractionCandidateEditorModel> model;
    testing::DisplayScopeWindow scope;
};

TEST(AIExtractionCandidateEditorTest, WithoutADueTheRowSaysSoAndAnUntouchedSheetSetsItsParse) {
    EditorScene scene(candidateOf());

    EXPECT_EQ(scene.text(kTitle), QStringLiteral("Bring the permission slip"));
    EXPECT_EQ(scene.text(kMemo), QStringLiteral("Signed by a parent"));
    EXPECT_EQ(scene.spokenValue(kDue), QStringLiteral("No due date"));
    EXPECT_EQ(scene.shown(kDue + QStringLiteral("-value")), 1);
    // This element keeps its text one level down, in the object its `item` property refers to, so
    // `text` cannot read it.
    EXPECT_EQ(scene.item(kDue + QStringLiteral("-value"))
                  ->property("item")
                  .value<QQuickItem*>()
                  ->property("text")
                  .toString(),
              QStringLiteral("No due date"));
    EXPECT_EQ(scene.clearDue(), nullptr);
    EXPECT_EQ(scene.shown(kDue + QStringLiteral("-phrase")), 0);
    scene.scope.snapshotEachLook(QStringLiteral("no-due"));

    scene.click(kDue);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(kScheduleCancel) == 1; }));
    ASSERT_NE(scene.model->schedule(), nullptr);
    // The clock says 19:00 in Tokyo, so the form proposes 20:00 on the same day, not yet switched
    // on.
    EXPECT_EQ(scene.model->schedule()->fields(),
              (app_logic::TaskScheduleFormFields{"2025-01-15", false, {}, "20:00", "Asia/Tokyo"}));
    scene.scope.window().snapshot(QStringLiteral("schedule-sheet-en-light"));

    scene.click(kScheduleCancel);
    ASSERT_TRUE(runtime::runUntil([&] { return !scene.model->schedulePresented(); }));
    // The untouched proposal was applied, and with its flag off it parses to no due.
    EXPECT_EQ(scene.model->candidate().due, domain::Due{});
    EXPECT_TRUE(scene.opened()) << "only the schedule sheet went";
}

TEST(AIExtractionCandidateEditorTest, AScheduledDueShowsItsTextClearsAtOnceAndKeepsThePhrase) {
    EditorScene scene(candidateOf({}, mondayAt0900(), "by Monday morning"));

    const QString monday = QStringLiteral("1/20/25, 9:00\u202FAM");
    EXPECT_EQ(scene.spokenValue(kDue), monday);
    ASSERT_NE(scene.clearDue(), nullptr);
    EXPECT_EQ(scene.text(kDue + QStringLiteral("-phrase")), QStringLiteral("by Monday morning"));
    scene.scope.snapshotEachLook(QStringLiteral("due-with-phrase"));

    // The button is found by its text, so the click goes to the item itself instead of through
    // `click`.
    testing::clickItem(scene.scope.window().window(), *scene.clearDue());

    // Checked without waiting, so the button has to disappear within the click's own handling.
    EXPECT_EQ(scene.clearDue(), nullptr) << "hidden at once";
    EXPECT_EQ(scene.spokenValue(kDue), QStringLiteral("No due date"));
    EXPECT_EQ(scene.shown(kDue + QStringLiteral("-phrase")), 1);
}

TEST(AIExtractionCandidateEditorTest, TheSheetsCommittedFieldsSetTheDueAndABrokenFormKeepsIt) {
    EditorScene scene(candidateOf({}, mondayAt0900()));

    scene.click(kDue);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(kScheduleCancel) == 1; }));
    // Starts from the opened form's fields, so the zone and the switched-on flag stay and the date
    // and time alone change.
    app_logic::TaskScheduleFormFields moved = scene.model->schedule()->fields();
    moved.date = "2025-01-22";
    moved.time = "18:30";
    // Commits straight to the schedule object, past the sheet's own controls. The due row changes
    // once the sheet closes.
    scene.model->schedule()->commit({.fields = moved, .selectedDay = std::nullopt});
    scene.click(kScheduleCancel);
    ASSERT_TRUE(runtime::runUntil([&] { return !scene.model->schedulePresented(); }));
    EXPECT_EQ(scene.spokenValue(kDue), QStringLiteral("1/22/25, 6:30\u202FPM"));

    scene.click(kDue);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(kScheduleCancel) == 1; }));
    app_logic::TaskScheduleFormFields broken = moved;
    // February has no 30th, so this form does not parse, and the row must keep showing the 22nd at
    // 6:30 PM.
    broken.date = "2025-02-30";
    scene.model->schedule()->commit({.fields = broken, .selectedDay = std::nullopt});
    // Two sheets are open at this point. The key has to be taken by the upper one, which the check
    // of `opened` below confirms.
    scene.scope.window().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(runtime::runUntil([&] { return !scene.model->schedulePresented(); }));
    EXPECT_EQ(scene.spokenValue(kDue), QStringLiteral("1/22/25, 6:30\u202FPM"));
    EXPECT_TRUE(scene.opened()) << "Escape closed the schedule sheet only";
}

TEST(AIExtractionCandidateEditorTest, AnEmptyCandidateShowsThePlaceholdersAndNoDone) {
    AIExtractionDraft empty = candidateOf();
    empty.title.clear();
    empty.memo.clear();
    EditorScene scene(empty);

    EXPECT_EQ(scene.shown(kTitle + QStringLiteral("-placeholder")), 1);
    EXPECT_EQ(scene.text(kTitle + QStringLiteral("-placeholder")), QStringLiteral("Title"));
    EXPECT_EQ(scene.text(kMemo + QStringLiteral("-placeholder")), QStringLiteral("Memo"));
    EXPECT_EQ(scene.text(kDraft + QStringLiteral("-placeholder")), QStringLiteral("Add item"));
    // An empty title counts as blank, so Done is disabled before anything has been typed.
    EXPECT_FALSE(scene.doneEnabled());
    scene.scope.snapshotEachLook(QStringLiteral("empty"));
}

TEST(AIExtractionCandidateEditorTest, ABlankTitleDisablesDoneWithoutAMessageUntilALetterIsTyped) {
    EditorScene scene(candidateOf());
    ASSERT_TRUE(scene.doneEnabled());

    scene.retype(kTitle, QStringLiteral("   "));

    EXPECT_EQ(scene.model->candidate().title, "   ");
    EXPECT_FALSE(scene.doneEnabled());
    // Clicks the disabled button as a user might. The record staying empty shows that the click
    // did not reach the save.
    scene.click(kDone);
    EXPECT_TRUE(scene.saved.empty());
    EXPECT_EQ(scene.shown(kTitle + QStringLiteral("-error")), 0);
    scene.scope.snapshotEachLook(QStringLiteral("blank-title"));

    // Types without focusing again, so the title must have kept the focus through the click on
    // Done. The text is now three spaces and a letter, which is no longer blank.
    scene.scope.window().typeText(QStringLiteral("a"));
    scene.scope.window().renderFrame();
    EXPECT_TRUE(scene.doneEnabled());
}

TEST(AIExtractionCandidateEditorTest, TheInputsStopAtTheirLimitsWhileTyping) {
    AIExtractionDraft given = candidateOf({"x"});
    // One character short of the title's limit of 200, so of the two letters typed below "a" fits
    // and "b" is dropped.
    given.title = std::string(199, 't');
    EditorScene scene(given);

    scene.focus(kTitle);
    // The focusing click may leave the cursor inside the text, and End makes the letters go after
    // the last "t".
    scene.scope.window().pressKey(Qt::Key_End);
    scene.scope.window().typeText(QStringLiteral("ab"));
    EXPECT_EQ(scene.model->candidate().title, std::string(199, 't') + "a");

    // The thumb and its skin tone are two scalars but one grapheme cluster. With 299 letters that
    // makes 300, so the emoji is kept whole and the "!" is refused.
    scene.retype(subtask(0), QString(299, QLatin1Char('s')) + QStringLiteral("👍🏽!"));
    EXPECT_EQ(scene.model->candidate().subtasks.front(), std::string(299, 's') + "👍🏽")
        << "300 grapheme clusters";
}

TEST(AIExtractionCandidateEditorTest, AnEmptiedRowStaysBlankAndDisablesDoneUntilFilledOrDeleted) {
    EditorScene scene(candidateOf({"Pencil", "Eraser"}));

    // Position 1 is emptied while "Pencil" stays valid, so a single blank row is enough to disable
    // Done.
    scene.retype(subtask(1), QString());

    EXPECT_EQ(scene.shown(subtaskRow(1)), 1);
    EXPECT_EQ(scene.text(subtask(1)), QString());
    EXPECT_FALSE(scene.doneEnabled());
    // The emptied input still has the focus, so the letter lands in the same row and makes the
    // list valid again.
    scene.scope.window().typeText(QStringLiteral("R"));
    scene.scope.window().renderFrame();
    EXPECT_TRUE(scene.doneEnabled());

    scene.scope.window().pressKey(Qt::Key_Backspace);
    scene.scope.window().renderFrame();
    EXPECT_FALSE(scene.doneEnabled());
    scene.openContextMenu(subtaskRow(1));
    // Deleting the blank row is the other way out: the remaining "Pencil" is valid, and Done comes
    // back without any typing.
    scene.click(subtaskDelete(1));

    EXPECT_EQ(scene.shown(subtaskRow(1)), 0);
    EXPECT_EQ(scene.model->candidate().subtasks, (std::vector<std::string>{"Pencil"}));
    EXPECT_TRUE(scene.doneEnabled());
}

TEST(AIExtractionCandidateEditorTest, DeletingPositionZeroMovesTheTextsUpAndTheKeysReachTheRow) {
    EditorScene scene(candidateOf({"a", "b", "c"}));
    scene.scope.snapshotEachLook(QStringLiteral("three-subtasks"));

    scene.openContextMenu(subtaskRow(0));
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(subtaskDelete(0)) == 1; }));
    EXPECT_EQ(scene.text(subtaskDelete(0)), QStringLiteral("Delete"));
    scene.click(subtaskDelete(0));

    // Identifiers follow positions, so position 0 now shows what was in row 1, and the third row
    // is the one that has gone.
    EXPECT_EQ(scene.text(subtask(0)), QStringLiteral("b"));
    EXPECT_EQ(scene.text(subtask(1)), QStringLiteral("c"));
    EXPECT_EQ(scene.shown(subtask(2)), 0);

    // In the input Delete edits the text, at its end too; on the row itself it deletes the row.
    scene.focus(subtask(1));
    // With the cursor at the end there is nothing for Delete to remove. The key must not pass on
    // to the row, which would delete "c".
    scene.scope.window().pressKey(Qt::Key_End);
    scene.scope.window().pressKey(Qt::Key_Delete);
    EXPECT_EQ(scene.model->candidate().subtasks, (std::vector<std::string>{"b", "c"}));
    // Qt reports Shift+Tab as Backtab with the Shift modifier. Going back from the input lands on
    // its row, Tab returns to the input, and the second Backtab puts the focus on the row for the
    // Delete that follows.
    scene.scope.window().pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.item(subtaskRow(1))->hasActiveFocus(); }));
    scene.scope.window().pressKey(Qt::Key_Tab);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.item(subtask(1))->hasActiveFocus(); }));
    scene.scope.window().pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.item(subtaskRow(1))->hasActiveFocus(); }));
    scene.scope.window().pressKey(Qt::Key_Delete);
    EXPECT_EQ(scene.model->candidate().subtasks, (std::vector<std::string>{"b"}));

    scene.focus(subtask(0));
    scene.scope.window().pressKey(Qt::Key_Menu);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(subtaskDelete(0)) == 1; }))
        << "the Menu key opens the row's menu from its input";
}

TEST(AIExtractionCandidateEditorTest, SubmittingTheDraftAppendsItTrimmedAndKeepsTheFocus) {
    EditorScene scene(candidateOf({"Pencil"}));

    scene.focus(kDraft);
    scene.scope.window().typeText(QStringLiteral("  milk  "));
    // Return submits the draft. Its outer spaces go, the input empties, and the focus stays for
    // the next item.
    scene.scope.window().pressKey(Qt::Key_Return);
    scene.scope.window().renderFrame();

    EXPECT_EQ(scene.model->candidate().subtasks, (std::vector<std::string>{"Pencil", "milk"}));
    EXPECT_EQ(scene.text(subtask(1)), QStringLiteral("milk"));
    EXPECT_EQ(scene.text(kDraft), QString());
    EXPECT_TRUE(scene.item(kDraft)->hasActiveFocus());

    // Relies on the focus kept after the first submission; otherwise these keys would not reach
    // the draft, and the check would prove nothing.
    scene.scope.window().typeText(QStringLiteral("   "));
    scene.scope.window().pressKey(Qt::Key_Return);
    scene.scope.window().renderFrame();
    EXPECT_EQ(scene.model->candidate().subtasks.size(), 2U) << "a blank draft adds nothing";
}

TEST(AIExtractionCandidateEditorTest, AHundredSubtasksBlockTheDraftUntilOneIsDeleted) {
    EditorScene scene(candidateOf(numbered(100)));

    // A full list blocks another draft but is itself valid, so Done stays enabled: the limit of
    // 100 is inclusive.
    EXPECT_FALSE(scene.item(kDraft)->isEnabled());
    EXPECT_TRUE(scene.doneEnabled());
    scene.scrollToEnd();
    scene.scope.snapshotEachLook(QStringLiteral("hundred-subtasks-blocked"),
                                 [&](const testing::ScopeLook&) { scene.scrollToEnd(); });

    // Row 99 is the last of the hundred. The form was scrolled to its end before, which brings
    // that row to where the right click can reach it.
    scene.openContextMenu(subtaskRow(99));
    scene.click(subtaskDelete(99));

    // With 99 subtasks there is room for one more, and the draft has to be enabled again before it
    // can take the focus.
    EXPECT_TRUE(scene.item(kDraft)->isEnabled());
    scene.focus(kDraft);
}

TEST(AIExtractionCandidateEditorTest, ACandidateOverTheLimitsKeepsDoneDisabled) {
    // The input limits keep typing from reaching such states, so they come in with the candidate:
    // 101 subtasks here, and one of 301 characters below.
    EditorScene overCount(candidateOf(numbered(101)));
    EXPECT_FALSE(overCount.doneEnabled());

    EditorScene overLength(candidateOf({std::string(301, 'x')}));
    EXPECT_FALSE(overLength.doneEnabled());
    overLength.openContextMenu(subtaskRow(0));
    overLength.click(subtaskDelete(0));
    // An empty list is valid, so deleting the one overlong subtask is enough to enable Done.
    EXPECT_TRUE(overLength.doneEnabled());
}

TEST(AIExtractionCandidateEditorTest, DoneSavesOnceAsTypedWithTrimmedSubtasksThenDismisses) {
    EditorScene scene(candidateOf({"x"}));

    scene.retype(kTitle, QStringLiteral(" T "));
    scene.retype(kMemo, QStringLiteral(" m "));
    scene.retype(subtask(0), QStringLiteral("  a  "));
    scene.click(kDone);

    // Checked right after the click and without waiting, so the save has to happen within it,
    // while the sheet's dismissal may take longer. The assertion also guards the `front()` calls
    // below against an empty record.
    ASSERT_EQ(scene.saved.size(), 1U);
    EXPECT_EQ(scene.saved.front().title, " T ");
    EXPECT_EQ(scene.saved.front().memo, " m ");
    EXPECT_EQ(scene.saved.front().subtasks, (std::vector<std::string>{"a"}));
    EXPECT_EQ(scene.saved.front().id, 3);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.dismissals() == 1; }));
    EXPECT_FALSE(scene.opened());
}

TEST(AIExtractionCandidateEditorTest, CloseAndEscapeAfterEditsSaveNothing) {
    const AIExtractionDraft given = candidateOf({"a"});
    // Each pass builds a fresh scene from the same candidate, so the edits and the closing of one
    // pass cannot affect the other.
    for (const bool escape : {false, true}) {
        EditorScene scene(given);
        scene.retype(kTitle, QStringLiteral("Other"));
        scene.openContextMenu(subtaskRow(0));
        scene.click(subtaskDelete(0));

        if (escape) {
            // Focuses the title first, so Escape is pressed inside a text input and still has to
            // close the sheet.
            scene.focus(kTitle);
            scene.scope.window().pressKey(Qt::Key_Escape);
        } else {
            scene.click(kClose);
        }

        ASSERT_TRUE(runtime::runUntil([&] { return scene.dismissals() == 1; })) << escape;
        EXPECT_TRUE(scene.saved.empty()) << escape;
        EXPECT_FALSE(scene.opened()) << escape;
    }
}

}  // namespace ai_extraction_candidate_editor_test
}  // namespace quorla::ui
