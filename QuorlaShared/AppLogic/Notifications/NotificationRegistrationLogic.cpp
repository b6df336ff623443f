/*
 * Decides from an occasion whether to register and whether to ask for permission, builds the
 * request, and folds the server's status or a thrown error into one
 * NotificationRegistrationResult. The functions share no state and do not call one another. An
 * answer that arrived goes through result(), an exception captured in its place through failure(),
 * and both fall back on unavailable for what they do not recognise.
 */
#include "AppLogic/Notifications/NotificationRegistrationLogic.h"

#include <variant>

#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "RPCContract/Launch/DeviceRegistration.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::app_logic::NotificationRegistrationLogic {

bool shouldRegister(bool isAuthenticated, NotificationRegistrationTrigger) {
    return isAuthenticated;
}

bool shouldRequestPermission(NotificationRegistrationTrigger trigger) {
    return trigger == NotificationRegistrationTrigger::taskListDisplayed;
}

taskapp::v1::RegisterDeviceRequest request(NotificationPermissionStatus permissionStatus,
                                           const std::optional<std::string>& pushToken,
                                           rpc_contract::BootstrapLocale locale) {
    return rpc_contract::makeRegisterDeviceRequest(locale, rpcValue(permissionStatus), pushToken);
}

// Not RPCContract's reader: it merges REGISTERED and UNCHANGED, which the result keeps apart.
NotificationRegistrationResult result(taskapp::v1::DeviceRegistrationStatus status) {
    // Switched on as an int so that a number without an enumerator here still lands in default and
    // becomes unavailable.
    switch (static_cast<int>(status)) {
        case taskapp::v1::DEVICE_REGISTRATION_STATUS_REGISTERED:
            return NotificationRegistrationResult::registered();
        case taskapp::v1::DEVICE_REGISTRATION_STATUS_UNCHANGED:
            return NotificationRegistrationResult::unchanged();
        case taskapp::v1::DEVICE_REGISTRATION_STATUS_UNSPECIFIED:
            return NotificationRegistrationResult::failed(
                NotificationRegistrationFailure::invalidResponse);
        default:
            return NotificationRegistrationResult::failed(
                NotificationRegistrationFailure::unavailable);
    }
}

NotificationRegistrationResult failure(const std::exception_ptr& error) {
    // Rethrowing a null exception_ptr is undefined behaviour, so a null error skips the block and
    // ends as unavailable.
    if (error) {
        try {
            // The held exception's type can only be told apart by throwing it again. A handler
            // that does not return, the empty catch-all included, runs on to the last return, so
            // the rethrown error goes no further than this function.
            std::rethrow_exception(error);
        } catch (const RPCFailure& rpcFailure) {
            if (std::holds_alternative<RPCFailure::AuthenticationRejected>(rpcFailure.reason())) {
                return NotificationRegistrationResult::failed(
                    NotificationRegistrationFailure::authenticationRequired);
            }
        } catch (const AuthAdapterError& adapterError) {
            if (adapterError.is<AuthAdapterError::Configuration>()) {
                return NotificationRegistrationResult::failed(
                    NotificationRegistrationFailure::configuration);
            }
        } catch (...) {
        }
    }
    return NotificationRegistrationResult::failed(NotificationRegistrationFailure::unavailable);
}

}  // namespace quorla::app_logic::NotificationRegistrationLogic
