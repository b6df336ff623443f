// The occasions on which the device's registration with the server is reconsidered.
#pragma once

#include <array>

namespace quorla::app_logic {

enum class NotificationRegistrationTrigger {
    authenticationChanged,
    foreground,
    tokenUpdated,
    permissionChanged,
    taskListDisplayed,
    localeChanged
};

inline constexpr std::array kAllNotificationRegistrationTriggers{
    NotificationRegistrationTrigger::authenticationChanged,
    NotificationRegistrationTrigger::foreground,
    NotificationRegistrationTrigger::tokenUpdated,
    NotificationRegistrationTrigger::permissionChanged,
    NotificationRegistrationTrigger::taskListDisplayed,
    NotificationRegistrationTrigger::localeChanged,
};

}  // namespace quorla::app_logic
