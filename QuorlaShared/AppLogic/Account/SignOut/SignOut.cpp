/*
 * Derives the status text and the pending failure notice from the sign-out state.
 */
#include "AppLogic/Account/SignOut/SignOut.h"

namespace quorla::app_logic {

std::string_view SignOutState::status() const {
    // Entries follow the variant's order; `Failed` and `FailedWithNotice`, indexes 0 and 1, share
    // a text.
    static constexpr std::array<std::string_view, std::variant_size_v<decltype(value)>> kStatuses{
        "FAILED", "FAILED", "IDLE", "SIGNING_OUT", "SUCCEEDED"};
    return kStatuses[value.index()];
}

std::optional<SignOutFailureReason> SignOutState::failureNoticeReason() const {
    if (const auto* failed = std::get_if<Failed>(&value)) {
        return failed->reason;
    }
    return std::nullopt;
}

}  // namespace quorla::app_logic
