// Notification permission on a Linux desktop: notifications are allowed when a notification
// server runs on the session bus.
#pragma once

#include <memory>

#include <QDBusConnection>

#include "FirebaseAdapters/Notifications/NotificationPermissionClient.h"
#include "Runtime/Clock.h"

namespace quorla::firebase_adapters {

// The desktop has no per-application permission and no prompt: a notification server answering
// org.freedesktop.Notifications.GetServerInformation on `bus` within one second of `clock`
// means `authorized`; no answer in time, an error or no bus means `denied`. Main thread only.
class FreedesktopNotificationPermissionClient final : public NotificationPermissionClient {
public:
    static constexpr double kServerAnswerMilliseconds = 1000;

    FreedesktopNotificationPermissionClient(QDBusConnection bus,
                                            std::shared_ptr<runtime::Clock> clock);

    QCoro::Task<SystemNotificationStatus> authorizationStatus() override;

    // Does nothing: there is nobody to ask.
    QCoro::Task<void> requestAuthorization(NotificationAuthorizationOptions options) override;

private:
    QDBusConnection bus_;
    std::shared_ptr<runtime::Clock> clock_;
};

}  // namespace quorla::firebase_adapters
