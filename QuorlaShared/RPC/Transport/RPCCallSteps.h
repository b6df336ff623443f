// The steps every transport call is built from: obtaining the authorization header, offering
// notices under the call's policy, and reading the answer into the response or a failure.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include <QCoro/QCoroTask>

#include "AppLogic/RPCPolicy/RPCErrorNotice.h"
#include "AppLogic/RPCPolicy/RPCErrorSessionScope.h"
#include "AppLogic/RPCPolicy/ServerErrorMessages.h"
#include "RPC/Protocol/RPCHeaders.h"
#include "RPC/Protocol/UnaryResponse.h"
#include "RPC/Transport/RPCErrorClassification.h"
#include "Runtime/Cancellation.h"
#include "Runtime/CancellationError.h"
#include "Runtime/RPCErrorNotificationPolicy.h"

namespace quorla::app_logic {
class IDTokenProvider;
}

namespace quorla::rpc {

// Asked once per call for the handler that shows that call's notices; may be called from any task.
using MakeRPCNoticeHandler = std::function<QCoro::Task<app_logic::RPCNoticeHandler>()>;

// Hands `notice` to `handler` and waits for it, unless there is no handler or the policy is
// serverMessagesOnly and the notice is a failure.
[[nodiscard]] QCoro::Task<void> offerNotice(const app_logic::RPCNoticeHandler* handler,
                                            app_logic::RPCErrorNotice notice,
                                            runtime::RPCErrorNotificationPolicy policy);

// The header map {"authorization": "Bearer <token>"}, the token obtained afresh through
// requestIDToken. A cancellation (while waiting, or found after the token arrived) throws
// runtime::CancellationError without a notice. A failure to obtain the token is classified as a
// client error of code unknown with the failure underneath; an empty token is an authentication
// rejection without status code; either is offered as a notice (when `handler` is given) and then
// thrown.
[[nodiscard]] QCoro::Task<RPCHeaders> authorizationHeaders(
    std::shared_ptr<app_logic::IDTokenProvider> provider, bool forceRefresh,
    const app_logic::RPCNoticeHandler* handler, runtime::RPCErrorNotificationPolicy policy,
    runtime::CancellationToken cancellation);

// Offers the notice of a failed call (its server message, else its failure) and throws the
// classified RPCFailure once the handler has returned.
[[nodiscard]] QCoro::Task<void> failCall(RPCClientError error,
                                         const app_logic::RPCNoticeHandler* handler,
                                         runtime::RPCErrorNotificationPolicy policy);

// The response step: throws runtime::CancellationError when the caller was cancelled (no notice);
// a failed call goes through failCall; a response's server messages are offered in order, each
// awaited, and the response is returned.
template <class Response>
QCoro::Task<Response> unwrapResponse(UnaryResponse<Response> response,
                                     const app_logic::RPCNoticeHandler& handler,
                                     runtime::RPCErrorNotificationPolicy policy,
                                     runtime::CancellationToken cancellation) {
    cancellation.throwIfCancelled();
    if (!response.result) {
        auto failing = failCall(std::move(response.result.error()), &handler, policy);
        co_await std::move(failing);
    }
    for (auto& notice : app_logic::RPCNoticeSelection::responseNotices(
             app_logic::serverErrorMessages(*response.result), policy)) {
        auto offering = offerNotice(&handler, std::move(notice), policy);
        co_await std::move(offering);
    }
    co_return std::move(*response.result);
}

}  // namespace quorla::rpc
