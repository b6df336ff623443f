// The push permission the platform reports, as the logic and the server know it.
#pragma once

#include <array>

#include "Domain/Core/RawValue.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"

namespace quorla::app_logic {

enum class NotificationPermissionStatus { authorized, denied, notDetermined, provisional };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::NotificationPermissionStatus> {
    using enum quorla::app_logic::NotificationPermissionStatus;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::NotificationPermissionStatus>>({
            {authorized, "AUTHORIZED"},
            {denied, "DENIED"},
            {notDetermined, "NOT_DETERMINED"},
            {provisional, "PROVISIONAL"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

inline constexpr auto kAllNotificationPermissionStatuses =
    domain::allCases<NotificationPermissionStatus>();

// True for `authorized` and `provisional`: notifications reach the user.
[[nodiscard]] bool allowsNotifications(NotificationPermissionStatus status);

// The device registration's value for `status`; never the unspecified value.
[[nodiscard]] taskapp::v1::DeviceNotificationPermissionStatus rpcValue(
    NotificationPermissionStatus status);

}  // namespace quorla::app_logic
