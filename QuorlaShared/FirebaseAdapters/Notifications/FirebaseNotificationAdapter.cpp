/*
 * Joins a permission client and a messaging client behind one port. Permission and token requests
 * run in free coroutines that own copies of what they use, so they can outlast the adapter. Token
 * updates are pushed instead: an observer registered with the messaging client yields each report
 * into a stream, and the end of that stream spawns a task that removes the observer.
 */
#include "FirebaseAdapters/Notifications/FirebaseNotificationAdapter.h"

#include <utility>

#include <QDBusConnection>

#include "FirebaseAdapters/Notifications/FreedesktopNotificationPermissionClient.h"
#include "FirebaseAdapters/Notifications/NotificationSDKError.h"
#include "FirebaseAdapters/Notifications/UnavailableMessagingClient.h"
#include "Runtime/TaskHandle.h"

namespace quorla::firebase_adapters {
namespace {

using app_logic::NotificationPermissionStatus;

// The switch has no default, so a compiler can point out a status added later; a number outside
// the enumeration falls through to the last return.
NotificationPermissionStatus permissionStatusOf(SystemNotificationStatus status) {
    switch (status) {
        case SystemNotificationStatus::notDetermined:
            return NotificationPermissionStatus::notDetermined;
        case SystemNotificationStatus::denied:
            return NotificationPermissionStatus::denied;
        case SystemNotificationStatus::authorized:
        case SystemNotificationStatus::ephemeral:
            return NotificationPermissionStatus::authorized;
        case SystemNotificationStatus::provisional:
            return NotificationPermissionStatus::provisional;
    }
    return NotificationPermissionStatus::denied;
}

// The coroutines take what they use by value, so they never reach back into the adapter.
QCoro::Task<NotificationPermissionStatus> readPermission(
    std::shared_ptr<NotificationPermissionClient> permissions, bool requestIfNotDetermined) {
    auto reading = permissions->authorizationStatus();
    auto status = co_await std::move(reading);
    if (status == SystemNotificationStatus::notDetermined && requestIfNotDetermined) {
        auto requesting = permissions->requestAuthorization(
            NotificationAuthorizationOptions{.alert = true, .sound = true, .badge = true});
        co_await std::move(requesting);
        // The request gives back no answer, so only a second read tells what the user chose. There
        // is no second request: a status still not determined is returned as such.
        auto rereading = permissions->authorizationStatus();
        status = co_await std::move(rereading);
    }
    co_return permissionStatusOf(status);
}

QCoro::Task<std::string> fetchPushToken(
    FirebaseNotificationAdapter::RegisterForRemoteNotifications registerForRemoteNotifications,
    std::shared_ptr<FirebaseMessagingClient> messaging) {
    auto registering = registerForRemoteNotifications();
    co_await std::move(registering);
    auto asking = messaging->token();
    auto token = co_await std::move(asking);
    // The messaging client promises a non-empty token; this check turns a broken promise into the
    // same error as no token at all.
    if (token.empty()) {
        throw NotificationSDKError::incompleteToken;
    }
    co_return token;
}

}  // namespace

// With this messaging client pushToken() fails even if the registration succeeds, and the streams
// of tokenUpdates() stay silent.
FirebaseNotificationAdapter::FirebaseNotificationAdapter(
    RegisterForRemoteNotifications registerForRemoteNotifications,
    std::shared_ptr<runtime::Clock> clock)
    : FirebaseNotificationAdapter(std::move(registerForRemoteNotifications),
                                  std::make_shared<FreedesktopNotificationPermissionClient>(
                                      QDBusConnection::sessionBus(), std::move(clock)),
                                  std::make_shared<UnavailableMessagingClient>()) {}

FirebaseNotificationAdapter::FirebaseNotificationAdapter(
    RegisterForRemoteNotifications registerForRemoteNotifications,
    std::shared_ptr<NotificationPermissionClient> permissions,
    std::shared_ptr<FirebaseMessagingClient> messaging)
    : registerForRemoteNotifications_(std::move(registerForRemoteNotifications)),
      permissions_(std::move(permissions)),
      messaging_(std::move(messaging)) {}

QCoro::Task<NotificationPermissionStatus> FirebaseNotificationAdapter::permissionStatus(
    bool requestIfNotDetermined) {
    return readPermission(permissions_, requestIfNotDetermined);
}

QCoro::Task<std::string> FirebaseNotificationAdapter::pushToken() {
    return fetchPushToken(registerForRemoteNotifications_, messaging_);
}

runtime::AsyncStream<std::string> FirebaseNotificationAdapter::tokenUpdates() {
    auto [stream, continuation] =
        runtime::AsyncStream<std::string>::create(runtime::StreamBuffering::unbounded);
    // Nothing is awaited between registering the observer and reading the latest token, so on the
    // main thread no report can slip in between and be missed or yielded twice. With T1 as the
    // latest and T2 reported afterwards, the stream gives T1, then T2.
    const auto key = messaging_->observeTokens([continuation](const std::string& token) {
        if (!token.empty()) {
            continuation.yield(token);
        }
    });
    if (const auto& latest = messaging_->latestToken(); latest && !latest->empty()) {
        continuation.yield(*latest);
    }
    // Held weakly, because the client's observer holds the continuation: a strong pointer here
    // could close a ring that keeps the client alive. The erase is left to a task because the
    // stream may end while the client is calling this very observer.
    continuation.onTermination([client = std::weak_ptr(messaging_), key] {
        runtime::spawn([client, key]() -> QCoro::Task<void> {
            if (const auto alive = client.lock()) {
                alive->removeObserver(key);
            }
            co_return;
        });
    });
    // A structured binding is not moved implicitly on return, so the move has to be written out.
    return std::move(stream);
}

void FirebaseNotificationAdapter::setAPNSToken(const QByteArray& deviceToken) {
    messaging_->setAPNSToken(deviceToken);
}

}  // namespace quorla::firebase_adapters
