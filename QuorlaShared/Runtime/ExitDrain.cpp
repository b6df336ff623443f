#include "Runtime/ExitDrain.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThreadPool>

#include "Runtime/MainQueue.h"

namespace quorla::runtime {

void finishQueuedWorkAtExit() {
    QThreadPool* pool = QThreadPool::globalInstance();
    do {
        pool->waitForDone();
        while (pendingResumptions() > 0) {
            QCoreApplication::sendPostedEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (pendingResumptions() > 0 || pool->activeThreadCount() > 0);
}

}  // namespace quorla::runtime
