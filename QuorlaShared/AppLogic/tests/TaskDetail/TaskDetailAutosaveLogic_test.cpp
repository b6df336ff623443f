#include "AppLogic/TaskDetail/TaskDetailAutosaveLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Domain/testing/FieldVariations.h"

namespace quorla::app_logic {
namespace {

using Event = TaskDetailAutosaveEvent;
using Effect = TaskDetailAutosaveEffect;
using Plan = TaskDetailAutosavePlan;
using State = TaskDetailAutosaveState;
using Trigger = TaskDetailAutosaveTrigger;
using TaskDetailAutosaveLogic::plan;
using TaskDetailAutosaveLogic::transition;

const std::string kLongNote(10001, 'n');
const std::string kLongTitle(201, 't');

Event setTitle(std::string value) {
    return {
        Event::SetDraftField{.field = TaskDetailContentField::title, .value = std::move(value)}};
}
Event setNote(std::string value) {
    return {Event::SetDraftField{.field = TaskDetailContentField::note, .value = std::move(value)}};
}
Event flush(Trigger trigger) {
    return {Event::Flush{trigger}};
}
Event succeeded() {
    return {Event::SaveCompleted{{TaskDetailAutosaveSaveResult::Success{}}}};
}
Event failed(std::string code) {
    return {Event::SaveCompleted{{TaskDetailAutosaveSaveResult::Failure{std::move(code)}}}};
}
Event syncRemote(std::string title, std::string note) {
    return {Event::SyncRemote{{.title = std::move(title), .note = std::move(note)}}};
}
Event setDeleted(bool deleted) {
    return {Event::SetDeleted{deleted}};
}

TaskDetailSaveContent content(std::string title, std::optional<std::string> note) {
    return {.title = std::move(title), .note = std::move(note)};
}
Effect save(std::string title, std::optional<std::string> note, Trigger trigger) {
    return {
        Effect::Save{.content = content(std::move(title), std::move(note)), .trigger = trigger}};
}
Effect reverted(std::string title) {
    return {Effect::TitleReverted{std::move(title)}};
}
Effect invalid(TaskDetailTitleIssue issue) {
    return {Effect::TitleInvalid{issue}};
}
Effect saveFailed(std::string code, Trigger trigger) {
    return {Effect::SaveFailed{.code = std::move(code), .trigger = trigger}};
}

// Feeds the events one by one, each to the state the previous one returned, and collects every
// effect in order.
struct AutosaveRun {
    State state;
    std::vector<Effect> effects;
};

AutosaveRun feed(State state, const std::vector<Event>& events) {
    AutosaveRun run{.state = std::move(state), .effects = {}};
    for (const Event& event : events) {
        TaskDetailAutosaveTransition next = transition(run.state, event);
        run.state = std::move(next.state);
        run.effects.insert(run.effects.end(), next.effects.begin(), next.effects.end());
    }
    return run;
}

State initial(std::string title = "Buy", std::string note = "old") {
    return State::initial({.title = std::move(title), .note = std::move(note)});
}

TEST(TaskDetailAutosaveLogicTest, TitleIssueCountsScalars) {
    struct Case {
        const char* name;
        std::string title;
        std::optional<TaskDetailTitleIssue> expected;
    };
    // U+1F469 U+200D U+1F467: one grapheme cluster of three scalars.
    const std::string family = "\U0001F469\u200D\U0001F467";
    std::string sixtySixFamilies;
    for (int i = 0; i < 66; ++i) {
        sixtySixFamilies += family;
    }
    const std::vector<Case> cases{
        {"empty", "", TaskDetailTitleIssue::required},
        {"a space", " ", std::nullopt},
        {"200 letters", std::string(200, 'a'), std::nullopt},
        {"201 letters", kLongTitle, TaskDetailTitleIssue::tooLong},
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

TEST(TaskDetailAutosaveLogicTest, SyncDraftFieldKeepsAnUnsavedEdit) {
    struct Case {
        const char* name;
        std::string draft;
        std::string saved;
        std::string remote;
        TaskDetailDraftFieldSync expected;
    };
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

TEST(TaskDetailAutosaveLogicTest, PlanRules) {
    struct Case {
        const char* name;
        TaskDetailContentDraft draft;
        TaskDetailContentDraft saved;
        bool deleted;
        Trigger trigger;
        Plan expected;
    };
    const TaskDetailContentDraft stored{.title = "Buy", .note = "old"};
    const auto saving = [](std::string title, std::optional<std::string> note, bool revert) {
        return Plan{Plan::Save{.content = content(std::move(title), std::move(note)),
                               .revertTitle = revert}};
    };
    const Plan none{Plan::None{}};
    const std::vector<Case> cases{
        {"deleted plans nothing", {.title = "", .note = "x"}, stored, true, Trigger::leave, none},
        {"blur without change", stored, stored, false, Trigger::blur, none},
        {"blur refuses an empty title even with a new note",
         {.title = "", .note = "new"},
         stored,
         false,
         Trigger::blur,
         {Plan::TitleInvalid{TaskDetailTitleIssue::required}}},
        {"blur refuses a long title",
         {.title = kLongTitle, .note = "old"},
         stored,
         false,
         Trigger::blur,
         {Plan::TitleInvalid{TaskDetailTitleIssue::tooLong}}},
        {"blur sends a long note",
         {.title = "Buy", .note = kLongNote},
         stored,
         false,
         Trigger::blur,
         saving("Buy", kLongNote, false)},
        {"blur writes an emptied note as absent",
         {.title = "Buy", .note = ""},
         stored,
         false,
         Trigger::blur,
         saving("Buy", std::nullopt, false)},
        {"leave saves a valid change",
         {.title = "Buy milk", .note = "old"},
         stored,
         false,
         Trigger::leave,
         saving("Buy milk", "old", false)},
        {"leave drops a long note",
         {.title = "Buy", .note = kLongNote},
         stored,
         false,
         Trigger::leave,
         none},
        {"leave reverts an empty title",
         {.title = "", .note = "old"},
         stored,
         false,
         Trigger::leave,
         {Plan::RevertTitle{}}},
        {"leave reverts the title and saves the note",
         {.title = "", .note = "new"},
         stored,
         false,
         Trigger::leave,
         saving("Buy", "new", true)},
        {"leave reverts an unedited stored long title",
         {.title = kLongTitle, .note = "old"},
         {.title = kLongTitle, .note = "old"},
         false,
         Trigger::leave,
         {Plan::RevertTitle{}}},
        {"background leaves an invalid title out",
         {.title = "", .note = "new"},
         stored,
         false,
         Trigger::background,
         saving("Buy", "new", false)},
        {"interval with only an invalid title",
         {.title = "", .note = "old"},
         stored,
         false,
         Trigger::interval,
         none},
        {"interval drops a long note but saves the title",
         {.title = "Buy milk", .note = kLongNote},
         stored,
         false,
         Trigger::interval,
         saving("Buy milk", "old", false)},
        {"background with an unedited stored long title",
         {.title = kLongTitle, .note = "old"},
         {.title = kLongTitle, .note = "old"},
         false,
         Trigger::background,
         none},
        {"decomposed letters are a change",
         {.title = "Caf" + std::string("e\u0301"), .note = "old"},
         {.title = "Caf\u00E9", .note = "old"},
         false,
         Trigger::interval,
         saving("Cafe\u0301", "old", false)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(plan(row.draft, row.saved, row.deleted, row.trigger), row.expected);
    }
}

TEST(TaskDetailAutosaveLogicTest, LeaveWithAnEmptyTitleRevertsIt) {
    struct Case {
        const char* name;
        std::vector<Event> events;
        std::vector<Effect> effects;
        std::optional<TaskDetailAutosaveInFlight> inFlight;
    };
    const std::vector<Case> cases{
        {"note changed",
         {setTitle(""), setNote("new"), flush(Trigger::leave)},
         {reverted("Buy"), save("Buy", "new", Trigger::leave)},
         TaskDetailAutosaveInFlight{.content = content("Buy", "new"), .trigger = Trigger::leave}},
        {"note unchanged", {setTitle(""), flush(Trigger::leave)}, {reverted("Buy")}, std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        const AutosaveRun run = feed(initial(), row.events);

        EXPECT_EQ(run.effects, row.effects);
        EXPECT_EQ(run.state.draft.title, "Buy");
        EXPECT_TRUE(run.state.left);
        EXPECT_EQ(run.state.inFlight, row.inFlight);
    }
}

TEST(TaskDetailAutosaveLogicTest, BlurWithAnEmptyTitleChangesNothing) {
    for (const std::string note : {"old", "new"}) {
        SCOPED_TRACE(note);
        const State edited = feed(initial(), {setTitle(""), setNote(note)}).state;

        const TaskDetailAutosaveTransition next = transition(edited, flush(Trigger::blur));

        EXPECT_EQ(next.effects, std::vector{invalid(TaskDetailTitleIssue::required)});
        EXPECT_EQ(next.state, edited);
    }
}

TEST(TaskDetailAutosaveLogicTest, KeepsTheStrongestTriggerDuringASave) {
    struct Case {
        const char* name;
        Trigger first;
        Trigger second;
        Trigger pending;
    };
    const std::vector<Case> cases{
        {"blur then interval", Trigger::blur, Trigger::interval, Trigger::blur},
        {"blur then leave", Trigger::blur, Trigger::leave, Trigger::leave},
        {"background then blur", Trigger::background, Trigger::blur, Trigger::background},
        {"interval then background", Trigger::interval, Trigger::background, Trigger::background},
        {"blur then blur", Trigger::blur, Trigger::blur, Trigger::blur},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        const AutosaveRun run = feed(initial(), {setTitle("Buy milk"), flush(Trigger::blur),
                                                 flush(row.first), flush(row.second)});

        EXPECT_EQ(run.effects, std::vector{save("Buy milk", "old", Trigger::blur)});
        EXPECT_EQ(run.state.pendingTrigger, row.pending);
        EXPECT_FALSE(run.state.left);
    }
}

TEST(TaskDetailAutosaveLogicTest, CompletionsAndTheQueuedFlush) {
    struct Case {
        const char* name;
        std::vector<Event> events;
        std::vector<Effect> effects;
        TaskDetailContentDraft saved;
        std::optional<TaskDetailAutosaveInFlight> inFlight;
    };
    const TaskDetailContentDraft stored{.title = "Buy", .note = "old"};
    const std::vector<Case> cases{
        {"a failure retries through the pending interval against the unchanged saved content",
         {setTitle("Buy milk"), flush(Trigger::blur), flush(Trigger::interval), failed("X")},
         {save("Buy milk", "old", Trigger::blur), saveFailed("X", Trigger::blur),
          save("Buy milk", "old", Trigger::interval)},
         stored,
         TaskDetailAutosaveInFlight{.content = content("Buy milk", "old"),
                                    .trigger = Trigger::interval}},
        {"success stores the content; the pending flush finds nothing new",
         {setTitle("Buy milk"), flush(Trigger::blur), flush(Trigger::interval), succeeded()},
         {save("Buy milk", "old", Trigger::blur)},
         {.title = "Buy milk", .note = "old"},
         std::nullopt},
        {"an edit during the save is saved by the pending flush",
         {setTitle("Buy milk"), flush(Trigger::blur), setNote("new"), flush(Trigger::background),
          succeeded()},
         {save("Buy milk", "old", Trigger::blur), save("Buy milk", "new", Trigger::background)},
         {.title = "Buy milk", .note = "old"},
         TaskDetailAutosaveInFlight{.content = content("Buy milk", "new"),
                                    .trigger = Trigger::background}},
        {"an edit during the save stays unsaved without a pending flush",
         {setTitle("Buy milk"), flush(Trigger::blur), setNote("new"), succeeded()},
         {save("Buy milk", "old", Trigger::blur)},
         {.title = "Buy milk", .note = "old"},
         std::nullopt},
        {"a completion with nothing in flight is ignored",
         {setTitle("Buy milk"), succeeded(), failed("X")},
         {},
         stored,
         std::nullopt},
        {"a duplicate completion is ignored",
         {setTitle("Buy milk"), flush(Trigger::blur), succeeded(), failed("X")},
         {save("Buy milk", "old", Trigger::blur)},
         {.title = "Buy milk", .note = "old"},
         std::nullopt},
        {"a cleared note is stored as empty",
         {setNote(""), flush(Trigger::blur), succeeded()},
         {save("Buy", std::nullopt, Trigger::blur)},
         {.title = "Buy", .note = ""},
         std::nullopt},
        {"the pending leave reverts an invalid title",
         {setTitle("Buy milk"), flush(Trigger::blur), setTitle(""), flush(Trigger::leave),
          succeeded()},
         {save("Buy milk", "old", Trigger::blur), reverted("Buy milk")},
         {.title = "Buy milk", .note = "old"},
         std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        const AutosaveRun run = feed(initial(), row.events);

        EXPECT_EQ(run.effects, row.effects);
        EXPECT_EQ(run.state.saved, row.saved);
        EXPECT_EQ(run.state.inFlight, row.inFlight);
        EXPECT_EQ(run.state.pendingTrigger, std::nullopt);
    }
}

TEST(TaskDetailAutosaveLogicTest, StoredVersionsDeletionAndLeaving) {
    struct Case {
        const char* name;
        std::vector<Event> events;
        std::vector<Effect> effects;
        TaskDetailContentDraft draft;
        TaskDetailContentDraft saved;
    };
    const std::vector<Case> cases{
        {"a remote change without local edits is taken and not saved back",
         {syncRemote("Sell", "remote"), flush(Trigger::blur)},
         {},
         {.title = "Sell", .note = "remote"},
         {.title = "Sell", .note = "remote"}},
        {"a local edit survives a remote change and is saved over it",
         {setTitle("Buy milk"), syncRemote("Sell", "old"), flush(Trigger::interval)},
         {save("Buy milk", "old", Trigger::interval)},
         {.title = "Buy milk", .note = "old"},
         {.title = "Sell", .note = "old"}},
        {"the content being saved arrives before its completion",
         {setTitle("Buy milk"), flush(Trigger::blur), syncRemote("Buy milk", "old"), succeeded(),
          flush(Trigger::blur)},
         {save("Buy milk", "old", Trigger::blur)},
         {.title = "Buy milk", .note = "old"},
         {.title = "Buy milk", .note = "old"}},
        {"deletion suppresses saves until it fails",
         {setTitle("Buy milk"), setDeleted(true), flush(Trigger::blur), flush(Trigger::interval),
          setDeleted(false), flush(Trigger::blur)},
         {save("Buy milk", "old", Trigger::blur)},
         {.title = "Buy milk", .note = "old"},
         {.title = "Buy", .note = "old"}},
        {"a second leave is a no-op, a blur still saves",
         {flush(Trigger::leave), setTitle("Buy milk"), flush(Trigger::leave), flush(Trigger::blur)},
         {save("Buy milk", "old", Trigger::blur)},
         {.title = "Buy milk", .note = "old"},
         {.title = "Buy", .note = "old"}},
        {"a leave during deletion does not count as left",
         {setDeleted(true), flush(Trigger::leave), setDeleted(false), setTitle("Buy milk"),
          flush(Trigger::leave)},
         {save("Buy milk", "old", Trigger::leave)},
         {.title = "Buy milk", .note = "old"},
         {.title = "Buy", .note = "old"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        const AutosaveRun run = feed(initial(), row.events);

        EXPECT_EQ(run.effects, row.effects);
        EXPECT_EQ(run.state.draft, row.draft);
        EXPECT_EQ(run.state.saved, row.saved);
    }
}

TEST(TaskDetailAutosaveLogicTest, LeftAndDeletedFlags) {
    const State left = feed(initial(), {flush(Trigger::leave)}).state;
    const State leftWhileDeleted = feed(initial(), {setDeleted(true), flush(Trigger::leave)}).state;
    const State saving = feed(initial(), {setTitle("x"), flush(Trigger::blur)}).state;

    EXPECT_TRUE(left.left);
    EXPECT_FALSE(leftWhileDeleted.left);
    EXPECT_TRUE(leftWhileDeleted.deleted);
    EXPECT_FALSE(transition(saving, flush(Trigger::leave)).state.left)
        << "a leave queued behind a save is not carried out yet";
}

TEST(TaskDetailAutosaveLogicTest, CodedForms) {
    using Json = nlohmann::ordered_json;
    using domain::testing::vary;

    EXPECT_EQ(Json(TaskDetailContentDraft{.title = "t", .note = "n"}).dump(),
              R"({"title":"t","note":"n"})");
    EXPECT_EQ(Json(content("t", "n")).dump(), R"({"title":"t","note":"n"})");
    EXPECT_EQ(Json(content("t", std::nullopt)).dump(), R"({"title":"t"})");
    EXPECT_EQ(Json::parse(R"({"title":"t","note":null})").get<TaskDetailSaveContent>(),
              content("t", std::nullopt));
    EXPECT_EQ(Json(TaskDetailDraftFieldSync{.draft = "d", .saved = "s"}).dump(),
              R"({"draft":"d","saved":"s"})");
    EXPECT_EQ(Json(Trigger::background), "BACKGROUND");
    EXPECT_EQ(Json(TaskDetailTitleIssue::tooLong), "TOO_LONG");
    EXPECT_EQ(Json(TaskDetailContentField::note), "note");

    domain::testing::expectEveryFieldCounts<Json>(
        TaskDetailContentDraft{.title = "t", .note = "n"},
        {vary("title", &TaskDetailContentDraft::title, "u"),
         vary("note", &TaskDetailContentDraft::note, "o")});
    domain::testing::expectEveryFieldCounts<Json>(
        content("t", "n"), {vary("title", &TaskDetailSaveContent::title, "u"),
                            vary("note", &TaskDetailSaveContent::note, std::string("o"))});
    domain::testing::expectEveryFieldCounts<Json>(
        TaskDetailDraftFieldSync{.draft = "d", .saved = "s"},
        {vary("draft", &TaskDetailDraftFieldSync::draft, "e"),
         vary("saved", &TaskDetailDraftFieldSync::saved, "t")});
}

TEST(TaskDetailAutosaveLogicTest, DecodingRefusesMissingKeysAndUnknownRawValues) {
    using Json = nlohmann::ordered_json;

    EXPECT_THROW(Json::parse(R"({"title":"t"})").get<TaskDetailContentDraft>(), Json::exception);
    EXPECT_THROW(Json::parse(R"({"note":"n"})").get<TaskDetailSaveContent>(), Json::exception);
    EXPECT_THROW(Json::parse(R"({"draft":"d"})").get<TaskDetailDraftFieldSync>(), Json::exception);
    EXPECT_THROW(Json("blur").get<Trigger>(), Json::exception);
    EXPECT_THROW(Json("required").get<TaskDetailTitleIssue>(), Json::exception);
    EXPECT_THROW(Json("Title").get<TaskDetailContentField>(), Json::exception);
    EXPECT_EQ(domain::fromRawValue<Trigger>("INTERVAL"), Trigger::interval);
    EXPECT_EQ(domain::toRawValue(Trigger::leave), "LEAVE");
}

}  // namespace
}  // namespace quorla::app_logic
