/*
 * Checks the two steps that turn a selection on the watch and a text into a task draft. The
 * destination function maps a snapshot and a selection to the list that receives the task, or to
 * an error; prepare then combines such a destination with the text, a task ID and a due
 * environment into a WatchTaskDraft. The prepare tests take their destination from inboxOf, so a
 * fault in one step does not show up as a failure of the other. The destination tests share one
 * snapshot fixture, and the prepare tests share an environment with a fixed clock.
 */
#include "AppLogic/Watch/WatchTaskCreationLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AppLogic/TaskList/TaskListComposerLogic.h"
#include "AppLogic/testing/Watch/WatchSnapshotFixtures.h"

namespace quorla::app_logic {
namespace watch_task_creation_test {

using testing::kWatchNow;
using testing::watchListSource;
using testing::watchSnapshot;
using testing::watchTodaySource;
using testing::watchWorkspace;

// Each workspace covers one way of finding the list for Today. w-1 names l-2, its second list, so
// a fall back to the first would show; w-2 has no list; w-3 names l-9, which is none of its
// sources; w-4 has one list without a name. Changing an ID or the order of lists here changes what
// the destination tests prove.
WatchTaskSnapshot creationSnapshot() {
    return watchSnapshot({
        watchWorkspace("w-1",
                       {watchTodaySource({}), watchListSource("l-1", {}, "Inbox"),
                        watchListSource("l-2", {}, "Errands")},
                       "l-2"),
        watchWorkspace("w-2", {watchTodaySource({})}),
        watchWorkspace("w-3",
                       {watchTodaySource({}), watchListSource("l-5", {}, "Five"),
                        watchListSource("l-6", {}, "Six")},
                       "l-9"),
        watchWorkspace("w-4", {watchTodaySource({}), watchListSource("l-7", {}, std::nullopt)}),
    });
}

// Spells out what destination must return for l-1 of w-1, so the user ID and names have to match
// the snapshot fixtures. With isToday true it gives the prepare tests Today's due rule on the same
// list.
WatchTaskDestination inboxOf(bool isToday) {
    return {.userID = "u-1",
            .workspaceID = "w-1",
            .workspaceName = "Workspace w-1",
            .listID = "l-1",
            .listName = "Inbox",
            .isToday = isToday};
}

// Only the zone varies; an unknown zone name makes the quick due fail. The clock stands at
// kWatchNow, so a word such as tomorrow resolves to the same instant on every run.
TaskListDueEnvironment creationEnvironment(std::string zone = "UTC") {
    return {.deviceTimeZone = std::move(zone), .locale = "en", .nowMilliseconds = kWatchNow};
}

// Support for creation is checked before user and selection, which the "update before user" row
// fixes. A missing user, selection or workspace gives notSynced in each case, so the order among
// those three does not show.
TEST(WatchTaskCreationLogicTest, DestinationChecksRunInOrder) {
    const WatchTaskSnapshot snapshot = creationSnapshot();
    WatchTaskSnapshot oldApplication = snapshot;
    // An absent flag counts as no support, just as false does in the next snapshot.
    oldApplication.supportsTaskCreation = std::nullopt;
    WatchTaskSnapshot oldWithoutUser = snapshot;
    // This snapshot lacks the user too, and its row passes no selection, so the answer would be
    // notSynced if the flag were not checked first.
    oldWithoutUser.supportsTaskCreation = false;
    oldWithoutUser.userID = std::nullopt;
    WatchTaskSnapshot withoutUser = snapshot;
    withoutUser.userID = std::nullopt;
    using enum WatchTaskCreationError;

    // l-5 belongs to w-3, so the row that selects it in w-1 shows that a list is looked up within
    // the selected workspace and not across the snapshot. The two w-4 rows show that a missing
    // list name stops both the direct choice and the choice through Today.
    const struct {
        const char* name;
        std::optional<WatchTaskSnapshot> snapshot;
        std::optional<WatchTaskSelection> selection;
        WatchTaskCreationError expected;
    } rows[] = {
        {"no snapshot", std::nullopt, WatchTaskSelection{"w-1", "l-1"}, notSynced},
        {"creation not declared", oldApplication, WatchTaskSelection{"w-1", "l-1"},
         requiresPhoneUpdate},
        {"update before user", oldWithoutUser, std::nullopt, requiresPhoneUpdate},
        {"no user", withoutUser, WatchTaskSelection{"w-1", "l-1"}, notSynced},
        {"no selection", snapshot, std::nullopt, notSynced},
        {"unknown workspace", snapshot, WatchTaskSelection{"w-9", std::nullopt}, notSynced},
        {"list of another workspace", snapshot, WatchTaskSelection{"w-1", "l-5"}, noWritableList},
        {"Today without lists", snapshot, WatchTaskSelection{"w-2", std::nullopt}, noWritableList},
        {"list without name", snapshot, WatchTaskSelection{"w-4", "l-7"}, noWritableList},
        {"Today into a list without name", snapshot, WatchTaskSelection{"w-4", std::nullopt},
         noWritableList},
    };
    for (const auto& row : rows) {
        // An expected equals an unexpected only when it holds an error and the errors match, so a
        // returned destination fails the row too.
        EXPECT_EQ(WatchTaskCreationLogic::destination(row.snapshot, row.selection),
                  std::unexpected(row.expected))
            << row.name;
    }
}

TEST(WatchTaskCreationLogicTest, DestinationIsTheSelectedListOrTodaysList) {
    const WatchTaskSnapshot snapshot = creationSnapshot();
    EXPECT_EQ(WatchTaskCreationLogic::destination(snapshot, WatchTaskSelection{"w-1", "l-1"}),
              inboxOf(false));
    // No list in the selection means Today: the list comes from the workspace's todayListID, here
    // l-2 and not the first list l-1, and isToday records how it was chosen.
    EXPECT_EQ(
        WatchTaskCreationLogic::destination(snapshot, WatchTaskSelection{"w-1", std::nullopt}),
        (WatchTaskDestination{.userID = "u-1",
                              .workspaceID = "w-1",
                              .workspaceName = "Workspace w-1",
                              .listID = "l-2",
                              .listName = "Errands",
                              .isToday = true}));
    // A todayListID that is no source of the workspace: its first list.
    const auto fallback =
        WatchTaskCreationLogic::destination(snapshot, WatchTaskSelection{"w-3", std::nullopt});
    ASSERT_TRUE(fallback.has_value());
    EXPECT_EQ(fallback->listID, "l-5");
    EXPECT_TRUE(fallback->isToday);
}

// Length is measured after trimming. The 200 row starts with 202 characters, loses a space at each
// end and passes; the 201 row starts with 203, loses both ideographic spaces and is still one
// over.
TEST(WatchTaskCreationLogicTest, PrepareRefusesEmptyAndTooLongTitles) {
    const std::string limit(200, 'a');
    const struct {
        const char* name;
        std::string text;
        std::optional<WatchTaskCreationError> expected;
    } rows[] = {
        {"empty", "", WatchTaskCreationError::invalidTitle},
        {"white space only", " \t\u3000\ufeff\n", WatchTaskCreationError::invalidTitle},
        {"200 scalars", " " + limit + " ", std::nullopt},
        {"201 scalars", "\u3000" + limit + "\u00e9\u3000", WatchTaskCreationError::titleTooLong},
    };
    for (const auto& row : rows) {
        const auto draft = WatchTaskCreationLogic::prepare(row.text, "t-new", inboxOf(false),
                                                           creationEnvironment());
        // An absent error marks a row that must yield a draft.
        if (row.expected) {
            EXPECT_EQ(draft, std::unexpected(*row.expected)) << row.name;
        } else {
            EXPECT_TRUE(draft.has_value()) << row.name;
        }
    }
}

TEST(WatchTaskCreationLogicTest, PrepareTrimsTheTitleAndKeepsTheTextAsGiven) {
    // U+3000 and U+FEFF stand at both ends and between the words. The title loses those at the
    // ends and keeps those inside, while originalText keeps them all.
    const std::string text = "\u3000\ufeffMilk\u3000and\ufeffbread \ufeff\u3000";
    const auto draft =
        WatchTaskCreationLogic::prepare(text, "t-new", inboxOf(false), creationEnvironment());
    EXPECT_EQ(draft, (WatchTaskDraft{.userID = "u-1",
                                     .workspaceID = "w-1",
                                     .listID = "l-1",
                                     .taskID = "t-new",
                                     .title = "Milk\u3000and\ufeffbread",
                                     .originalText = text,
                                     .locale = "en",
                                     .timeZone = "UTC",
                                     .due = domain::NoDue{}}));
}

// A date phrase in the text wins, else a Today destination gets the quick due for today, else
// there is no due. The expected values come from TaskListComposerLogic with the same environment,
// so prepare has to agree with it.
TEST(WatchTaskCreationLogicTest, PrepareTakesThePhrasesDueElseTodaysQuickDueOnToday) {
    const TaskListDueEnvironment environment = creationEnvironment();
    const auto quickToday =
        TaskListComposerLogic::quickDue(ComposerQuickDueDay::today, domain::NoDue{}, environment);
    ASSERT_TRUE(quickToday.has_value());
    // If the quick due held NoDue, the comparison with the Today draft below could pass without
    // proving anything.
    ASSERT_TRUE(std::holds_alternative<domain::ScheduledDue>(*quickToday));
    const auto phrase = TaskListComposerLogic::suggestion("Call mom tomorrow", environment);
    ASSERT_TRUE(phrase.has_value());

    const auto onList =
        WatchTaskCreationLogic::prepare("Call mom", "t-new", inboxOf(false), environment);
    ASSERT_TRUE(onList.has_value());
    EXPECT_EQ(onList->due, domain::Due{domain::NoDue{}});

    const auto onToday =
        WatchTaskCreationLogic::prepare("Call mom", "t-new", inboxOf(true), environment);
    ASSERT_TRUE(onToday.has_value());
    EXPECT_EQ(onToday->due, *quickToday);

    // Both rules could apply here, and the phrase wins over Today's due. Its word is cut from the
    // title, but originalText keeps it.
    const auto withPhrase =
        WatchTaskCreationLogic::prepare("Call mom tomorrow", "t-new", inboxOf(true), environment);
    ASSERT_TRUE(withPhrase.has_value());
    EXPECT_EQ(withPhrase->due, phrase->due);
    EXPECT_NE(withPhrase->due, *quickToday);
    EXPECT_EQ(withPhrase->title, "Call mom");
    EXPECT_EQ(withPhrase->originalText, "Call mom tomorrow");

    // Without a usable zone the quick due fails and the Today draft has no due.
    const auto noZone = WatchTaskCreationLogic::prepare("Call mom", "t-new", inboxOf(true),
                                                        creationEnvironment("Nowhere/Zone"));
    // An unknown zone does not refuse the draft, and its name is passed on unchanged.
    ASSERT_TRUE(noZone.has_value());
    EXPECT_EQ(noZone->due, domain::Due{domain::NoDue{}});
    EXPECT_EQ(noZone->timeZone, "Nowhere/Zone");
}

}  // namespace watch_task_creation_test
}  // namespace quorla::app_logic
