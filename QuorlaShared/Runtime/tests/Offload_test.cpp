#include "Runtime/Offload.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::runtime {
namespace {

struct Threads {
    QThread* work = nullptr;
    QThread* resumed = nullptr;
    int result = 0;
};

QCoro::Task<Threads> offloadAndRecord() {
    Threads threads;
    threads.result = co_await offload([&threads] {
        threads.work = QThread::currentThread();
        return 42;
    });
    threads.resumed = QThread::currentThread();
    co_return threads;
}

TEST(OffloadTest, RunsTheWorkOnAWorkerAndResumesOnTheMainThread) {
    const auto threads = runToCompletion(offloadAndRecord());

    EXPECT_EQ(threads.result, 42);
    EXPECT_NE(threads.work, QCoreApplication::instance()->thread());
    EXPECT_EQ(threads.resumed, QCoreApplication::instance()->thread());
}

TEST(OffloadTest, RethrowsWhatTheWorkThrew) {
    auto failing = []() -> QCoro::Task<void> {
        co_await offload([] { throw std::runtime_error("disk"); });
    };

    EXPECT_THROW(runToCompletion(failing()), std::runtime_error);
}

}  // namespace
}  // namespace quorla::runtime
