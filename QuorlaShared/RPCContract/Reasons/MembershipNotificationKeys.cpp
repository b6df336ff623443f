/*
 * Converts between settings keys and wire enum values by name, through the protobuf descriptor, so
 * no table of keys is kept here and both directions follow the enum's own names.
 */
#include "RPCContract/Reasons/MembershipNotificationKeys.h"

#include "RPCContract/OpenEnum.h"
#include "taskapp/v1/contract_enums.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

}  // namespace

std::optional<v1::MembershipNotificationKey> membershipNotificationKey(
    std::string_view settingsKey) {
    const auto& type = *v1::MembershipNotificationKey_descriptor();
    const auto* value = type.FindValueByName(valuePrefix(type) + std::string(settingsKey));
    // The name lookup gives null for unknown text, but "UNSPECIFIED" is a real value name and
    // needs the test for zero.
    if (value == nullptr || value->number() == 0) {
        return std::nullopt;
    }
    return static_cast<v1::MembershipNotificationKey>(value->number());
}

std::optional<std::string> notificationSettingsKey(v1::MembershipNotificationKey key) {
    const auto& type = *v1::MembershipNotificationKey_descriptor();
    const int number = static_cast<int>(key);
    if (number == 0 || !isRecognized(type, number)) {
        return std::nullopt;
    }
    return rejectionCode(type, number);
}

}  // namespace quorla::rpc_contract
