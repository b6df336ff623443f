// The account bootstrap and device registration requests, and what a registration's answer means.
#pragma once

#include <optional>
#include <string>

#include "RPCContract/Common/BootstrapLocale.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"

namespace taskapp::v1 {
class BootstrapAccountRequest;
class RegisterDeviceRequest;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

// The request that prepares the signed-in account, in the application's language.
[[nodiscard]] taskapp::v1::BootstrapAccountRequest makeBootstrapAccountRequest(
    BootstrapLocale initialLocale);

// This device's registration: the language, the platform's notification permission (from the
// notification layer) and the push token (from the push layer). `fcm_token` is set only when a
// token is given: none unregisters the device at sign-out or when no token can be had.
[[nodiscard]] taskapp::v1::RegisterDeviceRequest makeRegisterDeviceRequest(
    BootstrapLocale locale, taskapp::v1::DeviceNotificationPermissionStatus permission,
    const std::optional<std::string>& pushToken);

enum class DeviceRegistrationOutcome { succeeded, invalidResponse, serviceUnavailable };

// REGISTERED and UNCHANGED succeed; UNSPECIFIED is an invalid response; any other number counts
// as a failure because the service is unavailable.
[[nodiscard]] DeviceRegistrationOutcome readDeviceRegistrationStatus(
    taskapp::v1::DeviceRegistrationStatus status);

}  // namespace quorla::rpc_contract
