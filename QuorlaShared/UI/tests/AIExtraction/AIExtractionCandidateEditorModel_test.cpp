// The candidate editor's working copy without a view: what disables Done, the schedule sheet's
// fields and their parse, the subtask rules and what Done hands back.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QSignalSpy>

#include "AppLogic/AIExtraction/AIExtractionDraft.h"
#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/AIExtraction/AIExtractionCandidateEditorModel.h"
#include "UIKitText/TextInputConfigurationValue.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace ai_extraction_candidate_editor_model_test {

using app_logic::AIExtractionDraft;
using app_logic::TaskScheduleFormFields;

// 2025-01-15 10:00 UTC, 19:00 in Tokyo.
constexpr double kNow = 1'736'935'200'000;
// 2025-01-20 09:00 in Tokyo.
constexpr std::int64_t kMonday0900 = 1'737'331'200;

// Takes epoch seconds, unlike `kNow`, which is in milliseconds. The zone can be replaced to make a
// due whose own zone differs from the editor's, or one that names no real zone.
domain::Due tokyoDue(std::int64_t seconds, std::int64_t nanoseconds = 0,
                     const std::string& zone = "Asia/Tokyo") {
    return domain::ScheduledDue{.at = {.seconds = seconds, .nanoseconds = nanoseconds},
                                .timeZone = domain::IanaTimeZone(zone)};
}

// Fills the fields the editor does not edit (id, selection, assignees, phrase) with values that
// differ from one another, so a test can see them pass through. `due` is left at its default.
AIExtractionDraft candidateOf(std::string title, std::vector<std::string> subtasks = {}) {
    return {.id = 4,
            .title = std::move(title),
            .memo = "memo",
            .dueText = "next Monday",
            .selected = false,
            .assigneeUserIds = {domain::UserId{"u1"}},
            .subtasks = std::move(subtasks)};
}

// The model with its clock and a record of what Done handed back. The save callback captures
// `this`, so a scene has to stay where it was built.
struct ModelScene {
    explicit ModelScene(AIExtractionDraft candidate, std::string zone = "Asia/Tokyo")
        : model({.candidate = std::move(candidate),
                 .timeZone = std::move(zone),
                 .onSave = [this](AIExtractionDraft draft) { saved.push_back(std::move(draft)); },
                 .clock = clock}) {}
    // Runs queued work while the model, clock and record still exist, since members are destroyed
    // after this body.
    ~ModelScene() { runtime::runUntilIdle(); }

    std::vector<AIExtractionDraft> saved;
    // Declared before the model because the constructor hands it to the model's inputs, and
    // members are initialised in declaration order.
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>(kNow);
    AIExtractionCandidateEditorModel model;
};

// The default letter takes more than one byte in UTF-8, so 300 of them pass a limit of 300 only if
// the limit does not count bytes.
std::string scalars(int count, const std::string& scalar = "é") {
    std::string text;
    for (int index = 0; index < count; ++index) {
        text += scalar;
    }
    return text;
}

TEST(AIExtractionCandidateEditorModelTest, DoneIsDisabledByABlankTitleOrInvalidSubtasksOnly) {
    struct Case {
        const char* name;
        std::string title;
        std::vector<std::string> subtasks;
        bool disabled;
    };
    // Both limits are tried on each side: 100 subtasks pass and 101 do not, 300 scalars pass and
    // 301 do not. In the last case two spaces and 298 letters make exactly 300. An empty list of
    // subtasks is allowed, but a blank entry in the list is not.
    const std::vector<Case> cases = {
        {"spaces", "   ", {}, true},
        {"line breaks and tabs", "\n\t\u2028", {}, true},
        {"one letter", "a", {}, false},
        {"kept surrounding space", " T ", {"  a  "}, false},
        {"a blank subtask", "a", {"x", "  "}, true},
        {"an empty subtask", "a", {""}, true},
        {"100 subtasks", "a", std::vector<std::string>(100, "x"), false},
        {"101 subtasks", "a", std::vector<std::string>(101, "x"), true},
        {"300 scalars", "a", {scalars(300)}, false},
        {"301 scalars", "a", {scalars(301)}, true},
        {"300 scalars with the spaces", "a", {" " + scalars(298) + " "}, false},
    };
    for (const Case& given : cases) {
        ModelScene scene(candidateOf(given.title, given.subtasks));
        EXPECT_EQ(scene.model.doneDisabled(), given.disabled) << given.name;
        // Calls save directly, without a button in between, so the model itself has to refuse a
        // disabled Done.
        scene.model.save();
        EXPECT_EQ(scene.saved.size(), given.disabled ? 0U : 1U) << given.name;
    }
}

