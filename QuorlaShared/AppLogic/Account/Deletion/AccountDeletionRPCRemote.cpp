/*
 * Sends one deletion request and folds whatever happens into an `AccountDeletionRemoteResult`.
 * `deleteAccount` wraps the token in a fixed provider, has a client made around it and hands the
 * response to `decode`, while exceptions are mapped to failures on the spot. Repeating a request
 * is left to the caller.
 */
#include "AppLogic/Account/Deletion/AccountDeletionRPCRemote.h"

#include <optional>
#include <utility>

#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "RPCContract/Account/AccountDeletionReading.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::app_logic {

namespace {

using RemoteAnswer = AccountDeletionRemoteResult;

const RemoteAnswer kRetryableDeletionFailure{RemoteAnswer::Failed{
    .reason = AccountDeletionRemoteFailureReason::dataDeletionFailed, .retryable = true}};
const RemoteAnswer kRetryableDeletionFailureWithNotice{RemoteAnswer::FailedWithNotice{
    .reason = AccountDeletionRemoteFailureReason::dataDeletionFailed, .retryable = true}};

// Answers every request with the one token, so the call never goes out with a newer one.
class FixedIDTokenProvider final : public IDTokenProvider {
public:
    explicit FixedIDTokenProvider(std::string token) : token_(std::move(token)) {}

    QCoro::Task<std::string> idToken(bool /*forceRefresh*/) override {
        // A forced refresh gets the same token too. Passing it as const has it copied, not moved
        // out, so later requests still find it.
        co_return std::as_const(token_);
    }

private:
    std::string token_;
};

}  // namespace

namespace AccountDeletionRemoteLogic {

AccountDeletionRemoteResult decode(const taskapp::v1::DeleteAccountResponse& response) {
    switch (response.outcome_case()) {
        case taskapp::v1::DeleteAccountResponse::kDeleted:
            return {RemoteAnswer::Deleted{}};
        case taskapp::v1::DeleteAccountResponse::kAccepted:
            return {RemoteAnswer::Accepted{}};
        default:
            break;
    }
    // Reached for a refusal, a retryable failure and a response with no outcome. The two successes
    // have already returned, so `error()` is read without a check.
    const auto failure = rpc_contract::readDeleteAccountResponse(response).error();
    // Only the reason falls back for an unknown code; `withNotice` and `retryable` are still taken
    // from the answer.
    const auto reason = domain::fromRawValue<AccountDeletionRemoteFailureReason>(failure.code)
                            .value_or(AccountDeletionRemoteFailureReason::dataDeletionFailed);
    if (failure.withNotice) {
        return {RemoteAnswer::FailedWithNotice{.reason = reason, .retryable = failure.retryable}};
    }
    return {RemoteAnswer::Failed{.reason = reason, .retryable = failure.retryable}};
}

}  // namespace AccountDeletionRemoteLogic

QCoro::Task<AccountDeletionRemoteResult> AccountDeletionRPCRemote::deleteAccount(
    std::string idToken, runtime::CallContext context) {
    if (idToken.empty()) {
        co_return kRetryableDeletionFailure;
    }
    // Kept by this frame: the remote may go while the call runs.
    const auto makeRPC = makeRPC_;
    // Filled inside the `try` and decoded after it. Every handler returns, so it holds a response
    // whenever the last line is reached.
    std::optional<taskapp::v1::DeleteAccountResponse> response;
    try {
        const auto rpc = makeRPC(std::make_shared<FixedIDTokenProvider>(std::move(idToken)));
        const taskapp::v1::DeleteAccountRequest request;
        response = co_await rpc->deleteAccount(request, context);
    } catch (const RPCFailure& failure) {
        // Not retryable, because the token is fixed for this call and the same one would be sent
        // again.
        if (std::holds_alternative<RPCFailure::AuthenticationRejected>(failure.reason())) {
            co_return RemoteAnswer{RemoteAnswer::FailedWithNotice{
                .reason = AccountDeletionRemoteFailureReason::reauthRequired, .retryable = false}};
        }
        co_return kRetryableDeletionFailureWithNotice;
    } catch (const RPCNoticeHandledError& failure) {
        // The error itself says whether its notice was already shown, and the result passes that
        // on.
        co_return failure.rpcNoticeHandled() ? kRetryableDeletionFailureWithNotice
                                             : kRetryableDeletionFailure;
    } catch (...) {
        // Also covers a throw from `makeRPC`, which is called inside the `try`.
        co_return kRetryableDeletionFailure;
    }
    co_return AccountDeletionRemoteLogic::decode(*response);
}

}  // namespace quorla::app_logic
