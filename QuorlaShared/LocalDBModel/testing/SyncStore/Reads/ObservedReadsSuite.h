// How a sync store serves the live reads besides the task list state, as a suite over a store
// factory: a test file includes it once and instantiates it with its store.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/testing/SyncStore/StoredAccountFixture.h"
#include "LocalDBModel/testing/SyncStore/SyncStoreSuite.h"

namespace quorla::local_db::testing::observed_reads {

// The workspace and list that the tests query; their ids must match those that the stored account
// and its tasks use.
inline const domain::WorkspaceId kShared{"w"};
inline const domain::ListId kTaskList{"L2"};
// Ten hours in seconds, 10 × 3600; the next one is nine hours, 9 × 3600. Only their order matters:
// the tests use them as completion times and as cut-offs.
inline constexpr domain::Instant kTen{.seconds = 36000, .nanoseconds = 0};
inline constexpr domain::Instant kNine{.seconds = 32400, .nanoseconds = 0};

using OneTask = LocalInitialSyncRepository::LocalQuery<std::optional<domain::Task>>::Result;

// The store's driver, noting which sub-rows of which task it was asked for; the reminder read of
// `failingRemindersOf` throws.
class RecordingDriver final : public InstrumentedSyncDriver {
public:
    using InstrumentedSyncDriver::InstrumentedSyncDriver;

    // Not guarded by the mutex, unlike the list of reads, so set it between reads and not while
    // another thread is reading.
    std::string failingRemindersOf;

    std::vector<SubtaskProjectionRecord> readSubtasks(const domain::WorkspaceId& workspaceId,
                                                      const std::string& taskId) override {
        // Noted before forwarding, so an attempt that fails is on record as well.
        note("subtasks " + taskId);
        return InstrumentedSyncDriver::readSubtasks(workspaceId, taskId);
    }
    std::vector<TaskReminderProjectionRecord> readTaskReminders(
        const domain::WorkspaceId& workspaceId, const std::string& taskId) override {
        note("reminders " + taskId);
        // Thrown after the note and before the base class is called: the attempt is recorded but
        // the wrapped store is not asked.
        if (taskId == failingRemindersOf) {
            throw std::runtime_error("reminders unreadable");
        }
        return InstrumentedSyncDriver::readTaskReminders(workspaceId, taskId);
    }
    std::vector<TaskAssigneeProjectionRecord> readTaskAssignees(
        const domain::WorkspaceId& workspaceId, const std::string& taskId) override {
        note("assignees " + taskId);
        return InstrumentedSyncDriver::readTaskAssignees(workspaceId, taskId);
    }

    // Returns a copy taken under the lock. The list is never cleared, so a second read in the same
    // test adds its entries after those of the first.
    std::vector<std::string> subRowReads() const {
        const std::scoped_lock lock(mutex_);
        return reads_;
    }

private:
    void note(std::string read) {
        const std::scoped_lock lock(mutex_);
        reads_.push_back(std::move(read));
    }

