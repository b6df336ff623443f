/*
 * Exercises the adapters that move optimistic commits for tasks, lists and comments to a worker
 * thread. Each test builds a real repository over a fake driver, wraps it in an adapter and drives
 * the returned coroutine on the main thread. A hook in the driver runs during the commit, where it
 * records the thread or throws, and the driver's list of calls shows which commits got that far.
 * The last test needs no adapter: it covers the answer that the list interface gives when an
 * implementation does not override list deletion.
 */
#include "AppLogic/LocalRepository/OffloadedLocalMutationRepositories.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/testing/Repository/FakeLocalMutationDriver.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::app_logic {
namespace {

using local_db::LocalCommitResult;
using local_db::LocalRepositoryWriteError;
using local_db::testing::FakeLocalMutationDriver;
using runtime::runToCompletion;

// With the default id the commit is accepted. Only the outbox entry takes the id while nextTask
// stays the same, so "t-9" makes the two name different tasks and the repository refuses the
// commit.
local_db::CommitOptimisticTaskMutationInput completion(const std::string& taskId = "t-1") {
    return {
        .nextTask = domain::testing::minimalTask(),
        .outboxEntry = {sync::testing::taskMutation(
            "op-1", taskId, {sync::SetTaskStatusCommand{domain::TaskStatus::completed}}, "w-1")}};
}

// Shared by the test of a throwing driver and the test of the interface's default, so both send
// the same deletion.
sync::QueuedListOutboxEntry listDeletion() {
    return {sync::ListMutation{.command = {sync::ListMutationCommand::DeleteListWithTasks{}},
                               .listId = domain::ListId{"l-1"},
                               .localOperationId = sync::LocalOperationId{"op-2"},
                               .workspaceId = domain::WorkspaceId{"w-1"}}};
}

TEST(OffloadedLocalMutationRepositoriesTest, CommitsOnAWorkerThreadAndAnswersOnTheMainThread) {
    const auto driver = std::make_shared<FakeLocalMutationDriver>();
    // Written by the worker inside the hook and read only after runToCompletion has returned, when
    // the commit is over.
    QThread* committingThread = nullptr;
    driver->onCommit([&committingThread] { committingThread = QThread::currentThread(); });
    OffloadedLocalTaskMutationRepository repository(local_db::LocalTaskMutationRepository{driver});

    const LocalCommitResult result =
        runToCompletion(repository.commitOptimisticTaskMutation(completion()));

    EXPECT_TRUE(result.has_value());
    EXPECT_EQ(driver->calls(), std::vector<std::string>{"commitOptimisticTaskMutation"});
    // Shows that the hook ran at all; a pointer still null would also differ from the main thread
    // and satisfy the next check.
    EXPECT_NE(committingThread, nullptr);
    EXPECT_NE(committingThread, QCoreApplication::instance()->thread());
    EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
}

TEST(OffloadedLocalMutationRepositoriesTest, AnswersTheRepositorysRefusalOrTransactionFailure) {
    const auto driver = std::make_shared<FakeLocalMutationDriver>();
    OffloadedLocalTaskMutationRepository tasks(local_db::LocalTaskMutationRepository{driver});
    OffloadedLocalListMutationRepository lists(local_db::LocalListMutationRepository{driver});

    // The mismatch is found before the driver is reached, so this call leaves no entry in the
    // driver's list.
    const LocalCommitResult refused =
        runToCompletion(tasks.commitOptimisticTaskMutation(completion("t-9")));
    // Set after the refused call, so the exception can only concern the list deletion. It must
    // come back as a transactionFailed value instead of being thrown out of runToCompletion.
    driver->onCommit([] { throw std::runtime_error("database is locked"); });
    const LocalCommitResult failed =
        runToCompletion(lists.commitOptimisticListDeletion(listDeletion()));

    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().code(), "TASK_MUTATION_TARGET_MISMATCH");
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error(), LocalRepositoryWriteError::transactionFailed());
    // A single entry, although two commits were asked for: the refused one never reached the
    // driver, while the failing one was recorded before its result was lost to the exception.
    EXPECT_EQ(driver->calls(), std::vector<std::string>{"commitOptimisticListDeletion"});
}

TEST(OffloadedLocalMutationRepositoriesTest, ACallOutlivesTheAdapterThatStartedIt) {
    const auto driver = std::make_shared<FakeLocalMutationDriver>();
    // Held by a unique pointer so that the test can destroy the adapter while its call is still
    // held.
    auto comments = std::make_unique<OffloadedLocalCommentMutationRepository>(
        local_db::LocalCommentMutationRepository{driver});
    const domain::Comment comment = sync::testing::sampleComment();

    // Comment, task and workspace ids all come from the same sample, so the outbox entry and the
    // next comments agree and the commit is not refused.
    auto call = comments->commitOptimisticCommentMutation(
        {.nextComments = {.comments = {comment},
                          .taskId = comment.taskId,
                          .workspaceId = comment.workspaceId},
         .outboxEntry = {sync::testing::taskMutation("op-3", comment.taskId.value,
                                                     {sync::AddCommentCommand{comment}},
                                                     comment.workspaceId.value)}});
    // The call must own or share what it still needs, because from here on the adapter is gone.
    // The local driver pointer only keeps the call list readable.
    comments.reset();

    EXPECT_TRUE(runToCompletion(std::move(call)).has_value());
    EXPECT_EQ(driver->calls(), std::vector<std::string>{"commitOptimisticCommentMutation"});
}

// A list repository that leaves the deletion with its tasks to the interface's default.
class ListRepositoryWithoutDeletion final : public LocalListMutationRepositoryAPI {
public:
    QCoro::Task<LocalCommitResult> commitOptimisticListDeletionAndTaskMove(
        local_db::CommitOptimisticListDeletionAndTaskMoveInput) override {
        co_return LocalCommitResult{};
    }
    QCoro::Task<LocalCommitResult> commitOptimisticListMutation(
        local_db::CommitOptimisticListMutationInput) override {
        co_return LocalCommitResult{};
    }
};

TEST(OffloadedLocalMutationRepositoriesTest, ListDeletionDefaultsToTransactionFailed) {
    ListRepositoryWithoutDeletion repository;

    // The default is a coroutine result like any other: the missing operation is reported as an
    // error value, not by an exception.
    const LocalCommitResult result =
        runToCompletion(repository.commitOptimisticListDeletion(listDeletion()));

    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().code(), "LOCAL_TRANSACTION_FAILED");
}

}  // namespace
}  // namespace quorla::app_logic
