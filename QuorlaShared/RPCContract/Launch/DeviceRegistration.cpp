/*
 * Fills the two account and device requests from values the client already holds, and sorts the
 * status of a registration into three outcomes. Both requests turn the locale into its wire value
 * through rpcValue.
 */
#include "RPCContract/Launch/DeviceRegistration.h"

#include "taskapp/v1/app.pb.h"

namespace quorla::rpc_contract {

taskapp::v1::BootstrapAccountRequest makeBootstrapAccountRequest(BootstrapLocale initialLocale) {
    taskapp::v1::BootstrapAccountRequest request;
    request.set_initial_locale(rpcValue(initialLocale));
    return request;
}

taskapp::v1::RegisterDeviceRequest makeRegisterDeviceRequest(
    BootstrapLocale locale, taskapp::v1::DeviceNotificationPermissionStatus permission,
    const std::optional<std::string>& pushToken) {
    taskapp::v1::RegisterDeviceRequest request;
    request.set_locale(rpcValue(locale));
    request.set_notification_permission_status(permission);
    // Only nullopt leaves the field unset; an empty string is still written as a token.
    if (pushToken) {
        request.set_fcm_token(*pushToken);
    }
    return request;
}

DeviceRegistrationOutcome readDeviceRegistrationStatus(
    taskapp::v1::DeviceRegistrationStatus status) {
    // Switching on the number sends every status not listed, including one this build has no
    // enumerator for, to default.
    switch (static_cast<int>(status)) {
        case taskapp::v1::DEVICE_REGISTRATION_STATUS_REGISTERED:
        case taskapp::v1::DEVICE_REGISTRATION_STATUS_UNCHANGED:
            return DeviceRegistrationOutcome::succeeded;
        case taskapp::v1::DEVICE_REGISTRATION_STATUS_UNSPECIFIED:
            return DeviceRegistrationOutcome::invalidResponse;
        default:
            return DeviceRegistrationOutcome::serviceUnavailable;
    }
}

}  // namespace quorla::rpc_contract
