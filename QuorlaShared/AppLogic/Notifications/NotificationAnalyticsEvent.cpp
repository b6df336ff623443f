/*
 * Builds the event for an answered permission prompt and turns any event into a fixed name and two
 * text parameters.
 */
#include "AppLogic/Notifications/NotificationAnalyticsEvent.h"

namespace quorla::app_logic {

NotificationAnalyticsEvent NotificationAnalyticsEvent::permissionPrompted(
    NotificationPermissionStatus status) {
    // A status of notDetermined counts as denied, and provisional as allowed.
    return {.action = Action::permissionPrompted,
            .result = allowsNotifications(status) ? Result::allowed : Result::denied};
}

std::string NotificationAnalyticsEvent::name() const {
    return "notification_interaction";
}

std::map<std::string, std::string> NotificationAnalyticsEvent::parameters() const {
    // An allowed prompt gives "PERMISSION_PROMPTED" and "ALLOWED".
    return {
        {"action", std::string(domain::toRawValue(action))},
        {"result", std::string(domain::toRawValue(result))},
    };
}

}  // namespace quorla::app_logic
