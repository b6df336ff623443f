/*
 * Checks when edits in a task detail store become account writes, and what the user and analytics
 * learn of the result. A test edits a draft, then triggers a commit point (blur, closed editor,
 * deadline, background, leaving) or a direct action such as status, pin or deletion. It then
 * compares the stored task, the outbox, the notices, the events and the routes. The account's
 * clock is moved by hand, so the autosave deadline can be tested to the millisecond. Changes reach
 * the store's own task through observation, so several tests wait for it to catch up before they
 * go on.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppComposition/testing/TaskDetailStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/testing/TaskFixtures.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace {

using app_logic::ProductEvent;
using app_logic::ProductOperationResult;
using app_logic::ProductTaskAction;
using app_logic::TaskDetailCommitPoint;
using app_logic::testing::listOf;
using app_logic::testing::testTask;

// 2024-01-02T09:00:00Z, in "l2" with one reminder "R1" 600 s before.
domain::Task storedTask() {
    domain::Task task = testTask("t1", "l2");
    task.due = domain::ScheduledDue{.at = {.seconds = 1704186000},
                                    .timeZone = domain::IanaTimeZone("UTC")};
    task.reminders = {{.id = domain::ReminderId{"R1"}, .offsetSecondsBeforeDue = {600}}};
    return task;
}

ProductEvent operation(ProductTaskAction action, ProductOperationResult result) {
    return {ProductEvent::TaskOperationCompleted{.action = action, .result = result}};
}

// A started store of "t1" over lists "l1" and "l2" of "w1", opened from "l2" in "w1".
class TaskDetailStoreCommitsTest : public ::testing::Test {
protected:
    // The store is already built by its member initializer when this body runs; starting it loads
    // the task that the drafts are based on.
    TaskDetailStoreCommitsTest() { runtime::runToCompletion(store_->start()); }

    void run(QCoro::Task<void> operation) { runtime::runToCompletion(std::move(operation)); }

    // The account's copy, not the store's. It requires that "t1" still exists, since an empty
    // optional is dereferenced otherwise; after a deletion, ask the account directly.
    [[nodiscard]] domain::Task stored() const { return *harness_.account.storedTask("t1"); }

    // Kinds of the queued commands in outbox order, which lets a test check both what was written
    // and in which sequence.
    [[nodiscard]] std::vector<std::string> commandKinds() const {
        std::vector<std::string> kinds;
        for (const auto& entry : harness_.account.taskOutbox()) {
            kinds.push_back(entry.kind);
        }
        return kinds;
    }

    // Must stay above the store, whose initializer uses it: members are initialized in the order
    // they are declared.
    testing::TaskDetailStoreHarness harness_{{listOf("l1", "a"), listOf("l2", "b")},
                                             {storedTask()}};
    std::shared_ptr<TaskDetailStore> store_ = harness_.makeStore("l2", "w1");
};

TEST_F(TaskDetailStoreCommitsTest, TheDeadlineWritesEveryDirtyGroupThirtySecondsAfterTheFirstEdit) {
    const auto clock = harness_.account.clock();
    store_->setTitle("Edited");
    // The second edit comes 10 s after the first and must not restart the wait.
    clock->advanceBy(10000);
    auto fields = store_->scheduleFields();
    fields.time = "18:00";
    store_->setScheduleFields(fields);

    // 10,000 + 19,999 = 29,999 ms after the first edit, one short of the deadline.
    clock->advanceBy(19999);
    // Lets work on other threads finish, so that a write made too early would be counted by the
    // next check.
    runtime::finishOffloadedWork();
    EXPECT_EQ(harness_.account.pendingTaskMutations(), 0U);

    clock->advanceBy(1);

    // Title and schedule are separate groups and give one command each, although a single deadline
    // triggered both.
    ASSERT_TRUE(runtime::runUntil([&] { return harness_.account.pendingTaskMutations() == 2; }));
    ASSERT_TRUE(runtime::runUntil([&] { return !store_->hasUncommittedChanges(); }));
    EXPECT_EQ(commandKinds(),
              (std::vector<std::string>{"UPDATE_TASK_CONTENT", "UPDATE_TASK_SCHEDULE"}));
    EXPECT_EQ(stored().title.value, "Edited");
    // With nothing left dirty the deadline is disarmed; the next edit starts a new one.
    EXPECT_EQ(store_->commitDeadline().firstEditMilliseconds, std::nullopt);
    EXPECT_TRUE(harness_.notices.empty());
}

TEST_F(TaskDetailStoreCommitsTest, ABlurKeepsTheDeadlineOnlyWhileAnotherGroupIsDirty) {
    struct Case {
        const char* name;
        bool editSchedule;
    };
    for (const Case row : {Case{"all clean after the save", false}, Case{"dirty schedule", true}}) {
        SCOPED_TRACE(row.name);
        // The cases share one store, so the title has to differ in each for the blur to have
        // something to save.
        store_->setTitle(std::string("Title ") + row.name);
        if (row.editSchedule) {
            auto fields = store_->scheduleFields();
            fields.time = "18:00";
            store_->setScheduleFields(fields);
        }

        run(store_->commit({TaskDetailCommitPoint::Blur{}}));

        EXPECT_EQ(stored().title.value, std::string("Title ") + row.name);
        // The blur saves the title but not the schedule. With a dirty schedule the first-edit time
        // remains, so the schedule is still written at its deadline; without one it is cleared.
        EXPECT_EQ(store_->commitDeadline().firstEditMilliseconds.has_value(), row.editSchedule);
    }
}

TEST_F(TaskDetailStoreCommitsTest, ATooLongNoteOnBlurShowsItsCodeWithoutANotice) {
    store_->setNote(std::string(10001, 'n'));

    run(store_->commit({TaskDetailCommitPoint::Blur{}}));

    // The code is shown at the field, so a notice would be a second report of the same error.
    // Analytics still counts the attempt as failed.
    EXPECT_EQ(store_->noteErrorCode(), "TASK_NOTE_TOO_LONG");
    EXPECT_TRUE(harness_.notices.empty());
    EXPECT_EQ(harness_.analytics->events,
              (std::vector{operation(ProductTaskAction::updated, ProductOperationResult::failed)}));
    EXPECT_EQ(harness_.account.pendingTaskMutations(), 0U);
}

TEST_F(TaskDetailStoreCommitsTest, ASaveWhoseTaskVanishedFailsWithANotice) {
    store_->setTitle("Lost");
    // The stored task is read here, before the deletion takes effect; the wait below then makes
    // sure that the store has seen it vanish before the commit is tried.
    harness_.account.receiveDeletion(stored());
    ASSERT_TRUE(runtime::runUntil([&] { return !store_->task(); }));

    run(store_->commit({TaskDetailCommitPoint::Blur{}}));

    EXPECT_EQ(harness_.noticeKeys(), (std::vector<std::string>{"autoSaveFailedMessage"}));
    EXPECT_EQ(harness_.analytics->events,
              (std::vector{operation(ProductTaskAction::updated, ProductOperationResult::failed)}));
    EXPECT_EQ(harness_.account.pendingTaskMutations(), 0U);
    // The typed text survives the failed save.
    EXPECT_EQ(store_->title(), "Lost");
}

TEST_F(TaskDetailStoreCommitsTest, LeavingWithAnEmptyTitleRevertsItWithANotice) {
    store_->setTitle("");
    // A blur with an empty title reports the code and leaves the correction to the user; leaving
    // gives no more chance for that, so the stored title comes back and a notice says so.
    run(store_->flush(app_logic::TaskDetailAutosaveTrigger::blur));
    ASSERT_EQ(store_->titleErrorCode(), "TASK_TITLE_REQUIRED");

    run(store_->leave());

    EXPECT_EQ(harness_.noticeKeys(), (std::vector<std::string>{"titleRevertedMessage"}));
    EXPECT_EQ(store_->titleErrorCode(), std::nullopt);
    EXPECT_EQ(store_->title(), "Task");
}

TEST_F(TaskDetailStoreCommitsTest, AScheduleWriteKeepsTheReminderOfAnOffsetAndDrawsNewOnes) {
    auto fields = store_->scheduleFields();
    // 600 s is the offset of the stored "R1", 3600 s is new.
    fields.reminderOffsetsSeconds = {600, 3600};
    store_->setScheduleFields(fields);

    run(store_->commit(
        {TaskDetailCommitPoint::EditorClosed{app_logic::TaskDetailDraftGroup::schedule}}));

    // Reminders are matched by offset: the one at 600 s keeps its id, and a new id is drawn for
    // 3600 s alone.
    EXPECT_EQ(stored().reminders,
              (std::vector<domain::Reminder>{
                  {.id = domain::ReminderId{"R1"}, .offsetSecondsBeforeDue = {600}},
                  {.id = domain::ReminderId{"reminder-1"}, .offsetSecondsBeforeDue = {3600}}}));
    EXPECT_FALSE(store_->hasUncommittedChanges());
    // The due's time of day in the draft's zone counts as just used.
    EXPECT_EQ(
        harness_.history.entries().front(),
        (app_logic::TaskDueTimeHistoryEntry{
            .time = "09:00", .lastUsedMilliseconds = harness_.account.clock()->nowMilliseconds()}));
}

TEST_F(TaskDetailStoreCommitsTest, ADueOnlyChangeLeavesTheRecurrenceAndItsDueAsStored) {
    struct Case {
        const char* name;
        std::optional<domain::RecurrenceRuleValue<domain::IanaTimeZone>> recurrence;
        std::optional<domain::RecurrenceRelativeDue> recurrenceDue;
    };
    const std::vector<Case> cases{
        {"no recurrence", std::nullopt, std::nullopt},
        {"a daily rule with a relative due", domain::testing::dailyRule(),
         domain::RecurrenceRelativeDue{.daysAfterAppearance = 1, .localTime = {8, 0}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Builds on the task as the previous case left it and delivers it as a change from
        // elsewhere, with this case's recurrence.
        domain::Task remote = stored();
        remote.recurrence = row.recurrence;
        remote.recurrenceDue = row.recurrenceDue;
        harness_.account.receiveTasks({remote});
        ASSERT_TRUE(
            runtime::runUntil([&] { return store_->task()->recurrence == row.recurrence; }));
        // The outbox keeps the commands of earlier cases, so the new one is counted from here.
        const std::size_t queued = harness_.account.taskOutbox().size();
        auto fields = store_->scheduleFields();
        // The time has to change in each case or the schedule would not be dirty: 09:00 becomes
        // 18:00 in the first, and 18:00 becomes 19:00 in the second.
        fields.time = fields.time == "18:00" ? "19:00" : "18:00";
        store_->setScheduleFields(fields);

        run(store_->commit(
            {TaskDetailCommitPoint::EditorClosed{app_logic::TaskDetailDraftGroup::schedule}}));

        const auto outbox = harness_.account.taskOutbox();
        ASSERT_EQ(outbox.size(), queued + 1);
        EXPECT_EQ(outbox.back().kind, "UPDATE_TASK_SCHEDULE");
        // Searching for the bare word also rules out longer field names that begin with it.
        // Leaving the recurrence out of the command is what keeps the stored rule and its relative
        // due untouched.
        EXPECT_EQ(outbox.back().payload.find("recurrence"), std::string::npos)
            << outbox.back().payload;
        EXPECT_EQ(stored().recurrence, row.recurrence);
        EXPECT_EQ(stored().recurrenceDue, row.recurrenceDue);
        EXPECT_TRUE(harness_.notices.empty());
    }
}

TEST_F(TaskDetailStoreCommitsTest, AnInvalidDateIsLeftToTheFormAndStaysDirty) {
    auto fields = store_->scheduleFields();
    // February 2024 has 29 days, so the text has the form of a date but names no real day.
    fields.date = "2024-02-30";
    store_->setScheduleFields(fields);
    // Neither closing the editor nor the longest wait may write the date or discard it: the draft
    // stays dirty, and showing the error is up to the form.
    for (const TaskDetailCommitPoint& point :
         {TaskDetailCommitPoint{
              TaskDetailCommitPoint::EditorClosed{app_logic::TaskDetailDraftGroup::schedule}},
          TaskDetailCommitPoint{TaskDetailCommitPoint::MaxWait{}}}) {
        run(store_->commit(point));

        EXPECT_TRUE(harness_.notices.empty());
        EXPECT_TRUE(store_->scheduleDraft()->isDirty());
    }
    EXPECT_EQ(harness_.account.pendingTaskMutations(), 0U);
}

TEST_F(TaskDetailStoreCommitsTest, ASecondStatusPressWhileSavingIsIgnored) {
    auto first = store_->toggleStatus();
    // Both presses are made before either is driven. Were the second not ignored, it would reopen
    // the task or queue a second write.
    auto second = store_->toggleStatus();
    run(std::move(first));
    run(std::move(second));

    EXPECT_EQ(stored().status, domain::TaskStatus::completed);
    EXPECT_EQ(harness_.account.pendingTaskMutations(), 1U);
    EXPECT_FALSE(store_->statusSaving());

    // Once the first save is done a press counts again and turns the status back.
    run(store_->toggleStatus());

    EXPECT_EQ(stored().status, domain::TaskStatus::open);
    EXPECT_EQ(
        harness_.analytics->events,
        (std::vector{operation(ProductTaskAction::completed, ProductOperationResult::succeeded),
                     operation(ProductTaskAction::reopened, ProductOperationResult::succeeded)}));
}

TEST_F(TaskDetailStoreCommitsTest, ThePinTimeKeepsTheFractionOfASecond) {
    // 2500.5 ms is 2 s and 500.5 ms, thus 500,500,000 ns; cutting to whole milliseconds would lose
    // the last 500,000.
    harness_.nowOverride = 2500.5;

    run(store_->setPinned(true));

    EXPECT_EQ(stored().pinnedAt, (domain::Instant{.seconds = 2, .nanoseconds = 500500000}));
    EXPECT_EQ(store_->task()->pinnedAt, stored().pinnedAt);
    EXPECT_EQ(harness_.account.pendingTaskMutations(), 1U);

    // The task is pinned already, so the repeat queues nothing.
    run(store_->setPinned(true));

    EXPECT_EQ(harness_.account.pendingTaskMutations(), 1U);
}

TEST_F(TaskDetailStoreCommitsTest, ASuccessfulDeletionReturnsToTheRoutesListAndWorkspace) {
    run(store_->remove());

    EXPECT_EQ(harness_.account.storedTask("t1"), std::nullopt);
    // One navigation, back to the list and workspace the store was opened from.
    ASSERT_EQ(harness_.routes.size(), 1U);
    EXPECT_EQ(harness_.routes.front(),
              (app_logic::TaskListRoute{.selection = app_logic::TaskListRoute::List{"l2"},
                                        .workspaceId = "w1"}));
    EXPECT_EQ(
        harness_.analytics->events,
        (std::vector{operation(ProductTaskAction::deleted, ProductOperationResult::succeeded)}));
    EXPECT_FALSE(store_->deleting());
}

TEST_F(TaskDetailStoreCommitsTest, WithoutARouteWorkspaceTheReturnTakesTheTasksWorkspace) {
    // This store is not started and has no task to take a list from, so it returns to the first
    // list without a workspace.
    const auto unread = harness_.makeStore();
    unread->returnToList();
    // Opened without a list or workspace too, but started: both parts of its route come from the
    // loaded task.
    const auto opened = harness_.makeStore();
    run(opened->start());

    run(opened->remove());

    EXPECT_EQ(harness_.routes,
              (std::vector<app_logic::TaskListRoute>{
                  {.selection = app_logic::TaskListRoute::FirstList{}, .workspaceId = std::nullopt},
                  {.selection = app_logic::TaskListRoute::List{"l2"}, .workspaceId = "w1"}}));
}

TEST_F(TaskDetailStoreCommitsTest, AFailedDeletionLiftsTheAutosaveBlock) {
    run(store_->leave());
    // Leaving first and then disconnecting the account makes the deletion fail.
    run(harness_.account.controller()->disconnect());

    run(store_->remove());

    EXPECT_EQ(harness_.noticeKeys(), (std::vector<std::string>{"deleteFailedMessage"}));
    // A failed deletion must take back its mark, since a task still marked as deleted would have
    // its later autosaves blocked. The user also stays on the task, so no route is recorded.
    EXPECT_FALSE(store_->autosave()->deleted);
    EXPECT_TRUE(harness_.routes.empty());
}

TEST_F(TaskDetailStoreCommitsTest, LeavingWaitsForABackgroundCommitThenIgnoresLaterReads) {
    store_->setTitle("Saved on the way out");
    // The lambda holds its own reference to the store, which keeps it alive as long as the spawned
    // work needs it.
    auto background = runtime::spawn(
        [store = store_]() { return store->commit({TaskDetailCommitPoint::Background{}}); });
    // Gets the background commit going before leaving, so that leaving meets a commit already
    // begun.
    runtime::runUntilIdle();

    run(store_->leave());

    // Checked right after leaving, without driving the loop again: leaving itself has waited for
    // the commit.
    EXPECT_TRUE(background.isFinished());
    EXPECT_EQ(stored().title.value, "Saved on the way out");
    EXPECT_EQ(store_->observedWorkspaceID(), std::nullopt);
    const auto before = store_->task();
    domain::Task renamed = stored();
    renamed.title = {"Renamed elsewhere"};
    harness_.account.receiveTasks({renamed});
    // Gives the renamed task every chance to arrive, so the unchanged task below shows that the
    // observation has ended and not that the read was late.
    runtime::finishOffloadedWork();

    EXPECT_EQ(store_->task(), before);
}

}  // namespace
}  // namespace quorla::app_composition