TEST(AIExtractionCandidateEditorModelTest,
     DoneHandsBackTheWholeCandidateWithOnlyTheSubtasksTrimmed) {
    AIExtractionDraft given = candidateOf("Milk", {"  a  ", "b\n"});
    given.due = tokyoDue(kMonday0900);
    // The scene gets a copy, which leaves `given` as the baseline for the expected draft below.
    ModelScene scene(given);
    QSignalSpy dismissed(&scene.model, &AIExtractionCandidateEditorModel::dismissRequested);

    scene.model.setTitle(QStringLiteral(" T "));
    scene.model.setMemo(QStringLiteral(" m \n"));
    scene.model.save();

    ASSERT_EQ(scene.saved.size(), 1U);
    AIExtractionDraft expected = given;
    expected.title = " T ";
    expected.memo = " m \n";
    // Trimming happens on the way out: "  a  " becomes "a" and "b\n" becomes "b", while the title
    // and memo keep their outer spaces.
    expected.subtasks = {"a", "b"};
    EXPECT_EQ(scene.saved.front(), expected) << "id, selection, assignees, due and phrase pass";
    EXPECT_EQ(dismissed.count(), 1);
}

TEST(AIExtractionCandidateEditorModelTest, CloseOnlyAsksToDismiss) {
    ModelScene scene(candidateOf("Milk", {"a"}));
    QSignalSpy dismissed(&scene.model, &AIExtractionCandidateEditorModel::dismissRequested);

    // Real edits come first, so a close that saved them would show up in the record.
    scene.model.setTitle(QStringLiteral("Bread"));
    scene.model.removeSubtask(0);
    scene.model.close();

    EXPECT_TRUE(scene.saved.empty());
    EXPECT_EQ(dismissed.count(), 1);
}

TEST(AIExtractionCandidateEditorModelTest, TheDueSummaryIsThePrimaryTextElseNoDueDate) {
    ModelScene none(candidateOf("a"));
    EXPECT_EQ(none.model.dueSummary(), QStringLiteral("No due date"));
    EXPECT_FALSE(none.model.dueScheduled());

    AIExtractionDraft scheduled = candidateOf("a");
    // The moment is midnight in UTC and 09:00 in Tokyo. A summary made in the due's own zone would
    // therefore say 12:00 AM.
    scheduled.due = tokyoDue(kMonday0900, 0, "UTC");
    ModelScene shown(scheduled);
    EXPECT_EQ(shown.model.dueSummary(), QStringLiteral("1/20/25, 9:00\u202FAM"))
        << "in the editor's zone, not the due's";
    // The same model answers in the new locale at the next read, without a new due being set.
    shown.model.setLocale(l10n::AppLocale::ja);
    EXPECT_EQ(shown.model.dueSummary(), QStringLiteral("2025/01/20 9:00"));

    // The due still has a readable zone of its own here; the editor's zone is the one that cannot
    // be resolved.
    ModelScene unreadableZone(scheduled, "Not/AZone");
    EXPECT_EQ(unreadableZone.model.dueSummary(), QStringLiteral("No due date"))
        << "a due that cannot be formatted";
}

