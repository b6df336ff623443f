// DeleteAccount: the caller's documents, memberships and identity removed in one transaction.
#pragma once

#include "LocalServer/Rules/RuleCall.h"
#include "RPCContract/ServiceMessageDeclarations.h"

namespace quorla::local_server {

// `rejected` with SOLE_OWNER_TRANSFER_REQUIRED, changing nothing, while the caller owns a
// workspace that has other members; `retryable_failure` with DATA_DELETION_FAILED, changing
// nothing, when one of the caller's workspace documents does not read (it is reported and kept).
// Otherwise `deleted`: every workspace the caller is alone in goes with all its documents, the
// caller leaves the others (their documents keep everything else), the user and user
// configuration documents go, and so does the account with its devices and kept answers; its
// refresh tokens are then refused with USER_NOT_FOUND.
[[nodiscard]] taskapp::v1::DeleteAccountResponse deleteAccountCall(
    const RuleCall& call, const taskapp::v1::DeleteAccountRequest& request);

}  // namespace quorla::local_server
