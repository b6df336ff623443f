#include "Runtime/MainQueue.h"

#include <atomic>
#include <thread>

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::runtime {
namespace {

TEST(MainQueueTest, RunOnMainThreadRunsAtOnceOnTheMainThread) {
    bool ran = false;

    runOnMainThread([&ran] { ran = true; });

    EXPECT_TRUE(ran);
}

TEST(MainQueueTest, RunOnMainThreadFromAWorkerRunsOnTheMainThreadLater) {
    std::atomic<QThread*> ranOn = nullptr;
    std::thread worker(
        [&ranOn] { runOnMainThread([&ranOn] { ranOn = QThread::currentThread(); }); });
    worker.join();
    EXPECT_EQ(ranOn.load(), nullptr);

    ASSERT_TRUE(runUntil([&ranOn] { return ranOn.load() != nullptr; }));
    EXPECT_EQ(ranOn.load(), QCoreApplication::instance()->thread());
}

}  // namespace
}  // namespace quorla::runtime
