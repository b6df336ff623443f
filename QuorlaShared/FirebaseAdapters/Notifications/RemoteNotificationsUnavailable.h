// The application's registration for remote notifications on Linux, which always fails.
#pragma once

#include <exception>

#include <QCoro/QCoroTask>

namespace quorla::firebase_adapters {

// No push service delivers to Linux desktop applications, so the platform never registers one
// for remote notifications.
class RemoteNotificationsUnavailable final : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override;
};

// The registration function the application hands to FirebaseNotificationAdapter: throws
// RemoteNotificationsUnavailable at once, so pushToken() fails and the device registers with
// the server without a token.
QCoro::Task<void> registerForRemoteNotifications();

}  // namespace quorla::firebase_adapters
