// When to register the device for push with the server, when to ask for permission, the request,
// and what its answer or its error means. Pure; keeps nothing between calls.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "AppLogic/Notifications/NotificationPermissionStatus.h"
#include "AppLogic/Notifications/NotificationRegistrationResult.h"
#include "AppLogic/Notifications/NotificationRegistrationTrigger.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"

namespace taskapp::v1 {
class RegisterDeviceRequest;
}  // namespace taskapp::v1

namespace quorla::app_logic::NotificationRegistrationLogic {

// Every trigger registers while a user is signed in, none without.
[[nodiscard]] bool shouldRegister(bool isAuthenticated, NotificationRegistrationTrigger trigger);

// Only the task list's appearance asks the user for permission.
[[nodiscard]] bool shouldRequestPermission(NotificationRegistrationTrigger trigger);

// The locale, the permission and, only when one is given, the push token; nothing else.
[[nodiscard]] taskapp::v1::RegisterDeviceRequest request(
    NotificationPermissionStatus permissionStatus, const std::optional<std::string>& pushToken,
    rpc_contract::BootstrapLocale locale);

// The answer's status: REGISTERED and UNCHANGED as themselves, UNSPECIFIED an invalid response, any
// number this client does not know the service being unavailable.
[[nodiscard]] NotificationRegistrationResult result(taskapp::v1::DeviceRegistrationStatus status);

// An authentication rejection needs a sign-in, the sign-in service's configuration error is one
// of configuration, every other error (other kinds of both included) leaves the service
// unavailable.
[[nodiscard]] NotificationRegistrationResult failure(const std::exception_ptr& error);

}  // namespace quorla::app_logic::NotificationRegistrationLogic
