// The push platform as the logic sees it: permission, the messaging token and its updates.
#pragma once

#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/Notifications/NotificationPermissionStatus.h"
#include "Runtime/AsyncStream.h"

namespace quorla::app_logic {

// Main thread only.
class NotificationPort {
public:
    virtual ~NotificationPort() = default;

    // The current permission. When it is not determined and `requestIfNotDetermined` is true,
    // asks the user first and reports the status after the answer; only that request can fail.
    virtual QCoro::Task<NotificationPermissionStatus> permissionStatus(
        bool requestIfNotDetermined) = 0;

    // The messaging token the server addresses pushes to, never empty; fails when none can be had.
    virtual QCoro::Task<std::string> pushToken() = 0;

    // A new stream of every non-empty token the messaging service reports from now on, starting
    // with the latest one known.
    [[nodiscard]] virtual runtime::AsyncStream<std::string> tokenUpdates() = 0;
};

}  // namespace quorla::app_logic
