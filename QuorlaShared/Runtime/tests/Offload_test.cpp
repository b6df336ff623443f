/*
 * Checks that offload runs its work on a pool thread, resumes the awaiting coroutine on the main
 * thread, and carries a result or an exception across. The shared coroutine records the thread and
 * scheduling policy on both sides of the co_await.
 */
#include "Runtime/Offload.h"

#include <stdexcept>

#include <sched.h>

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::runtime {
namespace {

struct Threads {
    QThread* work = nullptr;
    QThread* resumed = nullptr;
    int workPolicy = -1;
    int resumedPolicy = -1;
    int result = 0;
};

QCoro::Task<Threads> offloadAndRecord() {
    Threads threads;
    // The work may write to this local by reference: it lives in the coroutine's frame, which
    // stays suspended until the work has ended.
    threads.result = co_await offload([&threads] {
        threads.work = QThread::currentThread();
        // An id of 0 asks for the policy of the calling thread.
        threads.workPolicy = sched_getscheduler(0);
        return 42;
    });
    threads.resumed = QThread::currentThread();
    threads.resumedPolicy = sched_getscheduler(0);
    co_return threads;
}

TEST(OffloadTest, RunsTheWorkOnAWorkerAndResumesOnTheMainThread) {
    const auto threads = runToCompletion(offloadAndRecord());

    EXPECT_EQ(threads.result, 42);
    EXPECT_NE(threads.work, QCoreApplication::instance()->thread());
    EXPECT_EQ(threads.resumed, QCoreApplication::instance()->thread());
}

// A woken worker that preempted the main thread would find the pool's locks held by it and switch
// straight back; the main thread keeps its own policy.
TEST(OffloadTest, TheWorkRunsOnABatchThreadAndTheMainThreadKeepsItsPolicy) {
    const int mainPolicy = sched_getscheduler(0);

    const auto threads = runToCompletion(offloadAndRecord());

    EXPECT_EQ(threads.workPolicy, SCHED_BATCH);
    EXPECT_EQ(threads.resumedPolicy, mainPolicy);
    // If the main thread were a batch thread itself, the two checks above could not tell the
    // worker's policy from its own.
    EXPECT_NE(mainPolicy, SCHED_BATCH);
}

TEST(OffloadTest, RethrowsWhatTheWorkThrew) {
    auto failing = []() -> QCoro::Task<void> {
        co_await offload([] { throw std::runtime_error("disk"); });
    };

    EXPECT_THROW(runToCompletion(failing()), std::runtime_error);
}

}  // namespace
}  // namespace quorla::runtime
