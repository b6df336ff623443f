/*
 * Names a link or switch outcome by using its variant's index in a table.
 */
#include "AppLogic/Account/Link/FederatedAccountLink.h"

namespace quorla::app_logic {

std::string_view FederatedAccountLinkResult::status() const {
    // The order must follow the variant's alternatives: `ExistingAccount` has index 1 and gives
    // "EXISTING_ACCOUNT".
    static constexpr std::array<std::string_view, 4> kStatuses{"LINKED", "EXISTING_ACCOUNT",
                                                               "FAILED", "CANCELLED"};
    return kStatuses[value.index()];
}

std::string_view ExistingAccountSwitchResult::status() const {
    static constexpr std::array<std::string_view, 3> kStatuses{"SWITCHED", "FAILED", "CANCELLED"};
    return kStatuses[value.index()];
}

}  // namespace quorla::app_logic
