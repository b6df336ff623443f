#include "Runtime/testing/EventLoopDriving.h"

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThreadPool>
#include <QTimer>

#include "Runtime/MainQueue.h"

namespace quorla::runtime {

void runUntilIdle() {
    // A coroutine that keeps re-queueing itself would spin forever; that is a test fault.
    constexpr int kMaximumRounds = 100000;
    for (int round = 0; pendingResumptions() > 0; ++round) {
        if (round == kMaximumRounds) {
            std::fputs("runUntilIdle: resumptions keep coming\n", stderr);
            std::abort();
        }
        QCoreApplication::sendPostedEvents();
    }
}

void finishOffloadedWork() {
    constexpr int kLimitMilliseconds = 10000;
    auto* pool = QThreadPool::globalInstance();
    do {
        if (!pool->waitForDone(kLimitMilliseconds)) {
            std::fputs("finishOffloadedWork: offloaded work is still running\n", stderr);
            std::abort();
        }
        runUntilIdle();
    } while (pool->activeThreadCount() > 0);
}

bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const QDeadlineTimer deadline(limit);
    // Makes the blocking wait below return at the limit even when no other event comes.
    QTimer wakeAtLimit;
    wakeAtLimit.setSingleShot(true);
    wakeAtLimit.start(limit);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

namespace detail {

void failUnfinished() {
    std::fputs("runToCompletion: the coroutine did not finish in time\n", stderr);
    std::abort();
}

}  // namespace detail

}  // namespace quorla::runtime
