/*
 * Exercises the life of a task detail store: starting, following changes from elsewhere, losing
 * its task or account, failing reads, the write queue and the commit deadline. The fixture keeps a
 * real account database and hands out stores that are not yet started, so a test chooses when
 * reading begins. Remote changes enter through the account, and the tests drive the event loop
 * until the store has caught up. Drafts keep a saved and an edited value side by side, which is
 * how a remote change can arrive without erasing an edit.
 */
#include "AppComposition/TaskDetail/TaskDetailStore.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/TaskDetailStoreHarness.h"
#include "AppLogic/TaskDetail/TaskScheduleFormLogic.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Persistence/testing/BareSqlite.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace {

using app_logic::testing::listOf;
using app_logic::testing::testTask;

// 2024-01-02T09:00:00Z and an hour later.
constexpr std::int64_t kStoredDueSeconds = 1704186000;

// The zone is UTC, so the time shown in the schedule fields can be read straight from the seconds:
// 09:00 for the stored value.
domain::Task taskDueAt(std::int64_t seconds) {
    domain::Task task = testTask("t1", "l2");
    task.due =
        domain::ScheduledDue{.at = {.seconds = seconds}, .timeZone = domain::IanaTimeZone("UTC")};
    return task;
}

// A store over a real account database holding lists "l1" and "l2" of "w1" (so "l1" is selected)
// and the task "t1" in "l2".
class TaskDetailStoreTest : public ::testing::Test {
protected:
    // The lists are a parameter so that a derived fixture can choose others. They must include
    // "l2", since the task lives there.
    explicit TaskDetailStoreTest(std::vector<domain::List> lists = {listOf("l1", "a"),
                                                                    listOf("l2", "b")})
        : harness_(lists, {taskDueAt(kStoredDueSeconds)}) {}

    [[nodiscard]] std::shared_ptr<TaskDetailStore> makeStore(
        std::optional<std::string> listID = std::nullopt,
        std::optional<std::string> workspaceID = std::nullopt) {
        return harness_.makeStore(std::move(listID), std::move(workspaceID));
    }

    // The store started from the task's list "l2".
    [[nodiscard]] std::shared_ptr<TaskDetailStore> startedStore() {
        auto store = makeStore("l2");
        runtime::runToCompletion(store->start());
        return store;
    }

    // Valid only while the account's task lists are ready; in any other state std::get throws.
    [[nodiscard]] std::string selectedListID() const {
        return std::get<local_db::LocalReadyTaskListState>(
                   account_.controller()->state().local.value)
            .selectedList.id.value;
    }

    // Declared before the references below, which bind to its parts.
    testing::TaskDetailStoreHarness harness_;
    testing::LocalAccountFixture& account_ = harness_.account;
    std::vector<TaskDetailNotice>& notices_ = harness_.notices;
    int& animations_ = harness_.animations;
};

// Creating a store has no effect on the account: even with "l2" as its route list, the selection
// stays on "l1" until start is called.
TEST_F(TaskDetailStoreTest, ANewStoreHoldsNothingAndReadsNothing) {
    const auto store = makeStore("l2");
    runtime::runUntilIdle();

    EXPECT_TRUE(store->loading());
    EXPECT_EQ(store->task(), std::nullopt);
    EXPECT_EQ(store->title(), "");
    EXPECT_EQ(store->note(), "");
    EXPECT_FALSE(store->hasUncommittedChanges());
    EXPECT_TRUE(store->moveDestinations().empty());
    EXPECT_EQ(store->scheduleFields(),
              (app_logic::TaskScheduleFormFields{.date = "",
                                                 .enabled = false,
                                                 .reminderOffsetsSeconds = {},
                                                 .time = "",
                                                 .timeZone = "UTC"}));
    EXPECT_EQ(store->recurrenceKind(), app_logic::TaskRecurrenceKind::none);
    EXPECT_TRUE(store->selectedAssigneeIDs().empty());
    EXPECT_EQ(store->observedWorkspaceID(), std::nullopt);
    EXPECT_EQ(selectedListID(), "l1");
}

