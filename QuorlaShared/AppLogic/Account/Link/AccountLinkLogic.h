// The pure decisions of linking and switching accounts.
#pragma once

#include "AppLogic/Account/Link/AccountLink.h"

namespace quorla::app_logic::AccountLinkLogic {

// The next machine, the commands to run in order and whether the request was run. A link or a
// confirmation is run only in the foreground; outcomes of an earlier generation change nothing
// (a kept credential is discarded); switch outcomes are taken in the background too.
[[nodiscard]] AccountLinkTransition transition(const AccountLinkMachine& machine,
                                               const AccountLinkEvent& event);

}  // namespace quorla::app_logic::AccountLinkLogic
