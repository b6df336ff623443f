// The pure decisions of an account deletion: prepare the purge, re-authenticate, ask the server
// (again while it reports a deletion in progress), purge locally, sign out.
#pragma once

#include "AppLogic/Account/Deletion/AccountDeletion.h"

namespace quorla::app_logic {

namespace AccountDeletionLogic {

// The most deletion requests one run sends.
inline constexpr int remoteAttemptLimit = 3;

// The next machine, its command and, when the run is over, its result. Only `deleteAccount` and
// `reset` look at the state. Once a local purge has run, a new run repeats only the purge (when it
// failed) or only the sign-out.
[[nodiscard]] AccountDeletionTransition transition(const AccountDeletionMachine& machine,
                                                   const AccountDeletionEvent& event);

}  // namespace AccountDeletionLogic

namespace AccountDeletionCompletionLogic {

// True when the deletion succeeded, or failed only in its local purge (the server side is done
// and the user signed out): the application then starts over.
[[nodiscard]] bool returnsToBootstrap(AccountDeletionControllerResult result,
                                      const AccountDeletionState& state);

}  // namespace AccountDeletionCompletionLogic

}  // namespace quorla::app_logic