    // Separate from the base class's private mutex of the same name. `note` lets go of it before
    // the base method locks its own, so the two are never held together.
    mutable std::mutex mutex_;
    std::vector<std::string> reads_;
};

// A completed task whose completion time may be unknown, given as an empty optional. All of them
// get the same second argument, so in the ordering tests only the completion time and the id can
// tell them apart.
inline domain::Task completedTaskOf(const char* id, std::optional<domain::Instant> completedAt) {
    domain::Task task = taskOf(id, "a");
    task.status = domain::TaskStatus::completed;
    task.completedAt = completedAt;
    return task;
}

// Keeps the order of the tasks, so comparing the ids checks sorting as well as selection.
inline std::vector<std::string> idsOf(const std::vector<domain::Task>& tasks) {
    std::vector<std::string> ids;
    for (const domain::Task& task : tasks) {
        ids.push_back(task.id.value);
    }
    return ids;
}

// Runs the query's read once and returns its error, or nothing on success. The error type is taken
// from the query, so it serves queries failing with `LocalRepositoryReadError` as well as those
// failing with `LocalSyncReadError`.
template <class Query>
inline std::optional<typename Query::Result::error_type> failureOf(const Query& query) {
    const auto result = query.reader();
    return result ? std::nullopt : std::optional(result.error());
}

class ObservedReadsSuite : public SyncStoreSuite {
protected:
    // The base set-up must come first, as `store_` is used right after it. The store's own driver
    // is then wrapped once more, and both `driver_` and `repository_` are replaced: if `driver_`
    // kept its old value, an action set through it could miss the driver that the repository reads
    // from.
    void SetUp() override {
        SyncStoreSuite::SetUp();
        recording_ = std::make_shared<RecordingDriver>(store_->driver());
        driver_ = recording_;
        repository_ = LocalInitialSyncRepository{recording_};
    }

    // Starts from the stored account and adds the tasks in the given order, then sets the result
    // in one step, replacing what the store held before.
    void store(const std::vector<domain::Task>& tasks) {
        SyncStoreState state = testing::storedAccount();
        for (const domain::Task& task : tasks) {
            testing::storeTask(state, task);
        }
        store_->setState(state);
    }

