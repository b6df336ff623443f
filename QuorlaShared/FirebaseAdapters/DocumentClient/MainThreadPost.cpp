/*
 * Queues a callable on the application object's event loop; being queued, it never runs inside the
 * call that posts it.
 */
#include "FirebaseAdapters/DocumentClient/MainThreadPost.h"

#include <utility>

#include <QCoreApplication>
#include <QMetaObject>

namespace quorla::firebase_adapters {

void postToMainThread(std::function<void()> work) {
    auto* application = QCoreApplication::instance();
    if (application == nullptr) {
        return;
    }
    QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

}  // namespace quorla::firebase_adapters
