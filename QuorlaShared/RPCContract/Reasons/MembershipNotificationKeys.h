// Membership notification kinds on the wire, by the keys the notification settings store them
// under ("REMINDER_DUE", "TASK_CREATED", ...).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "RPCContract/Common/ContractEnumDeclarations.h"

namespace quorla::rpc_contract {

// The wire key of a settings key: the value named "MEMBERSHIP_NOTIFICATION_KEY_" + key, compared
// exactly; none for "UNSPECIFIED" and for any other text.
[[nodiscard]] std::optional<taskapp::v1::MembershipNotificationKey> membershipNotificationKey(
    std::string_view settingsKey);

// The settings key of a wire key ("REMINDER_DUE" for 1); none for 0 and for unlisted numbers.
[[nodiscard]] std::optional<std::string> notificationSettingsKey(
    taskapp::v1::MembershipNotificationKey key);

}  // namespace quorla::rpc_contract
