/*
 * Turns a delete-account response into success or a failure the client can act on.
 * `readDeleteAccountResponse` picks the case by the response's outcome and leaves the choice of
 * code to one helper per kind of refusal. Both helpers end in a default, so a reason number they
 * do not list still gives a usable code.
 */
#include "RPCContract/Account/AccountDeletionReading.h"

#include "RPCContract/RPCContractErrorCodes.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

AccountDeletionFailure rejectionFailure(v1::DeleteAccountRejectionReason reason) {
    // Switching on the int lets numbers outside the named reasons, which an open protobuf enum can
    // carry, reach the default: a reason of 99 gives a retryable `kDataDeletionFailed`.
    switch (static_cast<int>(reason)) {
        case v1::DELETE_ACCOUNT_REJECTION_REASON_REAUTH_REQUIRED:
            return {.code = kReauthRequired, .retryable = false, .withNotice = true};
        case v1::DELETE_ACCOUNT_REJECTION_REASON_SOLE_OWNER_TRANSFER_REQUIRED:
            return {.code = kSoleOwnerTransferRequired, .retryable = false, .withNotice = true};
        default:
            return {.code = kDataDeletionFailed, .retryable = true, .withNotice = true};
    }
}

const char* retryableFailureCode(v1::DeleteAccountRetryableFailureReason reason) {
    switch (static_cast<int>(reason)) {
        case v1::DELETE_ACCOUNT_RETRYABLE_FAILURE_REASON_AUTH_DELETION_FAILED:
            return kAuthDeletionFailed;
        case v1::DELETE_ACCOUNT_RETRYABLE_FAILURE_REASON_DELETION_IN_PROGRESS:
            return kDeletionInProgress;
        default:
            return kDataDeletionFailed;
    }
}

}  // namespace

std::expected<void, AccountDeletionFailure> readDeleteAccountResponse(
    const v1::DeleteAccountResponse& response) {
    switch (response.outcome_case()) {
        case v1::DeleteAccountResponse::kDeleted:
        case v1::DeleteAccountResponse::kAccepted:
            return {};
        case v1::DeleteAccountResponse::kRejected:
            return std::unexpected(rejectionFailure(response.rejected().reason()));
        case v1::DeleteAccountResponse::kRetryableFailure:
            return std::unexpected(AccountDeletionFailure{
                .code = retryableFailureCode(response.retryable_failure().reason()),
                .retryable = true,
                .withNotice = true});
        // An outcome newer than this client's contract also reads as not set, since protobuf keeps
        // it as an unknown field; it ends in the return below.
        case v1::DeleteAccountResponse::OUTCOME_NOT_SET:
            break;
    }
    return std::unexpected(AccountDeletionFailure{
        .code = kDataDeletionFailed, .retryable = true, .withNotice = false});
}

}  // namespace quorla::rpc_contract