TEST(AIExtractionCandidateEditorModelTest, OpeningForNoDueProposesTheNextHourInTheZone) {
    ModelScene scene(candidateOf("a"));
    QSignalSpy changed(&scene.model, &AIExtractionCandidateEditorModel::scheduleChanged);

    scene.model.openScheduleEditor();

    EXPECT_TRUE(scene.model.schedulePresented());
    EXPECT_EQ(changed.count(), 1);
    // The clock stands at exactly 19:00 in Tokyo, and the proposal is 20:00: a full hour moves on
    // to the next one instead of proposing the present moment. The false flag keeps the proposal
    // from being a due yet.
    const TaskScheduleFormFields proposed{"2025-01-15", false, {}, "20:00", "Asia/Tokyo"};
    EXPECT_EQ(scene.model.fields(), proposed);
    ASSERT_NE(scene.model.schedule(), nullptr);
    EXPECT_EQ(scene.model.schedule()->fields(), proposed);

    scene.model.applyScheduleEdits();

    EXPECT_FALSE(scene.model.schedulePresented());
    // The schedule object lives while the sheet is presented, whereas `fields` outlasts it. A
    // pointer taken from `schedule()` must not be kept across applyScheduleEdits.
    EXPECT_EQ(scene.model.schedule(), nullptr);
    EXPECT_EQ(scene.model.candidate().due, domain::Due{}) << "disabled fields parse to no due";
    EXPECT_EQ(scene.model.fields(), proposed) << "kept until the next opening";
}

TEST(AIExtractionCandidateEditorModelTest, TheSheetsWritesReachTheDueOnlyWhenTheyParse) {
    AIExtractionDraft given = candidateOf("a");
    // The extra 30 seconds and 5 nanoseconds cannot be written in an "HH:MM" field. Opening and
    // applying without an edit therefore gives 09:00:00 exactly.
    given.due = tokyoDue(kMonday0900 + 30, 5);
    ModelScene scene(given);

    scene.model.openScheduleEditor();
    const TaskScheduleFormFields opened{"2025-01-20", true, {}, "09:00", "Asia/Tokyo"};
    EXPECT_EQ(scene.model.fields(), opened);
    scene.model.applyScheduleEdits();
    EXPECT_EQ(scene.model.candidate().due, tokyoDue(kMonday0900))
        << "an untouched form still replaces the due by its parse";

    scene.model.openScheduleEditor();
    TaskScheduleFormFields moved = opened;
    moved.date = "2025-01-22";
    moved.time = "18:30";
    moved.reminderOffsetsSeconds = {600};
    // A commit reaches the model's `fields` at once; the due waits for applyScheduleEdits.
    scene.model.schedule()->commit({.fields = moved, .selectedDay = std::nullopt});
    EXPECT_EQ(scene.model.fields(), moved);
    scene.model.applyScheduleEdits();
    // Two days take the 20th to the 22nd, and nine and a half hours take 09:00 to 18:30: 172800 +
    // 32400 + 1800 = 207000 seconds later. The reminder offset is checked through `fields` alone.
    EXPECT_EQ(scene.model.candidate().due, tokyoDue(kMonday0900 + 2 * 86400 + 9 * 3600 + 1800));

    scene.model.openScheduleEditor();
    TaskScheduleFormFields broken = *scene.model.fields();
    // There is no such time of day, so the parse fails and the due set in the step before has to
    // survive the sheet's closing.
    broken.time = "25:99";
    scene.model.schedule()->commit({.fields = broken, .selectedDay = std::nullopt});
    scene.model.applyScheduleEdits();
    EXPECT_EQ(scene.model.candidate().due, tokyoDue(kMonday0900 + 2 * 86400 + 9 * 3600 + 1800))
        << "a form that does not parse keeps the old due";
}

TEST(AIExtractionCandidateEditorModelTest, APickedDayMovesTheFieldsInTheirZone) {
    AIExtractionDraft given = candidateOf("a");
    given.due = tokyoDue(kMonday0900);
    ModelScene scene(given);
    scene.model.openScheduleEditor();

    const app_logic::TaskScheduleDay day{2025, 1, 24};
    scene.model.schedule()->selectDay(day);
    // The picked day is passed along with the form's fields. The due ends on the 24th, four days
    // after the 20th, with the time still at 09:00 in Tokyo.
    scene.model.schedule()->commit(
        {.fields = scene.model.schedule()->fields(), .selectedDay = day});
    scene.model.applyScheduleEdits();

    EXPECT_EQ(scene.model.candidate().due, tokyoDue(kMonday0900 + 4 * 86400));
}

