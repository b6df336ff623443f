// A profile source in the form the contract's request builders take.
#pragma once

#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateSource.h"
#include "RPCContract/Sharing/MembershipProfileSources.h"

namespace quorla::app_logic {

// Every text as given (nothing trimmed or normalised). `NewProfile` gives the whole profile,
// `CopySource` a copy under its own name, `CopySourceWithDisplayName` a copy under that name and
// `PreserveAvatar` the kept avatar with its name or "". The builders refuse what a request cannot
// carry: the kept avatar in a new membership ("KEPT_AVATAR_NOT_ALLOWED") and a renamed copy in a
// profile update ("RENAMED_COPY_NOT_ALLOWED").
[[nodiscard]] rpc_contract::ProfileChoice toProfileChoice(
    const WorkspaceProfileUpdateSource& source);

}  // namespace quorla::app_logic
