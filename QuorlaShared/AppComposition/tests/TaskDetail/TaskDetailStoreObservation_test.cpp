/*
 * Checks that a task's store ends on the row the account database holds, however its reads and
 * writes overlap. The store reads its row again on change notices, so the tests hold reads or
 * pause commits to force one order of events, then compare task() with the stored row. They cover
 * a notice read before the write returns, a read overtaken by a write, two waits at once, and a
 * workspace switch during start(). The last test counts the change registrations that dropped
 * stores leave behind.
 */
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppComposition/testing/TaskDetailStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace task_detail_store_observation_test {

using app_logic::testing::listOf;
using app_logic::testing::testTask;
using IDs = std::vector<std::string>;

domain::Subtask subtaskOf(std::string id, std::string orderKey, std::string text, bool completed) {
    return {.completed = completed,
            .id = {std::move(id)},
            .orderKey = {std::move(orderKey)},
            .text = {std::move(text)},
            .textReadingJa = std::nullopt};
}

// "t1" in "l2" with the open "s1" and "s2" and the completed "s3".
domain::Task taskWithSubtasks() {
    domain::Task task = testTask("t1", "l2");
    task.subtasks = {subtaskOf("s1", "b", "one", false), subtaskOf("s2", "d", "two", false),
                     subtaskOf("s3", "f", "three", true)};
    return task;
}

// Keeps the order of the vector, so comparing two results also compares the order of the subtasks.
IDs subtaskIDs(const domain::Task& task) {
    IDs ids;
    for (const domain::Subtask& subtask : task.subtasks) {
        ids.push_back(subtask.id.value);
    }
    return ids;
}

// Takes the promise by value, so the coroutine keeps its own copy for as long as a commit waits on
// it.
QCoro::Task<void> settlementOf(runtime::Promise<> promise) {
    co_await promise.wait();
}

// A started store of "t1" over a real account database.
class TaskDetailStoreObservationTest : public ::testing::Test {
protected:
    // The first read is finished here, so the reads a test holds later are not the one that
    // fixture's start() makes.
    TaskDetailStoreObservationTest()
        : harness_({listOf("l1", "a"), listOf("l2", "b")}, {taskWithSubtasks()}) {
        store_ = harness_.makeStore("l2");
        runtime::runToCompletion(store_->start());
    }

    // Compares whole tasks, so a field that differs anywhere makes it false, the order of the
    // subtasks included.
    [[nodiscard]] bool showsTheStoredTask() const {
        return store_->task() == account_.storedTask("t1");
    }

    testing::TaskDetailStoreHarness harness_;
    // Refers into harness_ and must stay declared after it.
    testing::LocalAccountFixture& account_ = harness_.account;
    std::shared_ptr<TaskDetailStore> store_;
};

TEST_F(TaskDetailStoreObservationTest, AWriteEndsOnTheStoredRowWhenItsNoticeWasReadFirst) {
    // Each commit waits until the read its change notice started has put the stored row on the
    // store, so that read lands before the write returns.
    const std::vector<std::pair<const char*, std::function<QCoro::Task<void>(TaskDetailStore&)>>>
        writes{
            {"a subtask moved",
             [](TaskDetailStore& s) {
                 return s.moveSubtask({"s2", "s1", "s3"}, "s2");
             }},
            {"a subtask deleted", [](TaskDetailStore& s) { return s.deleteSubtask("s1"); }},
            {"a subtask ticked", [](TaskDetailStore& s) { return s.toggleSubtask("s2"); }},
            {"the task completed", [](TaskDetailStore& s) { return s.toggleStatus(); }},
            {"the task pinned", [](TaskDetailStore& s) { return s.setPinned(true); }},
        };
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        // Each write gets its own account, so none meets a row that an earlier write has changed.
        testing::TaskDetailStoreHarness harness({listOf("l1", "a"), listOf("l2", "b")},
                                                {taskWithSubtasks()});
        const auto store = harness.makeStore("l2");
        runtime::runToCompletion(store->start());
        runtime::Promise<> noticeRead;
        // Runs at each change of the shown task and settles the promise once the store shows the
        // stored row, which a change to some other value does not do.
        QObject::connect(store.get(), &TaskDetailStore::taskChanged, store.get(), [&] {
            if (store->task() == harness.account.storedTask("t1")) {
                noticeRead.resolve();
            }
        });
        // The hook captures a copy of the promise while the handler above resolves the local one,
        // so this relies on copies sharing one settlement. If the row never showed, the commit
        // would stay paused and the wait below would fail.
        harness.account.pauseAfterCommits([noticeRead] { return settlementOf(noticeRead); });

        auto writing = write(*store);
        ASSERT_TRUE(runtime::runUntil([&] { return writing.isReady(); }));

        // Proves that the notice's read landed, so the equality after it is about a write that
        // returned second.
        EXPECT_TRUE(noticeRead.isSettled());
        EXPECT_EQ(store->task(), harness.account.storedTask("t1"));
    }
}

TEST_F(TaskDetailStoreObservationTest, AMovedSubtaskShowsInTheStoredOrder) {
    runtime::Promise<> noticeRead;
    QObject::connect(store_.get(), &TaskDetailStore::taskChanged, store_.get(), [&] {
        if (showsTheStoredTask()) {
            noticeRead.resolve();
        }
    });
    // Holds the write back until the stored row is on the store, so what the write itself sets
    // comes last and could undo the order.
    account_.pauseAfterCommits([noticeRead] { return settlementOf(noticeRead); });

    auto moving = store_->moveSubtask({"s2", "s1", "s3"}, "s2");
    ASSERT_TRUE(runtime::runUntil([&] { return moving.isReady(); }));

    // Stored by order key, the moved subtask first, unlike the action's own value.
    EXPECT_EQ(subtaskIDs(*account_.storedTask("t1")), (IDs{"s2", "s1", "s3"}));
    ASSERT_TRUE(store_->task());
    EXPECT_EQ(subtaskIDs(*store_->task()), (IDs{"s2", "s1", "s3"}));
    EXPECT_TRUE(showsTheStoredTask());
}

