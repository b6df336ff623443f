/*
 * Covers the rules that decide when an edited task title and note are saved. The planner compares
 * the draft with the last saved content and, depending on what triggered the flush, picks a save,
 * a title revert, a title error or nothing. The state machine around it takes one event at a time
 * and returns a new state plus the effects the caller has to carry out. It keeps one save in
 * flight, remembers a flush that arrives meanwhile, and runs it when the save completes. Small
 * builders keep the event scripts readable, and most state tests feed such a script from the same
 * starting content and compare the collected effects. The last tests fix the JSON forms.
 */
#include "AppLogic/TaskDetail/TaskDetailAutosaveLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::app_logic {
namespace {

using AutosaveEvent = TaskDetailAutosaveEvent;
using AutosaveEffect = TaskDetailAutosaveEffect;
using AutosavePlan = TaskDetailAutosavePlan;
using AutosaveState = TaskDetailAutosaveState;
using AutosaveTrigger = TaskDetailAutosaveTrigger;
using TaskDetailAutosaveLogic::plan;
using TaskDetailAutosaveLogic::transition;

// Both texts are over their limits. For the title, 200 letters still pass, so 201 is the shortest
// that fails.
const std::string kOverlongNote(10001, 'n');
const std::string kOverlongTitle(201, 't');

// This and the builders below wrap one alternative in the event or effect type, so that the tables
// read as scripts.
AutosaveEvent titleEdit(std::string value) {
    return {AutosaveEvent::SetDraftField{.field = TaskDetailContentField::title,
                                         .value = std::move(value)}};
}
AutosaveEvent noteEdit(std::string value) {
    return {AutosaveEvent::SetDraftField{.field = TaskDetailContentField::note,
                                         .value = std::move(value)}};
}
AutosaveEvent flushEvent(AutosaveTrigger trigger) {
    return {AutosaveEvent::Flush{trigger}};
}
// A successful completion carries no content, so the state has to remember what it sent in order
// to know what is now saved.
AutosaveEvent savedEvent() {
    return {AutosaveEvent::SaveCompleted{{TaskDetailAutosaveSaveResult::Success{}}}};
}
// The code is opaque to the state machine, which hands it on unchanged in the failure effect.
AutosaveEvent failedEvent(std::string code) {
    return {AutosaveEvent::SaveCompleted{{TaskDetailAutosaveSaveResult::Failure{std::move(code)}}}};
}
AutosaveEvent remoteEvent(std::string title, std::string note) {
    return {AutosaveEvent::SyncRemote{{.title = std::move(title), .note = std::move(note)}}};
}
// False takes the deletion back, for instance when it failed, and lets saves through again.
AutosaveEvent deletedEvent(bool deleted) {
    return {AutosaveEvent::SetDeleted{deleted}};
}

// The note is optional here but a plain string in the draft: an empty note is sent as absent and
// stored again as an empty string.
TaskDetailSaveContent saveContentOf(std::string title, std::optional<std::string> note) {
    return {.title = std::move(title), .note = std::move(note)};
}
AutosaveEffect saveEffect(std::string title, std::optional<std::string> note,
                          AutosaveTrigger trigger) {
    return {AutosaveEffect::Save{.content = saveContentOf(std::move(title), std::move(note)),
                                 .trigger = trigger}};
}
// Carries the title that the draft goes back to, so the caller can put it into the input field.
AutosaveEffect revertedEffect(std::string title) {
    return {AutosaveEffect::TitleReverted{std::move(title)}};
}
AutosaveEffect invalidEffect(TaskDetailTitleIssue issue) {
    return {AutosaveEffect::TitleInvalid{issue}};
}
// The trigger is that of the save that failed, not that of a flush waiting behind it.
AutosaveEffect saveFailedEffect(std::string code, AutosaveTrigger trigger) {
    return {AutosaveEffect::SaveFailed{.code = std::move(code), .trigger = trigger}};
}

// Feeds the events one by one, each to the state the previous one returned, and collects every
// effect in order.
struct AutosaveRun {
    // The state after the last event; intermediate states are not kept.
    AutosaveState state;
    std::vector<AutosaveEffect> effects;
};

AutosaveRun feedAutosave(AutosaveState state, const std::vector<AutosaveEvent>& events) {
    AutosaveRun run{.state = std::move(state), .effects = {}};
    for (const AutosaveEvent& event : events) {
        TaskDetailAutosaveTransition next = transition(run.state, event);
        run.state = std::move(next.state);
        // Appends in order, because the tests compare the sequence too: a title revert, for
        // example, has to come before the save that follows it.
        run.effects.insert(run.effects.end(), next.effects.begin(), next.effects.end());
    }
    return run;
}

// Draft and saved content start out equal, so a flush without an edit has nothing to save.
AutosaveState initialAutosave(std::string title = "Buy", std::string note = "old") {
    return AutosaveState::initial({.title = std::move(title), .note = std::move(note)});
}

TEST(TaskDetailAutosaveLogicTest, TitleIssueCountsScalars) {
    struct Case {
        const char* name;
        std::string title;
        std::optional<TaskDetailTitleIssue> expected;
    };
    // U+1F469 U+200D U+1F467: one grapheme cluster of three scalars.
    const std::string family = "\U0001F469\u200D\U0001F467";
    // 66 families of three scalars make 198, within the limit, and one more makes 201. Counted as
    // visible characters, 67 would pass easily.
    std::string sixtySixFamilies;
    for (int i = 0; i < 66; ++i) {
        sixtySixFamilies += family;
    }
    // A single space is a valid title, as nothing is trimmed here. In the last row an emoji
    // replaces one of 200 letters: that is still 200 scalars, although it is 203 bytes in UTF-8
    // and 201 units in UTF-16, so either of those counts would wrongly refuse it.
    const std::vector<Case> cases{
        {"empty", "", TaskDetailTitleIssue::required},
        {"a space", " ", std::nullopt},
        {"200 letters", std::string(200, 'a'), std::nullopt},
        {"201 letters", kOverlongTitle, TaskDetailTitleIssue::tooLong},
        {"198 scalars in 66 clusters", sixtySixFamilies, std::nullopt},
        {"201 scalars in 67 clusters", sixtySixFamilies + family, TaskDetailTitleIssue::tooLong},
        {"200 supplementary scalars", std::string(200, 'x').replace(0, 1, "\U0001F600"),
         std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskDetailAutosaveLogic::titleIssue(row.title), row.expected);
    }
}

// A three-way merge of one field. Whether the user has an unsaved edit is told by comparing the
// draft with the saved text, so the saved text must follow the remote one even when the draft is
// kept.
TEST(TaskDetailAutosaveLogicTest, SyncDraftFieldKeepsAnUnsavedEdit) {
    struct Case {
        const char* name;
        std::string draft;
        std::string saved;
        std::string remote;
        TaskDetailDraftFieldSync expected;
    };
    // With draft "edit", saved "old" and remote "new", the draft stays and saved becomes "new", so
    // the edit still counts as unsaved and a later flush writes it over the remote text. With
    // draft and saved both "old", both take "new". Comparison is by exact text: the two spellings
    // of the accented letter look alike but count as a remote change.
    const std::vector<Case> cases{
        {"remote equals saved", "edit", "old", "old", {.draft = "edit", .saved = "old"}},
        {"no local edit takes the remote text",
         "old",
         "old",
         "new",
         {.draft = "new", .saved = "new"}},
        {"a local edit survives", "edit", "old", "new", {.draft = "edit", .saved = "new"}},
        {"decomposed remote differs from precomposed",
         "\u00E9",
         "\u00E9",
         "e\u0301",
         {.draft = "e\u0301", .saved = "e\u0301"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskDetailAutosaveLogic::syncDraftField(row.draft, row.saved, row.remote),
                  row.expected);
    }
}

// The trigger decides how an invalid draft is handled. Blur reports a bad title to the user and
// saves nothing, not even a changed note. Leave cannot ask any more, so it puts the saved title
// back and still saves the note. Background and interval run while the user may be typing, so they
// leave a bad title out without reverting or reporting it.
TEST(TaskDetailAutosaveLogicTest, PlanRules) {
    struct Case {
        const char* name;
        TaskDetailContentDraft draft;
        TaskDetailContentDraft saved;
        // Takes precedence over everything else: a task being deleted gets no save, no revert and
        // no title error.
        bool deleted;
        AutosaveTrigger trigger;
        AutosavePlan expected;
    };
    const TaskDetailContentDraft stored{.title = "Buy", .note = "old"};
    // A save always carries both fields. One that is left out is therefore filled with its saved
    // text, and revertTitle tells whether the draft's title has to go back as well.
    const auto saving = [](std::string title, std::optional<std::string> note, bool revert) {
        return AutosavePlan{AutosavePlan::Save{
            .content = saveContentOf(std::move(title), std::move(note)), .revertTitle = revert}};
    };
    const AutosavePlan none{AutosavePlan::None{}};
    // A long note is sent on blur, but leave and interval drop it: with the title "Buy milk" the
    // interval saves "Buy milk" together with the old note, and with an unchanged title leave
    // plans nothing. An empty title with a new note becomes a save of "Buy" and "new" on both
    // leave and background, but only leave sets the revert flag. A stored title that is already
    // too long is still reverted on leave although nobody edited it, while background plans
    // nothing for it.
    const std::vector<Case> cases{
        {"deleted plans nothing",
         {.title = "", .note = "x"},
         stored,
         true,
         AutosaveTrigger::leave,
         none},
        {"blur without change", stored, stored, false, AutosaveTrigger::blur, none},
        {"blur refuses an empty title even with a new note",
         {.title = "", .note = "new"},
         stored,
         false,
         AutosaveTrigger::blur,
         {AutosavePlan::TitleInvalid{TaskDetailTitleIssue::required}}},
        {"blur refuses a long title",
         {.title = kOverlongTitle, .note = "old"},
         stored,
         false,
         AutosaveTrigger::blur,
         {AutosavePlan::TitleInvalid{TaskDetailTitleIssue::tooLong}}},
        {"blur sends a long note",
         {.title = "Buy", .note = kOverlongNote},
         stored,
         false,
         AutosaveTrigger::blur,
         saving("Buy", kOverlongNote, false)},
        {"blur writes an emptied note as absent",
         {.title = "Buy", .note = ""},
         stored,
         false,
         AutosaveTrigger::blur,
         saving("Buy", std::nullopt, false)},
        {"leave saves a valid change",
         {.title = "Buy milk", .note = "old"},
         stored,
         false,
         AutosaveTrigger::leave,
         saving("Buy milk", "old", false)},
        {"leave drops a long note",
         {.title = "Buy", .note = kOverlongNote},
         stored,
         false,
         AutosaveTrigger::leave,
         none},
        {"leave reverts an empty title",
         {.title = "", .note = "old"},
         stored,
         false,
         AutosaveTrigger::leave,
         {AutosavePlan::RevertTitle{}}},
        {"leave reverts the title and saves the note",
         {.title = "", .note = "new"},
         stored,
         false,
         AutosaveTrigger::leave,
         saving("Buy", "new", true)},
        {"leave reverts an unedited stored long title",
         {.title = kOverlongTitle, .note = "old"},
         {.title = kOverlongTitle, .note = "old"},
         false,
         AutosaveTrigger::leave,
         {AutosavePlan::RevertTitle{}}},
        {"background leaves an invalid title out",
         {.title = "", .note = "new"},
         stored,
         false,
         AutosaveTrigger::background,
         saving("Buy", "new", false)},
        {"interval with only an invalid title",
         {.title = "", .note = "old"},
         stored,
         false,
         AutosaveTrigger::interval,
         none},
        {"interval drops a long note but saves the title",
         {.title = "Buy milk", .note = kOverlongNote},
         stored,
         false,
         AutosaveTrigger::interval,
         saving("Buy milk", "old", false)},
        {"background with an unedited stored long title",
         {.title = kOverlongTitle, .note = "old"},
         {.title = kOverlongTitle, .note = "old"},
         false,
         AutosaveTrigger::background,
         none},
        {"decomposed letters are a change",
         {.title = "Caf" + std::string("e\u0301"), .note = "old"},
         {.title = "Caf\u00E9", .note = "old"},
         false,
         AutosaveTrigger::interval,
         saving("Cafe\u0301", "old", false)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(plan(row.draft, row.saved, row.deleted, row.trigger), row.expected);
    }
}

// Runs the leave rules through the state machine, where the revert has to reach the draft as well
// as the effects.
TEST(TaskDetailAutosaveLogicTest, LeaveWithAnEmptyTitleRevertsIt) {
    struct Case {
        const char* name;
        std::vector<AutosaveEvent> events;
        std::vector<AutosaveEffect> effects;
        std::optional<TaskDetailAutosaveInFlight> inFlight;
    };
    // The revert comes first and the save second. When the note is unchanged, the revert alone
    // remains and nothing is left in flight.
    const std::vector<Case> cases{
        {"note changed",
         {titleEdit(""), noteEdit("new"), flushEvent(AutosaveTrigger::leave)},
         {revertedEffect("Buy"), saveEffect("Buy", "new", AutosaveTrigger::leave)},
         TaskDetailAutosaveInFlight{.content = saveContentOf("Buy", "new"),
                                    .trigger = AutosaveTrigger::leave}},
        {"note unchanged",
         {titleEdit(""), flushEvent(AutosaveTrigger::leave)},
         {revertedEffect("Buy")},
         std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        const AutosaveRun run = feedAutosave(initialAutosave(), row.events);

        EXPECT_EQ(run.effects, row.effects);
        EXPECT_EQ(run.state.draft.title, "Buy");
        // The view counts as left in both cases, whether or not a save was needed.
        EXPECT_TRUE(run.state.left);
        EXPECT_EQ(run.state.inFlight, row.inFlight);
    }
}

TEST(TaskDetailAutosaveLogicTest, BlurWithAnEmptyTitleChangesNothing) {
    // The first note equals the saved one and the second is a real change. Both must end the same
    // way, since a bad title blocks the whole save on blur.
    for (const std::string note : {"old", "new"}) {
        SCOPED_TRACE(note);
        const AutosaveState edited =
            feedAutosave(initialAutosave(), {titleEdit(""), noteEdit(note)}).state;

        const TaskDetailAutosaveTransition next =
            transition(edited, flushEvent(AutosaveTrigger::blur));

        EXPECT_EQ(next.effects, std::vector{invalidEffect(TaskDetailTitleIssue::required)});
        // Compares the complete state: the empty title stays in the draft for the user to correct,
        // and neither a save nor a pending flush is recorded.
        EXPECT_EQ(next.state, edited);
    }
}

// Only one pending trigger is stored, so when two flushes arrive during a save, the one with the
// stronger rules must win regardless of order.
TEST(TaskDetailAutosaveLogicTest, KeepsTheStrongestTriggerDuringASave) {
    struct Case {
        const char* name;
        AutosaveTrigger first;
        AutosaveTrigger second;
        AutosaveTrigger pending;
    };
    // The rows show leave above blur, background above both blur and interval, and blur above
    // interval. If the later trigger simply replaced the earlier one, a blur followed by an
    // interval would lose its title check.
    const std::vector<Case> cases{
        {"blur then interval", AutosaveTrigger::blur, AutosaveTrigger::interval,
         AutosaveTrigger::blur},
        {"blur then leave", AutosaveTrigger::blur, AutosaveTrigger::leave, AutosaveTrigger::leave},
        {"background then blur", AutosaveTrigger::background, AutosaveTrigger::blur,
         AutosaveTrigger::background},
        {"interval then background", AutosaveTrigger::interval, AutosaveTrigger::background,
         AutosaveTrigger::background},
        {"blur then blur", AutosaveTrigger::blur, AutosaveTrigger::blur, AutosaveTrigger::blur},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        // The first blur starts a save that never completes in this script, so the two flushes
        // after it can only be queued.
        const AutosaveRun run = feedAutosave(
            initialAutosave(), {titleEdit("Buy milk"), flushEvent(AutosaveTrigger::blur),
                                flushEvent(row.first), flushEvent(row.second)});

        // Only the first flush has an effect; the queued ones stay silent until a completion
        // arrives.
        EXPECT_EQ(run.effects, std::vector{saveEffect("Buy milk", "old", AutosaveTrigger::blur)});
        EXPECT_EQ(run.state.pendingTrigger, row.pending);
        // This holds for the queued leave too, which takes effect when it is run and not when it
        // is received.
        EXPECT_FALSE(run.state.left);
    }
}

// A completion first settles the save in flight and then runs the pending flush against the
// updated saved content. The order matters: run the other way round, the flush would send the same
// content again.
TEST(TaskDetailAutosaveLogicTest, CompletionsAndTheQueuedFlush) {
    struct Case {
        const char* name;
        std::vector<AutosaveEvent> events;
        std::vector<AutosaveEffect> effects;
        // What counts as stored afterwards: the content of the completed save, not the draft at
        // that moment.
        TaskDetailContentDraft saved;
        std::optional<TaskDetailAutosaveInFlight> inFlight;
    };
    const TaskDetailContentDraft stored{.title = "Buy", .note = "old"};
    // After a failure the saved text is still "Buy", so the pending interval sends "Buy milk"
    // again; after a success the same interval finds nothing new. A note typed during the save is
    // not part of what was stored, and it goes out only if a flush is waiting. Completions with
    // nothing in flight are dropped, which also covers a second answer to the same save. In the
    // last row the pending leave reverts to "Buy milk" and not to "Buy", because the save that has
    // just completed moved the saved title.
    const std::vector<Case> cases{
        {"a failure retries through the pending interval against the unchanged saved content",
         {titleEdit("Buy milk"), flushEvent(AutosaveTrigger::blur),
          flushEvent(AutosaveTrigger::interval), failedEvent("X")},
         {saveEffect("Buy milk", "old", AutosaveTrigger::blur),
          saveFailedEffect("X", AutosaveTrigger::blur),
          saveEffect("Buy milk", "old", AutosaveTrigger::interval)},
         stored,
         TaskDetailAutosaveInFlight{.content = saveContentOf("Buy milk", "old"),
                                    .trigger = AutosaveTrigger::interval}},
        {"success stores the content; the pending flush finds nothing new",
         {titleEdit("Buy milk"), flushEvent(AutosaveTrigger::blur),
          flushEvent(AutosaveTrigger::interval), savedEvent()},
         {saveEffect("Buy milk", "old", AutosaveTrigger::blur)},
         {.title = "Buy milk", .note = "old"},
         std::nullopt},
        {"an edit during the save is saved by the pending flush",
         {titleEdit("Buy milk"), flushEvent(AutosaveTrigger::blur), noteEdit("new"),
          flushEvent(AutosaveTrigger::background), savedEvent()},
         {saveEffect("Buy milk", "old", AutosaveTrigger::blur),
          saveEffect("Buy milk", "new", AutosaveTrigger::background)},
         {.title = "Buy milk", .note = "old"},
         TaskDetailAutosaveInFlight{.content = saveContentOf("Buy milk", "new"),
                                    .trigger = AutosaveTrigger::background}},
        {"an edit during the save stays unsaved without a pending flush",
         {titleEdit("Buy milk"), flushEvent(AutosaveTrigger::blur), noteEdit("new"), savedEvent()},
         {saveEffect("Buy milk", "old", AutosaveTrigger::blur)},
         {.title = "Buy milk", .note = "old"},
         std::nullopt},
        {"a completion with nothing in flight is ignored",
         {titleEdit("Buy milk"), savedEvent(), failedEvent("X")},
         {},
         stored,
         std::nullopt},
        {"a duplicate completion is ignored",
         {titleEdit("Buy milk"), flushEvent(AutosaveTrigger::blur), savedEvent(), failedEvent("X")},
         {saveEffect("Buy milk", "old", AutosaveTrigger::blur)},
         {.title = "Buy milk", .note = "old"},
         std::nullopt},
        {"a cleared note is stored as empty",
         {noteEdit(""), flushEvent(AutosaveTrigger::blur), savedEvent()},
         {saveEffect("Buy", std::nullopt, AutosaveTrigger::blur)},
         {.title = "Buy", .note = ""},
         std::nullopt},
        {"the pending leave reverts an invalid title",
         {titleEdit("Buy milk"), flushEvent(AutosaveTrigger::blur), titleEdit(""),
          flushEvent(AutosaveTrigger::leave), savedEvent()},
         {saveEffect("Buy milk", "old", AutosaveTrigger::blur), revertedEffect("Buy milk")},
         {.title = "Buy milk", .note = "old"},
         std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        const AutosaveRun run = feedAutosave(initialAutosave(), row.events);

        EXPECT_EQ(run.effects, row.effects);
        EXPECT_EQ(run.state.saved, row.saved);
        EXPECT_EQ(run.state.inFlight, row.inFlight);
        // Holds for each row: a completion uses up the pending trigger even when its flush plans
        // nothing.
        EXPECT_EQ(run.state.pendingTrigger, std::nullopt);
    }
}

// Checks the final draft and the final saved content separately, since remote changes move the
// saved side while edits move the draft.
TEST(TaskDetailAutosaveLogicTest, StoredVersionsDeletionAndLeaving) {
    struct Case {
        const char* name;
        std::vector<AutosaveEvent> events;
        std::vector<AutosaveEffect> effects;
        TaskDetailContentDraft draft;
        TaskDetailContentDraft saved;
    };
    // A remote title "Sell" becomes the saved text under a local edit, so the next flush
    // overwrites it with "Buy milk". When the content being saved arrives from the remote side
    // first, the later completion changes nothing and the next blur has nothing to send. After a
    // leave, another leave does nothing, but a blur still saves late edits. A leave during a
    // deletion is not recorded, so a leave after the deletion is taken back works normally. In the
    // last three rows saved stays "Buy", as no completion was fed.
    const std::vector<Case> cases{
        {"a remote change without local edits is taken and not saved back",
         {remoteEvent("Sell", "remote"), flushEvent(AutosaveTrigger::blur)},
         {},
         {.title = "Sell", .note = "remote"},
         {.title = "Sell", .note = "remote"}},
        {"a local edit survives a remote change and is saved over it",
         {titleEdit("Buy milk"), remoteEvent("Sell", "old"), flushEvent(AutosaveTrigger::interval)},
         {saveEffect("Buy milk", "old", AutosaveTrigger::interval)},
         {.title = "Buy milk", .note = "old"},
         {.title = "Sell", .note = "old"}},
        {"the content being saved arrives before its completion",
         {titleEdit("Buy milk"), flushEvent(AutosaveTrigger::blur), remoteEvent("Buy milk", "old"),
          savedEvent(), flushEvent(AutosaveTrigger::blur)},
         {saveEffect("Buy milk", "old", AutosaveTrigger::blur)},
         {.title = "Buy milk", .note = "old"},
         {.title = "Buy milk", .note = "old"}},
        {"deletion suppresses saves until it fails",
         {titleEdit("Buy milk"), deletedEvent(true), flushEvent(AutosaveTrigger::blur),
          flushEvent(AutosaveTrigger::interval), deletedEvent(false),
          flushEvent(AutosaveTrigger::blur)},
         {saveEffect("Buy milk", "old", AutosaveTrigger::blur)},
         {.title = "Buy milk", .note = "old"},
         {.title = "Buy", .note = "old"}},
        {"a second leave is a no-op, a blur still saves",
         {flushEvent(AutosaveTrigger::leave), titleEdit("Buy milk"),
          flushEvent(AutosaveTrigger::leave), flushEvent(AutosaveTrigger::blur)},
         {saveEffect("Buy milk", "old", AutosaveTrigger::blur)},
         {.title = "Buy milk", .note = "old"},
         {.title = "Buy", .note = "old"}},
        {"a leave during deletion does not count as left",
         {deletedEvent(true), flushEvent(AutosaveTrigger::leave), deletedEvent(false),
          titleEdit("Buy milk"), flushEvent(AutosaveTrigger::leave)},
         {saveEffect("Buy milk", "old", AutosaveTrigger::leave)},
         {.title = "Buy milk", .note = "old"},
         {.title = "Buy", .note = "old"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        const AutosaveRun run = feedAutosave(initialAutosave(), row.events);

        EXPECT_EQ(run.effects, row.effects);
        EXPECT_EQ(run.state.draft, row.draft);
        EXPECT_EQ(run.state.saved, row.saved);
    }
}

// Looks at the flags directly, where the test above sees them only through their effects.
TEST(TaskDetailAutosaveLogicTest, LeftAndDeletedFlags) {
    const AutosaveState left =
        feedAutosave(initialAutosave(), {flushEvent(AutosaveTrigger::leave)}).state;
    const AutosaveState leftWhileDeleted =
        feedAutosave(initialAutosave(), {deletedEvent(true), flushEvent(AutosaveTrigger::leave)})
            .state;
    // The edit matters: without a change the blur would start no save, and the leave below would
    // be carried out at once.
    const AutosaveState saving =
        feedAutosave(initialAutosave(), {titleEdit("x"), flushEvent(AutosaveTrigger::blur)}).state;

    EXPECT_TRUE(left.left);
    EXPECT_FALSE(leftWhileDeleted.left);
    EXPECT_TRUE(leftWhileDeleted.deleted);
    EXPECT_FALSE(transition(saving, flushEvent(AutosaveTrigger::leave)).state.left)
        << "a leave queued behind a save is not carried out yet";
}

// The JSON type keeps keys in insertion order, so the dumped text can be compared literally. The
// default nlohmann type sorts them, which would put note before title.
TEST(TaskDetailAutosaveLogicTest, CodedForms) {
    using Json = nlohmann::ordered_json;
    using domain::testing::vary;

    EXPECT_EQ(Json(TaskDetailContentDraft{.title = "t", .note = "n"}).dump(),
              R"({"title":"t","note":"n"})");
    EXPECT_EQ(Json(saveContentOf("t", "n")).dump(), R"({"title":"t","note":"n"})");
    // An absent note is left out when writing, but the next check shows that an explicit null is
    // read as absent too.
    EXPECT_EQ(Json(saveContentOf("t", std::nullopt)).dump(), R"({"title":"t"})");
    EXPECT_EQ(Json::parse(R"({"title":"t","note":null})").get<TaskDetailSaveContent>(),
              saveContentOf("t", std::nullopt));
    EXPECT_EQ(Json(TaskDetailDraftFieldSync{.draft = "d", .saved = "s"}).dump(),
              R"({"draft":"d","saved":"s"})");
    // Triggers and title issues are written in upper case, while content fields use the lower-case
    // name of the JSON key they stand for.
    EXPECT_EQ(Json(AutosaveTrigger::background), "BACKGROUND");
    EXPECT_EQ(Json(TaskDetailTitleIssue::tooLong), "TOO_LONG");
    EXPECT_EQ(Json(TaskDetailContentField::note), "note");

    // Each alternative differs from the value in the sample, so a field that was ignored would not
    // go unnoticed. A new field needs a line in its list.
    domain::testing::expectEveryFieldCounts<Json>(
        TaskDetailContentDraft{.title = "t", .note = "n"},
        {vary("title", &TaskDetailContentDraft::title, "u"),
         vary("note", &TaskDetailContentDraft::note, "o")});
    domain::testing::expectEveryFieldCounts<Json>(
        saveContentOf("t", "n"), {vary("title", &TaskDetailSaveContent::title, "u"),
                                  vary("note", &TaskDetailSaveContent::note, std::string("o"))});
    domain::testing::expectEveryFieldCounts<Json>(
        TaskDetailDraftFieldSync{.draft = "d", .saved = "s"},
        {vary("draft", &TaskDetailDraftFieldSync::draft, "e"),
         vary("saved", &TaskDetailDraftFieldSync::saved, "t")});
}

// Missing keys are refused and not filled with defaults. A draft needs both of its keys, while
// save content needs only the title, as a missing note has a meaning there.
TEST(TaskDetailAutosaveLogicTest, DecodingRefusesMissingKeysAndUnknownRawValues) {
    using Json = nlohmann::ordered_json;

    EXPECT_THROW(Json::parse(R"({"title":"t"})").get<TaskDetailContentDraft>(), Json::exception);
    EXPECT_THROW(Json::parse(R"({"note":"n"})").get<TaskDetailSaveContent>(), Json::exception);
    EXPECT_THROW(Json::parse(R"({"draft":"d"})").get<TaskDetailDraftFieldSync>(), Json::exception);
    // Raw values match by exact case, so the lower-case trigger and issue and the capitalized
    // field name are all unknown.
    EXPECT_THROW(Json("blur").get<AutosaveTrigger>(), Json::exception);
    EXPECT_THROW(Json("required").get<TaskDetailTitleIssue>(), Json::exception);
    EXPECT_THROW(Json("Title").get<TaskDetailContentField>(), Json::exception);
    EXPECT_EQ(domain::fromRawValue<AutosaveTrigger>("INTERVAL"), AutosaveTrigger::interval);
    EXPECT_EQ(domain::toRawValue(AutosaveTrigger::leave), "LEAVE");
}

}  // namespace
}  // namespace quorla::app_logic