// Start selects the list, reads the task and fills the drafts with saved and edited values equal,
// so nothing counts as uncommitted.
TEST_F(TaskDetailStoreTest, StartingSelectsTheRouteListAndDraftsTheStoredTaskClean) {
    const auto store = makeStore("l2");

    runtime::runToCompletion(store->start());

    const domain::Task stored = *account_.storedTask("t1");
    EXPECT_FALSE(store->loading());
    EXPECT_EQ(store->task(), stored);
    EXPECT_EQ(selectedListID(), "l2");
    ASSERT_TRUE(store->autosave());
    EXPECT_EQ(store->autosave()->draft, store->autosave()->saved);
    EXPECT_EQ(store->title(), "Task");
    ASSERT_TRUE(store->scheduleDraft());
    EXPECT_FALSE(store->scheduleDraft()->isDirty());
    EXPECT_EQ(store->scheduleFields(),
              app_logic::TaskScheduleFormLogic::fields(stored.due, {}, "UTC",
                                                       account_.clock()->nowMilliseconds()));
    ASSERT_TRUE(store->assigneeDraft());
    EXPECT_FALSE(store->assigneeDraft()->isDirty());
    EXPECT_FALSE(store->hasUncommittedChanges());
    EXPECT_TRUE(notices_.empty());
}

// The route names "l1" but the task is in "l2". The selection goes by the task that was read, so
// an outdated route still ends on the right list.
TEST_F(TaskDetailStoreTest, TheSelectedListFollowsATaskThatLivesElsewhere) {
    const auto store = makeStore("l1");

    runtime::runToCompletion(store->start());

    EXPECT_EQ(selectedListID(), "l2");
}

TEST_F(TaskDetailStoreTest, ASecondStartReturnsAtOnce) {
    const auto store = startedStore();
    // Moves the selection away by hand. A second start that did its work again would bring "l2"
    // back.
    runtime::runToCompletion(account_.controller()->selectList(domain::ListId{"l1"}));

    runtime::runToCompletion(store->start());

    EXPECT_EQ(selectedListID(), "l1");
}

// A title edit is kept apart from the saved title: the remote name replaces the saved one while
// the draft stays, so the two differ and the edit is still uncommitted.
TEST_F(TaskDetailStoreTest, ARemoteRenameKeepsAnUnsavedTitleEdit) {
    const auto store = startedStore();
    store->setTitle("Mine");
    domain::Task renamed = *account_.storedTask("t1");
    renamed.title = {"Theirs"};

    account_.receiveTasks({renamed});

    ASSERT_TRUE(runtime::runUntil([&] { return store->autosave()->saved.title == "Theirs"; }));
    EXPECT_EQ(store->title(), "Mine");
    EXPECT_TRUE(store->hasUncommittedChanges());
}

// A clean draft has nothing to lose and moves along with the saved value. A dirty one must keep
// the user's fields and have just its saved side replaced.
TEST_F(TaskDetailStoreTest,
       ARemoteDueChangeMovesACleanScheduleDraftAndOnlyTheSavedValueOfADirtyOne) {
    struct Case {
        const char* name;
        bool editFirst;
    };
    for (const Case row : {Case{"clean", false}, Case{"dirty", true}}) {
        SCOPED_TRACE(row.name);
        const auto store = startedStore();
        if (row.editFirst) {
            auto fields = store->scheduleFields();
            fields.time = "18:00";
            store->setScheduleFields(fields);
        }
        const auto draftBefore = store->scheduleDraft()->draft;
        // 3600 seconds later is 10:00 UTC, which differs from both the stored 09:00 and the edited
        // 18:00, so each value can be told apart.
        const domain::Task later = taskDueAt(kStoredDueSeconds + 3600);

        account_.receiveTasks({later});

        ASSERT_TRUE(runtime::runUntil([&] { return store->task()->due == later.due; }));
        EXPECT_EQ(store->scheduleDraft()->saved.fields.time, "10:00");
        EXPECT_EQ(store->scheduleDraft()->draft.fields.time, row.editFirst ? "18:00" : "10:00");
        EXPECT_EQ(store->scheduleDraft()->isDirty(), row.editFirst);
        if (row.editFirst) {
            EXPECT_EQ(store->scheduleDraft()->draft, draftBefore);
        }
        // Puts the due time back for the next case, whose new store would otherwise start at 10:00
        // and see no change. The wait makes sure the store has taken it in before the case ends.
        account_.receiveTasks({taskDueAt(kStoredDueSeconds)});
        ASSERT_TRUE(runtime::runUntil(
            [&] { return store->task()->due == taskDueAt(kStoredDueSeconds).due; }));
    }
}