    // The same object as `driver_`, kept under its own type for the recorded reads and the failing
    // task.
    std::shared_ptr<RecordingDriver> recording_;
};

TEST_P(ObservedReadsSuite, BuildingReadsNothingAndEveryFailureBecomesTheQuerysCode) {
    int driverCalls = 0;
    // Counts and returns, so it would let calls through instead of failing them. It runs for reads
    // and transactions, which makes a count of zero proof that building a query touches neither.
    driver_->failWith([&] { ++driverCalls; });
    const domain::TaskId task{"t1"};
    const domain::Instant at{};
    const auto initial = repository_.observeInitialTaskList(kOwner.id, std::nullopt, std::nullopt);
    const auto context = repository_.observeTaskListContext(kOwner.id, std::nullopt, std::nullopt);
    const auto created = repository_.observeUserCreatedTaskExists();
    const auto count = repository_.observeWorkspaceTaskCount(kShared);
    const auto visible = repository_.observeVisibleListTasks(kShared, kTaskList, at, false);
    const auto previousCount =
        repository_.observePreviousCompletedTaskCount(kShared, kTaskList, at, false);
    const auto previous =
        repository_.observePreviousCompletedTasks(kShared, kTaskList, at, true, std::nullopt, 50);
    const auto one = repository_.observeTask(kShared, task);
    const auto commentCounts = repository_.observeTaskCommentCounts(kShared);
    const auto comments = repository_.observeTaskComments(kShared, task);
    const auto due = repository_.observeOpenTasksDueBefore(kShared, 10);
    const auto attachments = repository_.observeWorkspaceAttachments(kShared);
    // The text must not be blank here: a search that folds to nothing skips the driver, and so
    // could not fail below.
    const auto search = repository_.observeTaskSearch(kShared, "milk", std::nullopt);
    const auto members = repository_.observeWorkspacePendingMembers(kShared);
    const auto workspaces = repository_.observeWorkspaces(kOwner.id);
    EXPECT_EQ(driverCalls, 0);

    // Set after the queries were built. They must still fail, because the driver is asked each
    // time a reader runs and not when the query is made.
    driver_->failWith([] { throw std::runtime_error("disk gone"); });
    // Each `failureOf` in this table runs its reader once. The two workspace queries are checked
    // separately below, since their error has another type.
    const std::vector<std::pair<const char*, std::optional<LocalRepositoryReadError>>> taskSide{
        {"initial task list", failureOf(initial)},
        {"task list context", failureOf(context)},
        {"user-created task exists", failureOf(created)},
        {"workspace task count", failureOf(count)},
        {"visible list tasks", failureOf(visible)},
        {"previous completed count", failureOf(previousCount)},
        {"previous completed tasks", failureOf(previous)},
        {"one task", failureOf(one)},
        {"comment counts", failureOf(commentCounts)},
        {"comments", failureOf(comments)},
        {"open tasks due before", failureOf(due)},
        {"attachments", failureOf(attachments)},
        {"search", failureOf(search)},
    };
    for (const auto& [name, failure] : taskSide) {
        SCOPED_TRACE(name);
        EXPECT_EQ(failure, LocalRepositoryReadError::queryFailed);
    }
    EXPECT_EQ(failureOf(members), std::optional(LocalSyncReadError{}));
    EXPECT_EQ(failureOf(workspaces), std::optional(LocalSyncReadError{}));
}

// For each task the driver is asked for subtasks, reminders and assignees, and one task is
// finished before the next begins. This rests on the instrumented driver's default of reading
// child rows task by task.
TEST_P(ObservedReadsSuite, ReadsSubRowsPerTaskInOrderAndStopsAtAFailingRead) {
    store({taskOf("t1", "a"), taskOf("t2", "b")});

    const auto tasks =
        repository_.observeVisibleListTasks(kShared, kTaskList, std::nullopt, false).reader();

    ASSERT_TRUE(tasks.has_value());
    EXPECT_EQ(idsOf(*tasks), (std::vector<std::string>{"t1", "t2"}));
    EXPECT_EQ(recording_->subRowReads(),
              (std::vector<std::string>{"subtasks t1", "reminders t1", "assignees t1",
                                        "subtasks t2", "reminders t2", "assignees t2"}));

    // The reads of the next query are added to the six already recorded.
    recording_->failingRemindersOf = "t1";
    EXPECT_EQ(repository_.observeVisibleListTasks(kShared, kTaskList, std::nullopt, false).reader(),
              std::unexpected(LocalRepositoryReadError::queryFailed));
    // Six from the first query plus "subtasks t1" and "reminders t1". The assignees of t1 and
    // everything of t2 must not be asked for once the reminder read has thrown.
    EXPECT_EQ(recording_->subRowReads().size(), 8U) << "no read after the failing one";
}

// A row that breaks a domain rule differs from a failing driver: it costs only its own task, which
// is reported and left out, while the query still succeeds.
TEST_P(ObservedReadsSuite, ARefusedTaskIsReportedAndLeftOutAndTheOthersRead) {
    store({taskOf("t1", "a"), taskOf("t2", "b")});
    SyncStoreState state = store_->state();
    // The last reminder belongs to t2, as that task was stored last. An offset of zero is refused
    // when the row is turned into a task.
    state.taskReminders.back().offsetSecondsBeforeDue = 0;
    store_->setState(state);

    const auto visible =
        repository_.observeVisibleListTasks(kShared, kTaskList, std::nullopt, false).reader();

    ASSERT_TRUE(visible.has_value());
    EXPECT_EQ(idsOf(*visible), std::vector<std::string>{"t1"});
    EXPECT_EQ(repository_.observeTask(kShared, domain::TaskId{"t1"}).reader(),
              OneTask{taskOf("t1", "a")});
    // Asking for the refused task itself gives no task, the same answer as for an id that does not
    // exist, and not `queryFailed`.
    EXPECT_EQ(repository_.observeTask(kShared, domain::TaskId{"t2"}).reader(),
              OneTask{std::nullopt});
    // The list read and the single read both met the bad row of t2, but one entry is expected.
    EXPECT_EQ(store_->unreadableRows(),
              (std::vector<LocalUnreadableRow>{
                  {.table = "tasks",
                   .key = "workspace_id 'w', id 't2'",
                   .reason = "INVALID_LOCAL_PROJECTION: INVALID_REMINDER_OFFSET_SECONDS"}}));
    // Reading must not repair or delete the refused row.
    EXPECT_EQ(store_->state(), state);
}

// Tasks of unknown completion time come first, then the latest completion; ties are settled by id.
// That gives a and b, then c and d at ten, then e at nine. They are stored out of order, with one
// open task that must not appear on any page.
TEST_P(ObservedReadsSuite, PagesPreviousCompletedTasksAfterACursor) {
    store({completedTaskOf("e", kNine), completedTaskOf("c", kTen), completedTaskOf("b", {}),
           completedTaskOf("d", kTen), completedTaskOf("a", {}), taskOf("open", "z")});
    const auto pageAfter = [&](std::optional<PreviousCompletedTaskCursor> cursor) {
        return idsOf(repository_
                         .observePreviousCompletedTasks(kShared, kTaskList, kTen, true, cursor,
                                                        PreviousCompletedTaskCursor::pageSize)
                         .reader()
                         .value());
    };
    using Ids = std::vector<std::string>;

    EXPECT_EQ(pageAfter(std::nullopt), (Ids{"a", "b", "c", "d", "e"}));
    // An empty time in the cursor is a position among the tasks of unknown time, not a request for
    // the first page. After "b" come all tasks with a known time.
    EXPECT_EQ(pageAfter(PreviousCompletedTaskCursor{std::nullopt, "b"}), (Ids{"c", "d", "e"}));
    // "c" and "d" share a completion time, so the id must decide; comparing the time alone would
    // skip "d" or repeat "c".
    EXPECT_EQ(pageAfter(PreviousCompletedTaskCursor{kTen, "c"}), (Ids{"d", "e"}));
    // The cursor of the last task gives an empty page, not an error.
    EXPECT_EQ(pageAfter(PreviousCompletedTaskCursor{kNine, "e"}), Ids{});
    EXPECT_EQ(
        idsOf(repository_
                  .observePreviousCompletedTasks(kShared, kTaskList, kTen, true, std::nullopt, 2)
                  .reader()
                  .value()),
        (Ids{"a", "b"}));
}

// The visible list and the previous tasks must split the same four tasks without gap or overlap.
// With the flag off, three are visible and one is previous; with it on, one is visible and three
// are previous.
TEST_P(ObservedReadsSuite, ATaskCompletedAtTheCutOffLeavesTheVisibleListAndIsCountedAsPrevious) {
    store({completedTaskOf("atCutOff", kNine), completedTaskOf("later", kTen),
           completedTaskOf("unknown", {}), taskOf("open", "z")});
    using Ids = std::vector<std::string>;

    // The bound is exclusive here: a completion at exactly nine is no longer visible. An unknown
    // time counts as visible, and completed tasks follow the open one.
    EXPECT_EQ(
        idsOf(
            repository_.observeVisibleListTasks(kShared, kTaskList, kNine, false).reader().value()),
        (Ids{"open", "unknown", "later"}));
    // With the flag on, completed tasks leave the list whatever their time, even the one completed
    // after the cut-off.
    EXPECT_EQ(
        idsOf(
            repository_.observeVisibleListTasks(kShared, kTaskList, kNine, true).reader().value()),
        Ids{"open"});
    // Inclusive on this side, so the task at exactly nine is the one counted.
    EXPECT_EQ(
        repository_.observePreviousCompletedTaskCount(kShared, kTaskList, kNine, false).reader(),
        1);
    EXPECT_EQ(
        repository_.observePreviousCompletedTaskCount(kShared, kTaskList, kNine, true).reader(), 3);
}

TEST_P(ObservedReadsSuite, ReadsOneTaskItsCommentsAndTheCommentCounts) {
    const domain::Task task = taskOf("t1", "a");
    SyncStoreState state = testing::storedAccount();
    testing::storeTask(state, task);
    testing::storeTask(state, taskOf("t2", "b"));
    testing::storeComments(state, testing::commentsOn(task, {"c1", "c2"}));
    store_->setState(state);

    EXPECT_EQ(repository_.observeTask(kShared, task.id).reader(), OneTask{task});
    // An unknown id is a successful read without a task, not a failure.
    EXPECT_EQ(repository_.observeTask(kShared, domain::TaskId{"gone"}).reader(),
              OneTask{std::nullopt});
    EXPECT_EQ(repository_.observeTaskComments(kShared, task.id).reader(),
              testing::commentsOn(task, {"c1", "c2"}));
    // Task t2 has no comments and is absent from the map; a caller must read a missing entry as
    // zero.
    EXPECT_EQ(repository_.observeTaskCommentCounts(kShared).reader(),
              (std::unordered_map<domain::TaskId, std::int64_t>{{task.id, 2}}));
    EXPECT_EQ(repository_.observeWorkspaceTaskCount(kShared).reader(), 2);
    EXPECT_EQ(repository_.observeUserCreatedTaskExists().reader(), true);
}

// Three commits: comments of "p", comments of "w", and nothing at all. The comment count query
// hears only the second, while the task query hears all three.
TEST_P(ObservedReadsSuite, CommentCountsHearOnlyCommentChangesOfTheirWorkspace) {
    store_->setState(testing::storedAccount());
    int countChanges = 0;
    int anyChanges = 0;
    const auto counts =
        repository_.observeTaskCommentCounts(kShared).subscribe([&] { ++countChanges; });
    // The subscription of a single task is not narrowed to that task or its workspace: each commit
    // calls it, even one that wrote nothing.
    const auto any =
        repository_.observeTask(kShared, domain::TaskId{"t1"}).subscribe([&] { ++anyChanges; });
    const auto replaceComments = [&](const char* workspaceId) {
        driver_->transaction([&](LocalInitialSyncTransaction& transaction) {
            transaction.replaceComments(domain::WorkspaceId{workspaceId}, "t1", {});
        });
    };

    replaceComments("p");
    replaceComments("w");
    driver_->transaction([](LocalInitialSyncTransaction&) {});

    EXPECT_EQ(countChanges, 1);
    EXPECT_EQ(anyChanges, 3);
    counts.unsubscribe();
    any.unsubscribe();
}

// Letting go of the subscription object does not end the subscription; only `unsubscribe` does.
// The two callbacks add 1 and 10, so the total tells which of them ran and how often.
TEST_P(ObservedReadsSuite, ADroppedSubscriptionStaysUntilUnsubscribed) {
    store_->setState(testing::storedAccount());
    const auto query = repository_.observeInitialTaskList(kOwner.id, std::nullopt, std::nullopt);
    int changes = 0;
    static_cast<void>(query.subscribe([&] { ++changes; }));
    const auto kept = query.subscribe([&] { changes += 10; });
    const auto commit = [&] { driver_->transaction([](LocalInitialSyncTransaction&) {}); };

    commit();
    kept.unsubscribe();
    // A repeated `unsubscribe` has no effect and must not disturb the other subscription.
    kept.unsubscribe();
    commit();

    // The first commit adds 1 + 10 and the second only 1. Had dropping the object ended its
    // subscription, the total would be 10; had `unsubscribe` failed, it would be 22.
    EXPECT_EQ(changes, 12);
}

// The store must not hold a non-recursive lock, or walk its live list of subscribers unguarded,
// while it calls back, since the callback here changes that list.
TEST_P(ObservedReadsSuite, ACallbackMaySubscribeAndUnsubscribeWhileItIsCalled) {
    const auto query = repository_.observeWorkspaceTaskCount(kShared);
    // Optional because the callback needs its own subscription, which exists only once `subscribe`
    // has returned. No commit happens in between, so it is set before the first call.
    std::optional<ReactiveQuerySubscription> self;
    std::vector<ReactiveQuerySubscription> added;
    int laterChanges = 0;
    self = query.subscribe([&] {
        // Unsubscribing here makes this callback run for the first commit only, which is why
        // `added` ends with one entry.
        self->unsubscribe();
        added.push_back(query.subscribe([&] { ++laterChanges; }));
    });
    const auto commit = [&] { driver_->transaction([](LocalInitialSyncTransaction&) {}); };

    commit();
    commit();

    EXPECT_EQ(added.size(), 1U);
    // The new callback starts with the commit after the one that added it. A call in the same
    // round as well would give 2.
    EXPECT_EQ(laterChanges, 1);
    added.front().unsubscribe();
}

// One result gathers the workspace, its lists and only those tasks that have attachments. A
// missing workspace row fails the query, as an empty collection would say that there is nothing
// attached.
TEST_P(ObservedReadsSuite, CollectsTheWorkspacesTasksWithAttachmentsAndFailsWithoutItsRow) {
    domain::Task withAttachment = domain::testing::fullTask();
    withAttachment.workspaceId = kShared;
    // Assignee rows come back by user id.
    withAttachment.assigneeUserIds = {domain::UserId{"u-1"}, domain::UserId{"u-2"}};
    store({withAttachment, taskOf("plain", "a")});

    // "plain" has no attachment and is left out. The lists are expected with L2 ahead of L1, so
    // not in the order of their ids.
    EXPECT_EQ(repository_.observeWorkspaceAttachments(kShared).reader(),
              (LocalWorkspaceAttachmentCollection{
                  .workspace = testing::sharedWorkspace(),
                  .lists = {testing::listOf("L2", "A"), testing::listOf("L1", "M")},
                  .tasks = {withAttachment}}));
    EXPECT_EQ(repository_.observeWorkspaceAttachments(domain::WorkspaceId{"x"}).reader(),
              std::unexpected(LocalRepositoryReadError::queryFailed));
}

// The text is trimmed and folded before matching: full-width letters match plain ones and case is
// ignored. In a LIKE pattern `%` stands for any run of characters, so here it has to be escaped to
// match only itself.
TEST_P(ObservedReadsSuite, SearchesTheFoldedTextAndReadsNothingWhenItFoldsAway) {
    domain::Task percent = taskOf("percent", "b");
    percent.title = domain::TaskTitle{"100% done"};
    store({taskOf("milk", "a"), percent});
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases{
        {"full-width with spaces", "  ＭＩＬＫ  ", {"milk"}},
        {"percent sign taken literally", "0%", {"percent"}},
        {"subtask text", "STEP", {"milk", "percent"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(
            idsOf(repository_.observeTaskSearch(kShared, each.text, std::nullopt).reader().value()),
            each.ids);
    }

    // From here on a driver read would fail the query. Text made of plain and ideographic spaces
    // folds to nothing, so an empty success shows that the driver was not asked.
    driver_->failWith([] { throw std::runtime_error("no read expected"); });
    EXPECT_EQ(repository_.observeTaskSearch(kShared, " \u3000 ", std::nullopt).reader(),
              std::vector<domain::Task>{});
}

// The live queries must answer as the one-shot reads do: an unknown user is an error and not an
// empty list, while a workspace without pending members gives an empty list and not an error.
TEST_P(ObservedReadsSuite, WorkspaceQueriesReadAsTheirOneShotReads) {
    store_->setState(testing::storedAccount());

    EXPECT_EQ(repository_.observeWorkspaces(kOwner.id).reader(),
              (std::vector{testing::personalWorkspace(), testing::sharedWorkspace()}));
    EXPECT_EQ(repository_.observeWorkspaces(domain::UserId{"stranger"}).reader(),
              std::unexpected(LocalSyncReadError{}));
    EXPECT_EQ(repository_.observeWorkspacePendingMembers(kShared).reader(),
              std::vector<domain::WorkspacePendingMember>{});
}

}  // namespace quorla::local_db::testing::observed_reads
