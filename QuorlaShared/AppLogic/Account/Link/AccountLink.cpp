#include "AppLogic/Account/Link/AccountLink.h"

namespace quorla::app_logic {

AccountLinkFailureReason accountLinkFailureReason(
    FederatedAccountLinkFailureReason authenticationReason) {
    // Both tables hold the same names with the same raw values.
    return *domain::fromRawValue<AccountLinkFailureReason>(
        domain::toRawValue(authenticationReason));
}

std::string_view AccountLinkState::status() const {
    static constexpr std::array<std::string_view, std::variant_size_v<decltype(value)>> kStatuses{
        "IDLE",  "LINKING", "AWAITING_ACCOUNT_SWITCH_CONFIRMATION", "SWITCHING_ACCOUNT",
        "READY", "FAILED"};
    return kStatuses[value.index()];
}

}  // namespace quorla::app_logic