// A deletion elsewhere is an ordinary outcome and no failure: the task and its comments go,
// loading stays off and no notice is raised.
TEST_F(TaskDetailStoreTest, ATaskDeletedElsewhereLeavesNoTaskAndNoNotice) {
    const auto store = startedStore();

    account_.receiveDeletion(*account_.storedTask("t1"));

    ASSERT_TRUE(runtime::runUntil([&] { return !store->task(); }));
    EXPECT_EQ(store->comments(), std::nullopt);
    EXPECT_FALSE(store->loading());
    EXPECT_TRUE(notices_.empty());
}

// The comments and the observed workspace are checked before disconnecting, so their absence
// afterwards proves that they were dropped and had not simply been missing.
TEST_F(TaskDetailStoreTest, ADisconnectedAccountDropsTheTaskAndTheQueries) {
    const auto store = startedStore();
    ASSERT_TRUE(store->comments());
    ASSERT_EQ(store->observedWorkspaceID(), domain::WorkspaceId{"w1"});

    runtime::runToCompletion(account_.controller()->disconnect());

    ASSERT_TRUE(runtime::runUntil([&] { return !store->task(); }));
    EXPECT_EQ(store->comments(), std::nullopt);
    EXPECT_EQ(store->observedWorkspaceID(), std::nullopt);
    EXPECT_FALSE(store->loading());
    EXPECT_TRUE(notices_.empty());
}

