// The seam to the desktop's notification permission.
#pragma once

#include <QCoro/QCoroTask>

namespace quorla::firebase_adapters {

// The platform's own status numbers; a number outside these is a status this client does not
// know.
enum class SystemNotificationStatus : int {
    notDetermined = 0,
    denied = 1,
    authorized = 2,
    provisional = 3,
    ephemeral = 4
};

// What an authorisation request asks to show.
struct NotificationAuthorizationOptions {
    bool alert = false;
    bool sound = false;
    bool badge = false;

    bool operator==(const NotificationAuthorizationOptions&) const = default;
};

// Main thread only.
class NotificationPermissionClient {
public:
    virtual ~NotificationPermissionClient() = default;

    // The platform's current status; never fails.
    virtual QCoro::Task<SystemNotificationStatus> authorizationStatus() = 0;

    // Asks the user; fails only with the platform's error, whatever the user answers.
    virtual QCoro::Task<void> requestAuthorization(NotificationAuthorizationOptions options) = 0;
};

}  // namespace quorla::firebase_adapters
