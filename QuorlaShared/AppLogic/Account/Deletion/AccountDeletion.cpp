/*
 * Maps the narrower failure reasons onto the wider one through their shared raw strings, and names
 * a state by its variant index.
 */
#include "AppLogic/Account/Deletion/AccountDeletion.h"

namespace quorla::app_logic {

AccountDeletionFailureReason accountDeletionFailureReason(
    AccountDeletionReauthenticationFailureReason reauthenticationReason) {
    // The narrower reasons are cases of the wider one under the same raw value.
    return *domain::fromRawValue<AccountDeletionFailureReason>(
        domain::toRawValue(reauthenticationReason));
}

AccountDeletionFailureReason accountDeletionFailureReason(
    AccountDeletionRemoteFailureReason remoteReason) {
    return *domain::fromRawValue<AccountDeletionFailureReason>(domain::toRawValue(remoteReason));
}

std::string_view AccountDeletionState::status() const {
    // The order follows the alternatives of `value`: FailedWithNotice has index 3 and gives
    // "FAILED", as Failed does at index 2.
    static constexpr std::array<std::string_view, std::variant_size_v<decltype(value)>> kStatuses{
        "IDLE", "DELETING", "FAILED", "FAILED", "SUCCEEDED"};
    return kStatuses[value.index()];
}

}  // namespace quorla::app_logic
