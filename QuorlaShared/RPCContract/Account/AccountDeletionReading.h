// What the answer to an account deletion means for the client.
#pragma once

#include <expected>
#include <string>

namespace taskapp::v1 {
class DeleteAccountResponse;
}

namespace quorla::rpc_contract {

// A deletion that did not happen: the code of the client's failure reason, whether another
// attempt may succeed, and whether the server sent a notice (the rejection's message, which the
// RPC client reports as the call's server message).
struct AccountDeletionFailure {
    std::string code;
    bool retryable = false;
    bool withNotice = false;

    bool operator==(const AccountDeletionFailure&) const = default;
};

// Success for `deleted` and `accepted` alike. A refusal: REAUTH_REQUIRED and
// SOLE_OWNER_TRANSFER_REQUIRED are not retryable, 0 and unlisted reasons are a retryable
// "DATA_DELETION_FAILED". A retryable failure: its reason's code ("AUTH_DELETION_FAILED",
// "DELETION_IN_PROGRESS", ...), 0 and unlisted reasons "DATA_DELETION_FAILED". Both come with a
// notice; an answer without an outcome is a retryable "DATA_DELETION_FAILED" without one.
[[nodiscard]] std::expected<void, AccountDeletionFailure> readDeleteAccountResponse(
    const taskapp::v1::DeleteAccountResponse& response);

}  // namespace quorla::rpc_contract
