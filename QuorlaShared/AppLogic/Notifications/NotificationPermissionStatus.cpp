/*
 * Decides whether a permission status lets notifications through and translates it to the value
 * used in the RPC contract.
 */
#include "AppLogic/Notifications/NotificationPermissionStatus.h"

#include "taskapp/v1/app.pb.h"

namespace quorla::app_logic {

bool allowsNotifications(NotificationPermissionStatus status) {
    // A user who has not been asked yet counts the same as one who refused.
    return status == NotificationPermissionStatus::authorized ||
           status == NotificationPermissionStatus::provisional;
}

taskapp::v1::DeviceNotificationPermissionStatus rpcValue(NotificationPermissionStatus status) {
    // With no default label, compilers can warn when a new status lacks a case.
    switch (status) {
        case NotificationPermissionStatus::authorized:
            return taskapp::v1::DEVICE_NOTIFICATION_PERMISSION_STATUS_AUTHORIZED;
        case NotificationPermissionStatus::denied:
            return taskapp::v1::DEVICE_NOTIFICATION_PERMISSION_STATUS_DENIED;
        case NotificationPermissionStatus::notDetermined:
            return taskapp::v1::DEVICE_NOTIFICATION_PERMISSION_STATUS_NOT_DETERMINED;
        case NotificationPermissionStatus::provisional:
            return taskapp::v1::DEVICE_NOTIFICATION_PERMISSION_STATUS_PROVISIONAL;
    }
    // Reached only by a value outside the four enumerators, which is then reported as denied.
    return taskapp::v1::DEVICE_NOTIFICATION_PERMISSION_STATUS_DENIED;
}

}  // namespace quorla::app_logic