TEST_F(TaskDetailStoreObservationTest, AReadBegunBeforeAWriteAndEndedAfterItDoesNotUndoIt) {
    account_.holdNextTaskRead();
    // Begun while the task is still open and kept from ending, so its result is older than the
    // write that follows.
    auto staleRead = store_->readTask();
    ASSERT_TRUE(runtime::runUntil([&] { return account_.taskReadHeld(); }));

    runtime::runToCompletion(store_->toggleStatus());
    // The write is in the database before the held read is released; otherwise the read would not
    // be stale.
    ASSERT_EQ(account_.storedTask("t1")->status, domain::TaskStatus::completed);
    account_.releaseTaskRead();
    runtime::runToCompletion(std::move(staleRead));
    runtime::finishOffloadedWork();

    ASSERT_TRUE(store_->task());
    EXPECT_EQ(store_->task()->status, domain::TaskStatus::completed);
    EXPECT_TRUE(showsTheStoredTask());
}

TEST_F(TaskDetailStoreObservationTest, TwoWaitsForTheStoredTaskEndWhenTheReadsLandInTurn) {
    // Each read lands only after the next one began: a wait that began a read of its own in
    // place of the other's would find its read overtaken every time.
    account_.holdEveryTaskRead();
    auto first = store_->refreshObservation();
    auto second = store_->refreshObservation();
    const auto bothEnded = [&] { return first.isReady() && second.isReady(); };
    int released = 0;
    ASSERT_TRUE(account_.runUntilOnlyHeldTaskReadsRun());
    // Both reads are under way before either may land, so the first is already overtaken when it
    // is released.
    ASSERT_EQ(account_.heldTaskReads(), 2U);
    // The bound of 8 ends the loop if the waits keep beginning new reads. As expected, releasing
    // the first read ends neither wait for good, and the second release ends both, so the count is
    // 2.
    while (!bothEnded() && released < 8 && account_.heldTaskReads() > 0) {
        account_.releaseOldestTaskRead();
        ++released;
        ASSERT_TRUE(account_.runUntilOnlyHeldTaskReadsRun());
    }

    EXPECT_TRUE(bothEnded());
    EXPECT_EQ(released, 2) << "the first wait took the second's read";
    // Lets go of whatever is still held before the last check.
    account_.releaseTaskRead();
    EXPECT_TRUE(showsTheStoredTask());
}

TEST_F(TaskDetailStoreObservationTest, AStartEndsOnTheWorkspaceMadeReadyDuringItsRead) {
    domain::Task moved = taskWithSubtasks();
    moved.workspaceId = domain::WorkspaceId{"w2"};
    moved.listId = domain::ListId{"l3"};
    moved.title = domain::TaskTitle{"Moved"};
    const auto started = harness_.makeStore("l2");
    // Set after the fixture's store has started and just before this one does, so the held read is
    // the one start() waits for.
    account_.holdNextTaskRead();
    auto starting = started->start();
    ASSERT_TRUE(runtime::runUntil([&] { return account_.taskReadHeld(); }));

    // "t1" now lives in "w2", which the account shows before the read of "w1"'s row lands.
    account_.joinWorkspace("w2", {listOf("l3", "c", "w2")}, {moved});
    runtime::runToCompletion(account_.controller()->selectWorkspace(domain::WorkspaceId{"w2"}));
    // The account must already show "w2" when the read is released, or start() could end on "w1"
    // and the test would miss the case.
    ASSERT_TRUE(runtime::runUntil([&] {
        const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(
            &harness_.accountData.state().local.value);
        return ready != nullptr && ready->workspace.id.value == "w2";
    }));
    account_.releaseTaskRead();
    ASSERT_TRUE(runtime::runUntil([&] { return starting.isReady(); }));

    // The store was made for "l2", yet it follows the task to the new workspace and shows the row
    // from there, not the one it began to read.
    EXPECT_EQ(started->observedWorkspaceID(), domain::WorkspaceId{"w2"});
    ASSERT_TRUE(started->task());
    EXPECT_EQ(started->task()->title.value, "Moved");
}

TEST_F(TaskDetailStoreObservationTest, AStoreDroppedWithoutLeavingEndsItsChangeRegistrations) {
    // The fixture's own store is already registered, so the counts are compared with this number
    // and not with zero.
    const std::size_t before = account_.changeRegistrationCount();
    auto another = harness_.makeStore("l2");
    runtime::runToCompletion(another->start());
    // The task and its comments.
    EXPECT_EQ(account_.changeRegistrationCount(), before + 2);

    // leave() is not called, so the destructor has to end both registrations. It runs only if
    // nothing else still owns the store, so a registration that kept it alive would fail here too.
    another.reset();
    EXPECT_EQ(account_.changeRegistrationCount(), before);
    // Repeats the drop so that a leak would add up: two left by each store would make 40.
    for (int store = 0; store < 20; ++store) {
        auto dropped = harness_.makeStore("l2");
        runtime::runToCompletion(dropped->start());
    }

    EXPECT_EQ(account_.changeRegistrationCount(), before);
}

}  // namespace task_detail_store_observation_test
}  // namespace quorla::app_composition
