/*
 * Takes outbox rows through the offloading adapters for tasks and lists, over an in-memory store
 * that the tests can fill and inspect directly. The task test prepares a batch and then settles
 * it, and the order matters because settling acknowledges the operation that was just prepared.
 * The list test returns a row in flight to the queue and then provokes a refusal, to show that
 * errors pass through as well.
 */
#include "AppLogic/LocalRepository/OffloadedLocalOutboxRepositories.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include "LocalDBModel/testing/Outbox/OutboxRowBuilders.h"
#include "LocalDBModel/testing/OutboxRepository/InMemoryOutboxStore.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::app_logic {
namespace {

using local_db::testing::InMemoryOutboxStore;
using runtime::runToCompletion;

TEST(OffloadedLocalOutboxRepositoriesTest, PreparesOnAWorkerThreadAndSettlesOnTheMainThread) {
    InMemoryOutboxStore store;
    const auto mutation = sync::testing::taskMutation(
        "op-1", "task-1", {sync::SetTaskStatusCommand{domain::TaskStatus::completed}});
    store.insertTaskRow(local_db::testing::taskOutboxRow(mutation, 1));
    // A constant clock keeps the repository's result independent of the time at which the test
    // runs.
    OffloadedLocalTaskOutboxRepository tasks(
        local_db::LocalTaskOutboxRepository{store.taskOutboxDriver(), [] { return 0.0; }});
    QThread* measuringThread = nullptr;

    // The measuring callback is called from inside the preparation, so the thread it sees is the
    // one on which the adapter runs the repository.
    const auto prepared = runToCompletion(tasks.prepareNextBatch(
        [&measuringThread](const std::vector<sync::QueuedTaskOutboxEntry>&) -> std::int64_t {
            measuringThread = QThread::currentThread();
            return 10;
        }));
    // Acknowledges "op-1", the id of the row inserted above; after that the row is gone from the
    // store.
    const auto settled = runToCompletion(tasks.settleBatch(
        {{sync::OutboxAcknowledged{sync::LocalOperationId{"op-1"}, {sync::NoneEffect{}}}}}, 5));

    // Two levels are checked before the value is used: the call may fail, and a call that succeeds
    // may still have no batch to offer.
    ASSERT_TRUE(prepared.has_value() && prepared->value.has_value());
    EXPECT_EQ(prepared->value->entries().front().mutation, mutation);
    EXPECT_NE(measuringThread, QCoreApplication::instance()->thread());
    EXPECT_TRUE(settled.has_value());
    EXPECT_TRUE(store.taskRows().empty());
    EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
}

TEST(OffloadedLocalOutboxRepositoriesTest, RequeuesListRowsAndAnswersTheRepositorysRefusal) {
    InMemoryOutboxStore store;
    // Inserted as already in flight, because that is the state retryInFlight has to turn back into
    // "QUEUED".
    store.insertListRow(local_db::testing::listOutboxRow(
        local_db::testing::listMutation("op-1", "list-1",
                                        {sync::RenameListCommand{domain::ListName{"Home"}}}),
        1, sync::OutboxStatus::inFlight));
    OffloadedLocalListOutboxRepository lists(
        local_db::LocalListOutboxRepository{store.listOutboxDriver()});

    const auto retried = runToCompletion(lists.retryInFlight());
    // Settling with no outcomes and -1 is refused. The exact error is compared, so the adapter may
    // not replace it with a general one.
    const auto refused = runToCompletion(lists.settleBatch({}, -1));

    EXPECT_TRUE(retried.has_value());
    EXPECT_EQ(store.listRows().front().state, local_db::SQLiteValue::text("QUEUED"));
    EXPECT_EQ(refused.error(), local_db::LocalOutboxError{local_db::SettlementMismatch{}});
}

}  // namespace
}  // namespace quorla::app_logic