// Completion moves rows and is animated once; a new text or title changes nothing about the rows'
// places and is applied without animation.
TEST_F(TaskDetailStoreTest, OnlyRowsThatMoveOrChangeCompletionAreAnimated) {
    const auto store = makeStore();
    domain::Task task = taskDueAt(kStoredDueSeconds);
    task.subtasks = {{.completed = false,
                      .id = {"s1"},
                      .orderKey = {"a"},
                      .text = {"one"},
                      .textReadingJa = std::nullopt},
                     {.completed = false,
                      .id = {"s2"},
                      .orderKey = {"b"},
                      .text = {"two"},
                      .textReadingJa = std::nullopt}};
    store->applyTask(task);
    struct Case {
        const char* name;
        std::function<void(domain::Task&)> change;
        int animations;
    };
    const std::vector<Case> cases{
        {"completion", [](domain::Task& t) { t.subtasks[0].completed = true; }, 1},
        {"text only", [](domain::Task& t) { t.subtasks[1].text = {"deux"}; }, 0},
        {"title only", [](domain::Task& t) { t.title = {"Renamed"}; }, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Builds on the task the last case left, so the store sees one change at a time. The tick
        // from the first case stays in place for the others.
        domain::Task next = *store->task();
        row.change(next);
        // Reset for each row, so that the count belongs to the single applyTask below.
        animations_ = 0;

        store->applyTask(next);

        EXPECT_EQ(animations_, row.animations);
        EXPECT_EQ(store->task(), next);
    }
}

class TaskDetailStoreMoveTest : public TaskDetailStoreTest {
protected:
    // The lists are given out of display order, with the task's own "l2" first by key, so both the
    // sorting and the leaving out can be seen.
    TaskDetailStoreMoveTest()
        : TaskDetailStoreTest({listOf("c1", "c"), listOf("l2", "a"), listOf("b1", "b")}) {}
};

TEST_F(TaskDetailStoreMoveTest, MoveDestinationsAreTheOtherListsInDisplayOrder) {
    const auto store = startedStore();

    std::vector<std::string> ids;
    for (const domain::List& list : store->moveDestinations()) {
        ids.push_back(list.id.value);
    }

    // Sorted by key this is "l2", "b1", "c1"; without the task's own list, "b1" and "c1" remain.
    EXPECT_EQ(ids, (std::vector<std::string>{"b1", "c1"}));
}

TEST_F(TaskDetailStoreMoveTest, NoMoveDestinationsWhileTheAccountIsNotReady) {
    // Not started, so the store accepts a task after the account has gone. The empty destinations
    // then come from the missing account and not from a missing task.
    const auto store = makeStore();
    runtime::runToCompletion(account_.controller()->disconnect());
    ASSERT_EQ(store->ready(), nullptr);

    store->applyTask(taskDueAt(kStoredDueSeconds));

    EXPECT_TRUE(store->task());
    EXPECT_TRUE(store->moveDestinations().empty());
}

// A read that fails after a good one must not blank the view: task and comments stay, no change is
// signalled, and the user gets an error notice.
TEST_F(TaskDetailStoreTest, AFailedReadAfterAGoodOneKeepsTheTaskAndTellsOfTheFailure) {
    const auto store = startedStore();
    const std::optional<domain::Task> shown = store->task();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(store->comments());
    // The spy counts from its creation, so the signals sent while the store started are left out.
    QSignalSpy taskChanges(store.get(), &TaskDetailStore::taskChanged);
    persistence::testing::BareSqliteConnection bare(account_.database().database.fileURL());
    // The tasks' table gone for a moment: every read of the task fails in SQLite itself.
    bare.execute("ALTER TABLE tasks RENAME TO tasks_away");

    runtime::runToCompletion(store->readTask());

    EXPECT_EQ(store->task(), shown);
    EXPECT_TRUE(store->comments());
    EXPECT_EQ(taskChanges.count(), 0);
    EXPECT_FALSE(store->loading());
    EXPECT_EQ(harness_.noticeKeys(), (std::vector<std::string>{"readFailedMessage"}));
    ASSERT_TRUE(store->notice());
    EXPECT_TRUE(store->notice()->isError);

    // The table is back before the next change arrives, so the read that change starts succeeds.
    // The store recovers by itself, and the notice count stays at one.
    bare.execute("ALTER TABLE tasks_away RENAME TO tasks");
    domain::Task renamed = *shown;
    renamed.title = domain::TaskTitle{"Renamed"};
    account_.receiveTasks({renamed});
    ASSERT_TRUE(
        runtime::runUntil([&] { return store->task() && store->task()->title == renamed.title; }));
    EXPECT_EQ(harness_.noticeKeys().size(), 1U);
}

// With no earlier task to keep, a failed read ends in the same state as a missing task: loading is
// over, the store is read-only, and no notice is raised, unlike after a good read.
TEST_F(TaskDetailStoreTest, AFailedFirstReadShowsTheMissingState) {
    persistence::testing::BareSqliteConnection bare(account_.database().database.fileURL());
    // Renamed before the store exists, so its very first read already fails.
    bare.execute("ALTER TABLE tasks RENAME TO tasks_away");
    const auto store = makeStore("l2");

    runtime::runToCompletion(store->start());

    EXPECT_EQ(store->task(), std::nullopt);
    EXPECT_FALSE(store->loading());
    EXPECT_TRUE(store->isReadOnly());
    EXPECT_TRUE(notices_.empty());
    bare.execute("ALTER TABLE tasks_away RENAME TO tasks");
}

TEST_F(TaskDetailStoreTest, ATaskOfAListPastTheWorkspacesListLimitIsReadOnly) {
    const auto store = startedStore();
    ASSERT_TRUE(store->task());
    EXPECT_FALSE(store->isReadOnly());
    // Without a number the limit entry is left out entirely, which stands for no limit and is not
    // the same as a limit of zero.
    const auto limitedTo = [](std::optional<std::int64_t> lists) {
        domain::WorkspaceLimits limits;
        if (lists) {
            limits.values.emplace("workspaceListCountLimit",
                                  domain::WorkspaceLimitValue::finite(*lists));
        }
        return limits;
    };
    // "t1" lives in "l2", the second list in sibling order after "l1".
    struct Case {
        const char* name;
        std::optional<std::int64_t> lists;
        bool readOnly;
    };
    // Each case expects the opposite of the one before it, so a value left over from the last case
    // cannot pass. A limit of 1 covers "l1" alone, 2 reaches "l2", 0 covers neither, and a missing
    // limit restricts nothing.
    for (const Case& row :
         {Case{"its list past the limit", 1, true}, Case{"both lists writable", 2, false},
          Case{"no list writable", 0, true}, Case{"no limit published", std::nullopt, false}}) {
        SCOPED_TRACE(row.name);
        account_.receiveWorkspaceFigures(0, limitedTo(row.lists));

        // Waits for the new limits to reach the store's account state, as the read-only answer is
        // worked out from them.
        ASSERT_TRUE(runtime::runUntil([&] {
            return store->ready() != nullptr &&
                   store->ready()->workspaceFigures.limits == limitedTo(row.lists);
        }));
        EXPECT_EQ(store->isReadOnly(), row.readOnly);
    }
}

// beginTaskWrite lets one caller in and makes the rest wait until endTaskWrite passes the turn on.
// Each begin therefore needs its end, or the writes behind it would never run.
TEST_F(TaskDetailStoreTest, WritesAskedWhileOneHoldsTheQueueRunOneByOneInOrder) {
    const auto store = makeStore();
    const auto clock = account_.clock();
    std::vector<std::string> steps;
    std::vector<runtime::TaskHandle<void>> writes;
    for (const std::string name : {"first", "second", "third", "fourth"}) {
        writes.push_back(runtime::spawn([&, name]() -> QCoro::Task<void> {
            co_await store->beginTaskWrite();
            steps.push_back(name + " in");
            co_await clock->sleep(clock->nowMilliseconds() + 100, {});
            steps.push_back(name + " out");
            store->endTaskWrite();
        }));
    }
    runtime::runUntilIdle();
    // All four have been spawned, but just the first is past the queue; it now sleeps on the clock
    // while the others wait.
    EXPECT_EQ(steps, (std::vector<std::string>{"first in"}));

    // Four turns of 100 ms each, one after another, take exactly 400.
    clock->advanceBy(400);

    // Each "out" comes before the next "in", which shows that no two writes overlap and that they
    // run in the order they were asked for.
    EXPECT_EQ(steps,
              (std::vector<std::string>{"first in", "first out", "second in", "second out",
                                        "third in", "third out", "fourth in", "fourth out"}));
}

// The deadline counts from the first edit, so steady typing cannot keep putting the commit off.
TEST_F(TaskDetailStoreTest, OnlyTheFirstUnsavedEditArmsTheDeadline) {
    const auto store = makeStore();
    const auto clock = account_.clock();
    const double firstEdit = clock->nowMilliseconds();

    store->recordDraftEdit();
    runtime::runUntilIdle();
    clock->advanceBy(5000);
    store->recordDraftEdit();
    runtime::runUntilIdle();

    // The second edit comes 5000 ms later but neither moves the start nor adds a sleeper: the
    // deadline is 30000 after the first edit, not 35000.
    EXPECT_EQ(store->commitDeadline().firstEditMilliseconds, firstEdit);
    EXPECT_EQ(clock->sleeperCount(), 1U);
    EXPECT_EQ(clock->nextDeadline(), firstEdit + 30000);
}

TEST_F(TaskDetailStoreTest, EditsBeforeTheFirstReadOrEqualToTheDraftArmNothing) {
    const auto store = makeStore();
    // There is no saved title to compare with yet, so this edit must not arm a commit.
    store->setTitle("Before the read");
    EXPECT_EQ(store->commitDeadline().firstEditMilliseconds, std::nullopt);

    runtime::runToCompletion(store->start());
    // Both calls hand back what the drafts already hold, so they are no edits and the deadline
    // stays unset.
    store->setTitle("Task");
    store->setScheduleFields(store->scheduleFields());

    EXPECT_EQ(store->commitDeadline().firstEditMilliseconds, std::nullopt);
    EXPECT_FALSE(store->hasUncommittedChanges());
}

// Setting the empty draft to an empty text sends no signal. "milk" does, and the comment draft has
// no part in this signal, so the count is one.
TEST_F(TaskDetailStoreTest, InputDraftsSignalOnlyARealChange) {
    const auto store = makeStore();
    QSignalSpy drafts(store.get(), &TaskDetailStore::subtaskDraftChanged);

    store->setSubtaskDraft("");
    store->setSubtaskDraft("milk");
    store->setCommentDraft("hello");

    EXPECT_EQ(drafts.count(), 1);
    EXPECT_EQ(store->subtaskDraft(), "milk");
    EXPECT_EQ(store->commentDraft(), "hello");
}

}  // namespace
}  // namespace quorla::app_composition
