#include "Runtime/ExitDrain.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThreadPool>

#include "Runtime/MainQueue.h"
#include "Runtime/OffloadPool.h"

namespace quorla::runtime {
namespace {

// Offloaded work runs on our pool; Qt's global pool still runs the few works started there.
bool drainBefore(const QDeadlineTimer& deadline) {
    QThreadPool* qtPool = QThreadPool::globalInstance();
    do {
        // -1 waits for ever, for a deadline that never comes.
        if (!waitForOffloadedWork(std::chrono::milliseconds(deadline.remainingTime())) ||
            !qtPool->waitForDone(static_cast<int>(deadline.remainingTime()))) {
            return false;
        }
        while (pendingResumptions() > 0) {
            QCoreApplication::sendPostedEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (pendingResumptions() > 0 || activeOffloadedWork() > 0 ||
             qtPool->activeThreadCount() > 0);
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
