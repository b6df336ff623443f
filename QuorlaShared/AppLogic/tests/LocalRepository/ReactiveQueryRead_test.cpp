/*
 * Checks that read() evaluates a reactive query once on a worker thread and gives its value or its
 * error to the awaiting main thread. The first test uses a handmade query that records its thread,
 * and the second a real repository whose driver throws.
 */
#include "AppLogic/LocalRepository/ReactiveQueryRead.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/testing/SyncStore/InMemoryLocalInitialSyncDriver.h"
#include "LocalDBModel/testing/SyncStore/InstrumentedSyncDriver.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

TEST(ReactiveQueryReadTest, ReadsOnAWorkerThreadAndAnswersOnTheMainThread) {
    QThread* readingThread = nullptr;
    // A query is a pair of functions, one that reads and one that subscribes. The subscription
    // here does nothing, as a single read needs no notice of changes.
    const local_db::ReactiveQuery<int, local_db::LocalRepositoryReadError> query{
        [&readingThread] {
            readingThread = QThread::currentThread();
            return std::expected<int, local_db::LocalRepositoryReadError>(7);
        },
        [](std::function<void()>) { return local_db::ReactiveQuerySubscription([] {}); }};

    // The thread pointer is read only after this has returned, so the worker has already written
    // it.
    const auto value = runtime::runToCompletion(read(query));

    EXPECT_EQ(value, 7);
    EXPECT_NE(readingThread, QCoreApplication::instance()->thread());
    EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
}

TEST(ReactiveQueryReadTest, AnswersTheQuerysFailure) {
    const auto driver = std::make_shared<local_db::testing::InstrumentedSyncDriver>(
        std::make_shared<local_db::testing::InMemoryLocalInitialSyncDriver>());
    // Each layer has its part: the driver throws, the repository's query turns that into
    // queryFailed, and read() has to pass the error on unchanged.
    driver->failWith([] { throw std::runtime_error("disk gone"); });
    const local_db::LocalInitialSyncRepository repository{driver};

    const auto count = runtime::runToCompletion(
        read(repository.observeWorkspaceTaskCount(domain::WorkspaceId{"w"})));

    EXPECT_EQ(count, std::unexpected(local_db::LocalRepositoryReadError::queryFailed));
}

}  // namespace
}  // namespace quorla::app_logic
