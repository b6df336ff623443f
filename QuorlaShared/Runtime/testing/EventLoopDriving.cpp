#include "Runtime/testing/EventLoopDriving.h"

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QThreadPool>
#include <QTimer>

#include "Runtime/MainQueue.h"

namespace quorla::runtime {

namespace {

// Outside exec() Qt delivers a deferred deletion only when asked for it by its event type.
void deleteDeferredObjects() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

void runUntilIdle() {
    // A coroutine that keeps re-queueing itself would spin forever; that is a test fault.
    constexpr int kMaximumRounds = 100000;
    int round = 0;
    do {
        for (; pendingResumptions() > 0; ++round) {
            if (round == kMaximumRounds) {
                std::fputs("runUntilIdle: resumptions keep coming\n", stderr);
                std::abort();
            }
            QCoreApplication::sendPostedEvents();
        }
        // A destructor run here may queue more resumptions.
        deleteDeferredObjects();
    } while (pendingResumptions() > 0);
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
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Makes the blocking wait below return by the limit even when no other event comes. Armed
    // again to the time left on every pass: a timer fires somewhat early or late, and one that
    // fired early would leave the last wait with nothing to end it.
    QTimer wakeAtLimit;
    wakeAtLimit.setSingleShot(true);
    wakeAtLimit.setTimerType(Qt::PreciseTimer);
    while (!done()) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) {
            return false;
        }
        wakeAtLimit.start(std::chrono::ceil<std::chrono::milliseconds>(left));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        deleteDeferredObjects();
    }
    return true;
}

void wakeMainLoop() {
    // A posted event ends the loop's blocking wait; the call itself does nothing.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
}

namespace detail {

void failUnfinished() {
    std::fputs("runToCompletion: the coroutine did not finish in time\n", stderr);
    std::abort();
}

}  // namespace detail

}  // namespace quorla::runtime
