/*
 * Alternates between waiting for the thread pool and running queued resumptions, since each can
 * give the other new work.
 */
#include "Runtime/ExitDrain.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThreadPool>

#include "Runtime/MainQueue.h"

namespace quorla::runtime {
namespace {

// One deadline spans all rounds: of 500 ms, a first wait of 300 leaves 200.
bool drainBefore(const QDeadlineTimer& deadline) {
    QThreadPool* pool = QThreadPool::globalInstance();
    do {
        // -1 waits for ever, for a deadline that never comes.
        if (!pool->waitForDone(static_cast<int>(deadline.remainingTime()))) {
            return false;
        }
        while (pendingResumptions() > 0) {
            QCoreApplication::sendPostedEvents();
        }
        // Outside an event loop, deferred deletions are delivered only when requested by type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (pendingResumptions() > 0 || pool->activeThreadCount() > 0);
    return true;
}

}  // namespace

void finishQueuedWorkAtExit() {
    (void)drainBefore(QDeadlineTimer(QDeadlineTimer::Forever));
}

bool finishQueuedWorkAtExit(std::chrono::milliseconds limit) {
    return drainBefore(QDeadlineTimer(limit));
}

}  // namespace quorla::runtime
