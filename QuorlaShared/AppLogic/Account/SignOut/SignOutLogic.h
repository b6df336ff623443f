// The pure decisions of signing out: prepare the purge, remove the push registration, purge the
// local data, sign out of the authentication service.
#pragma once

#include "AppLogic/Account/SignOut/SignOut.h"

namespace quorla::app_logic::SignOutLogic {

// The next machine, its command and, when the attempt is over or the event does not fit, its
// result. A failed purge does not stop the attempt. Once a purge has run, a new attempt repeats
// only the purge (when it failed) and the sign-out, or only the sign-out.
[[nodiscard]] SignOutTransition transition(const SignOutMachine& machine,
                                           const SignOutEvent& event);

}  // namespace quorla::app_logic::SignOutLogic
