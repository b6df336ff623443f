/*
 * Runs an action on the application object's thread: at once when the caller is already on it,
 * otherwise queued there without waiting for it to run.
 */
#include "AppLogic/InitialSync/InitialSyncRemoteChannel.h"

#include <utility>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace quorla::app_logic {

void runOnMainThread(std::function<void()> action) {
    auto* application = QCoreApplication::instance();
    if (QThread::currentThread() == application->thread()) {
        action();
        return;
    }
    QMetaObject::invokeMethod(application, std::move(action), Qt::QueuedConnection);
}

}  // namespace quorla::app_logic
