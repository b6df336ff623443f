/*
 * Supplies a registration that fails and the text of its error.
 */
#include "FirebaseAdapters/Notifications/RemoteNotificationsUnavailable.h"

namespace quorla::firebase_adapters {

const char* RemoteNotificationsUnavailable::what() const noexcept {
    return "remote notifications are unavailable on this platform";
}

QCoro::Task<void> registerForRemoteNotifications() {
    throw RemoteNotificationsUnavailable();
    // Never reached, but makes this a coroutine, so the error surfaces at the await.
    co_return;
}

}  // namespace quorla::firebase_adapters
