// The push platform behind the logic's NotificationPort: permission from the desktop, the
// registration token from the messaging service.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QByteArray>

#include "AppLogic/Notifications/NotificationPort.h"
#include "FirebaseAdapters/Notifications/FirebaseMessagingClient.h"
#include "FirebaseAdapters/Notifications/NotificationPermissionClient.h"
#include "Runtime/Clock.h"

namespace quorla::firebase_adapters {

// Main thread only; made once by the application.
class FirebaseNotificationAdapter final : public app_logic::NotificationPort {
public:
    // Makes the platform register for remote notifications and returns once the device token has
    // reached setAPNSToken(), or throws the platform's error.
    using RegisterForRemoteNotifications = std::function<QCoro::Task<void>()>;

    // The Linux adapter: the freedesktop permission over the session bus, timed on `clock`, and a
    // messaging client that never has a token.
    FirebaseNotificationAdapter(RegisterForRemoteNotifications registerForRemoteNotifications,
                                std::shared_ptr<runtime::Clock> clock);

    FirebaseNotificationAdapter(RegisterForRemoteNotifications registerForRemoteNotifications,
                                std::shared_ptr<NotificationPermissionClient> permissions,
                                std::shared_ptr<FirebaseMessagingClient> messaging);

    // A status that is not determined is requested (alert, sound and badge) only when asked to,
    // then read again; the request's error is thrown as it is. Ephemeral counts as authorized,
    // an unknown status as denied.
    QCoro::Task<app_logic::NotificationPermissionStatus> permissionStatus(
        bool requestIfNotDetermined) override;

    // Registers for remote notifications, then asks the messaging client; the token is never
    // asked for when the registration fails. An empty token fails with incompleteToken. No time
    // limit of its own; nothing is kept.
    QCoro::Task<std::string> pushToken() override;

    // Each stream has its own observer, starts with the latest token when there is one and gets
    // every later non-empty report; its end removes the observer on a later turn.
    [[nodiscard]] runtime::AsyncStream<std::string> tokenUpdates() override;

    // Called by the application when the platform delivers its device token.
    void setAPNSToken(const QByteArray& deviceToken);

private:
    RegisterForRemoteNotifications registerForRemoteNotifications_;
    std::shared_ptr<NotificationPermissionClient> permissions_;
    std::shared_ptr<FirebaseMessagingClient> messaging_;
};

}  // namespace quorla::firebase_adapters