TEST(AIExtractionCandidateEditorModelTest,
     FieldsThatCannotBeMadeOpenAnEmptySheetThatChangesNothing) {
    AIExtractionDraft given = candidateOf("a");
    // The due's own zone is the unreadable one this time, so no date and time can be worked out
    // for the form.
    given.due = tokyoDue(kMonday0900, 0, "Not/AZone");
    ModelScene scene(given);

    scene.model.openScheduleEditor();

    // Presented does not imply a schedule object: the sheet counts as open while `schedule()` is
    // null, so whoever shows it has to check the pointer. Applying then closes the sheet and
    // leaves the due as it was.
    EXPECT_TRUE(scene.model.schedulePresented());
    EXPECT_EQ(scene.model.fields(), std::nullopt);
    EXPECT_EQ(scene.model.schedule(), nullptr);
    scene.model.applyScheduleEdits();
    EXPECT_EQ(scene.model.candidate().due, given.due);
    EXPECT_FALSE(scene.model.schedulePresented());
}

TEST(AIExtractionCandidateEditorModelTest, ClearingTheDueKeepsThePhrase) {
    AIExtractionDraft given = candidateOf("a");
    given.due = tokyoDue(kMonday0900);
    ModelScene scene(given);

    // The phrase is a field of its own beside the due, so it stays readable after the date has
    // gone.
    scene.model.clearDue();

    EXPECT_EQ(scene.model.candidate().due, domain::Due{});
    EXPECT_FALSE(scene.model.dueScheduled());
    EXPECT_TRUE(scene.model.hasDueText());
    EXPECT_EQ(scene.model.dueText(), QStringLiteral("next Monday"));
}

TEST(AIExtractionCandidateEditorModelTest, TheDraftAppendsTrimmedUpToAHundredSubtasks) {
    // Starts one below the limit, so a single accepted draft fills the list.
    ModelScene scene(candidateOf("a", std::vector<std::string>(99, "x")));

    scene.model.setSubtaskDraft(QStringLiteral("   "));
    EXPECT_FALSE(scene.model.canAppendSubtaskDraft());
    // Appending a refused draft changes nothing, even when it is called without asking
    // canAppendSubtaskDraft first.
    scene.model.appendSubtaskDraft();
    EXPECT_EQ(scene.model.candidate().subtasks.size(), 99U);
    EXPECT_EQ(scene.model.subtaskDraft(), QStringLiteral("   ")) << "a refused draft stays";

    scene.model.setSubtaskDraft(QStringLiteral("  milk \n"));
    scene.model.appendSubtaskDraft();
    EXPECT_EQ(scene.model.candidate().subtasks.back(), "milk");
    EXPECT_EQ(scene.model.subtaskDraft(), QString());
    // The 99 subtasks and "milk" make 100. From here the count blocks any draft, however valid its
    // text.
    EXPECT_TRUE(scene.model.subtaskDraftBlocked());

    scene.model.setSubtaskDraft(QStringLiteral("eggs"));
    EXPECT_FALSE(scene.model.canAppendSubtaskDraft());
    scene.model.appendSubtaskDraft();
    EXPECT_EQ(scene.model.candidate().subtasks.size(), 100U);
    EXPECT_EQ(scene.model.subtaskDraft(), QStringLiteral("eggs"));

    scene.model.removeSubtask(0);
    EXPECT_FALSE(scene.model.subtaskDraftBlocked());
    EXPECT_TRUE(scene.model.canAppendSubtaskDraft());

    // After the removal there are 99 again, so the refusal can come only from the draft's length.
    scene.model.setSubtaskDraft(QString::fromStdString(scalars(301)));
    EXPECT_FALSE(scene.model.canAppendSubtaskDraft());
}

