#include "Runtime/MainQueue.h"

#include <atomic>
#include <chrono>
#include <coroutine>
#include <stop_token>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QProcess>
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

// The application's destructor waits for the pool's work after instance() has turned null: what
// that work hands to the main thread then is kept unrun, and the process ends normally.
TEST(MainQueueTest, WorkHandedOverWhileTheApplicationEndsLetsTheProcessEndNormally) {
    QProcess process;
    process.start(QStringLiteral(QUORLA_MAIN_QUEUE_AT_EXIT_PROGRAM), {});

    ASSERT_TRUE(process.waitForFinished(60000));
    const std::string errors = process.readAllStandardError().toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << errors;
    EXPECT_EQ(process.exitCode(), 0) << errors;
    EXPECT_EQ(process.readAllStandardOutput().trimmed().toStdString(), "handed over") << errors;
}

TEST(MainQueueTest, AResumptionQueuedFromAWorkerIsDeliveredOnceItIsCounted) {
    // A drainer that sees a resumption counted but finds its wake-up not yet posted can only spin
    // until the worker posts it, which under load may take long.
    constexpr int kRounds = 2000;
    std::atomic<int> requested = 0;
    // Stopped and joined on every way out of the test.
    std::jthread worker([&requested](const std::stop_token& stop) {
        for (int done = 0; done < kRounds && !stop.stop_requested(); ++done) {
            while (requested.load() == done && !stop.stop_requested()) {
                std::this_thread::yield();
            }
            if (stop.stop_requested()) {
                return;
            }
            resumeOnMainThread(std::noop_coroutine());
        }
    });
    int undelivered = 0;
    for (int round = 0; round < kRounds; ++round) {
        requested = round + 1;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (pendingResumptions() == 0 && std::chrono::steady_clock::now() < limit) {
        }
        ASSERT_GT(pendingResumptions(), 0U) << "round " << round;
        QCoreApplication::sendPostedEvents();
        if (pendingResumptions() > 0) {
            ++undelivered;
            ASSERT_TRUE(runUntil([] { return pendingResumptions() == 0; }));
        }
    }

    EXPECT_EQ(undelivered, 0);
}

}  // namespace
}  // namespace quorla::runtime
