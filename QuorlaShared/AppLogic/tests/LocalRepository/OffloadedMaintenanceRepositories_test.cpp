/*
 * Covers the adapters for maintenance work: purging completed tasks and observing the state of
 * recurrence repair. Recording repositories note the thread of each call, and the tests compare
 * those with the application's thread. Calls go out to a worker and their answers return to the
 * main thread, while a change announced from a foreign thread must reach the subscriber on the
 * main thread too.
 */
#include "AppLogic/LocalRepository/OffloadedMaintenanceRepositories.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

#include "AppLogic/testing/LocalRepository/ThreadRecordingMaintenanceRepositories.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using runtime::runToCompletion;

QThread* applicationThread() {
    return QCoreApplication::instance()->thread();
}

TEST(OffloadedMaintenanceRepositoriesTest, PurgeCallsRunOnAWorkerThreadAndPassTheirFailure) {
    auto driver = std::make_shared<testing::ThreadRecordingPurgeRepository>();
    // The double's own lists are compared with the answers below, so they must hold something for
    // the comparison to show that data came through.
    driver->candidates = {{.taskId = domain::TaskId{"t1"}, .completedAt = {.seconds = 5}}};
    driver->attachments = {domain::AttachmentId{"a1"}};
    OffloadedCompletedTaskPurgeRepository repository(driver);

    const auto candidates =
        runToCompletion(repository.readCompletedTaskPurgeCandidates(domain::WorkspaceId{"w1"}));
    const auto attachments = runToCompletion(repository.applyCompletedTaskPurge(
        domain::WorkspaceId{"w1"}, {domain::TaskId{"t1"}, domain::TaskId{"t2"}}));

    EXPECT_EQ(candidates, driver->candidates);
    EXPECT_EQ(attachments, driver->attachments);
    EXPECT_EQ(driver->appliedTaskIds(),
              (std::vector<domain::TaskId>{domain::TaskId{"t1"}, domain::TaskId{"t2"}}));
    // One thread is recorded for each of the two calls. The size is asserted first because the
    // loop below would pass on an empty list.
    ASSERT_EQ(driver->threads().size(), 2U);
    for (QThread* thread : driver->threads()) {
        EXPECT_NE(thread, applicationThread());
    }
    EXPECT_EQ(QThread::currentThread(), applicationThread());

    // Switched on only now, after the successful calls. This adapter lets the exception through to
    // the awaiting caller and does not turn it into an error value.
    driver->failing = true;
    EXPECT_THROW(
        runToCompletion(repository.readCompletedTaskPurgeCandidates(domain::WorkspaceId{"w1"})),
        std::runtime_error);
}

TEST(OffloadedMaintenanceRepositoriesTest, TheRepairQueryReadsOffTheMainThreadAndCallsBackOnIt) {
    auto driver = std::make_shared<testing::ThreadRecordingRepairRepository>();
    driver->state.candidates.push_back({});
    OffloadedRecurrenceRepairRepository repository(driver);
    const auto query = repository.observeRecurrenceRepairState(domain::WorkspaceId{"w1"});
    // Null means that the callback has not run yet, which is what the wait further down polls for.
    std::atomic<QThread*> callbackThread = nullptr;
    const auto subscription =
        query->subscribe([&callbackThread] { callbackThread = QThread::currentThread(); });

    const auto state = runToCompletion(query->read());
    // The change is announced from a plain thread, neither the main one nor the adapter's worker.
    // Joining it does not yet mean that the callback has run, since that needs the main event
    // loop.
    std::thread committing([driver] { driver->change(); });
    committing.join();

    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(*state, driver->state);
    ASSERT_EQ(driver->readThreads().size(), 1U);
    EXPECT_NE(driver->readThreads()[0], applicationThread());
    // Drives the event loop until the callback arrives; without this the notification would have
    // no chance to be delivered on the main thread.
    ASSERT_TRUE(runtime::runUntil([&callbackThread] { return callbackThread != nullptr; }));
    EXPECT_EQ(callbackThread.load(), applicationThread());
    // The callback refers to a local variable, so the subscription ends before that variable does.
    subscription.unsubscribe();
}

}  // namespace
}  // namespace quorla::app_logic