TEST(AIExtractionCandidateEditorModelTest, RowsAreKeyedByPositionAndOutsidePositionsChangeNothing) {
    ModelScene scene(candidateOf("a", {"a", "b", "c"}));
    AIExtractionCandidateSubtasks* rows = scene.model.subtasks();
    QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
    const auto text = [rows](int row) {
        return rows->data(rows->index(row), AIExtractionCandidateSubtasks::textRole).toString();
    };

    // For three rows the valid positions are 0 to 2. The values tried are one below, one past the
    // end, and one far outside.
    for (const int outside : {-1, 3, 100}) {
        scene.model.removeSubtask(outside);
        scene.model.writeSubtask(outside, QStringLiteral("z"));
    }
    EXPECT_EQ(scene.model.candidate().subtasks, (std::vector<std::string>{"a", "b", "c"}));

    scene.model.removeSubtask(0);

    EXPECT_EQ(scene.model.candidate().subtasks, (std::vector<std::string>{"b", "c"}));
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(text(0), QStringLiteral("b"));
    EXPECT_EQ(text(1), QStringLiteral("c"));
    ASSERT_EQ(removed.count(), 1);
    // Argument 1 of rowsRemoved is the first removed row. Removing position 0 from a, b, c drops
    // row 2 and rewrites rows 0 and 1 as b and c, which gives the two dataChanged signals. A view
    // thus keeps its first two rows and sees new texts in them.
    EXPECT_EQ(removed.front().at(1).toInt(), 2) << "the last row goes, the others take new texts";
    EXPECT_EQ(changed.count(), 2);

    // Emptying a row does not delete it. It stays as a blank subtask, and that alone disables
    // Done.
    scene.model.writeSubtask(1, QString());
    EXPECT_EQ(text(1), QString()) << "an emptied row stays";
    EXPECT_TRUE(scene.model.doneDisabled());

    const auto configuration =
        rows->data(rows->index(1), AIExtractionCandidateSubtasks::configurationRole)
            .value<uikit_text::TextInputConfigurationValue>()
            .configuration();
    // The identifier carries the position, so after a removal it names whichever subtask has moved
    // there.
    EXPECT_EQ(configuration.accessibilityIdentifier, "ai-extraction-editor-subtask-1");
    EXPECT_EQ(configuration.maxLength, 300);
    EXPECT_EQ(configuration.placeholder, "Add item");
    EXPECT_EQ(configuration.accessibilityLabel, "Subtasks");
}

TEST(AIExtractionCandidateEditorModelTest, TheInputsCarryTheirLimitsAndTextsInTheLocale) {
    ModelScene scene(candidateOf("a"));
    scene.model.setLocale(l10n::AppLocale::enXA);
    const auto title = scene.model.titleConfiguration().configuration();
    const auto memo = scene.model.memoConfiguration().configuration();

    EXPECT_EQ(title.accessibilityIdentifier, "ai-extraction-editor-title");
    EXPECT_EQ(title.maxLength, 200);
    EXPECT_EQ(memo.accessibilityIdentifier, "ai-extraction-editor-memo");
    EXPECT_EQ(memo.maxLength, 10000);
    // Being unlike the English text shows that the placeholder went through the locale; the next
    // check ties the spoken label to the same text.
    EXPECT_NE(title.placeholder, std::optional<std::string>("Title")) << "the pseudo-locale's";
    EXPECT_EQ(title.placeholder, std::optional(title.accessibilityLabel));
    for (const auto* configuration : {&title, &memo}) {
        EXPECT_TRUE(configuration->resignsFirstResponderOnSubmit);
        EXPECT_EQ(configuration->relativeTo, uikit_text::TextInputFontStyle::callout);
        // The inputs do not trim while editing, which agrees with Done handing back " T " as
        // typed.
        EXPECT_EQ(configuration->normalizeText(" x "), " x ");
    }
}

}  // namespace ai_extraction_candidate_editor_model_test
}  // namespace quorla::ui
