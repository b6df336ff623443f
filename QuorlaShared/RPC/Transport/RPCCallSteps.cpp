/*
 * Builds the authorization header for a call and turns a missing token or a failed call into a
 * thrown RPCFailure. Both paths await offerNotice before they throw, so the handler has finished
 * by the time the caller sees the failure.
 */
#include "RPC/Transport/RPCCallSteps.h"

#include <string>

#include "AppLogic/RPCPolicy/IdentityPorts.h"
#include "RPC/Protocol/RPCClientError.h"
#include "RPC/Transport/IDTokenRequest.h"

namespace quorla::rpc {

using app_logic::RPCFailure;

QCoro::Task<void> offerNotice(const app_logic::RPCNoticeHandler* handler,
                              app_logic::RPCErrorNotice notice,
                              runtime::RPCErrorNotificationPolicy policy) {
    // Under serverMessagesOnly a plain failure is dropped here while a server's message still gets
    // through; the callers throw their failure in both cases.
    if (handler == nullptr || (policy == runtime::RPCErrorNotificationPolicy::serverMessagesOnly &&
                               std::holds_alternative<RPCFailure>(notice))) {
        co_return;
    }
    auto delivery = (*handler)(std::move(notice));
    co_await std::move(delivery);
}

QCoro::Task<RPCHeaders> authorizationHeaders(std::shared_ptr<app_logic::IDTokenProvider> provider,
                                             bool forceRefresh,
                                             const app_logic::RPCNoticeHandler* handler,
                                             runtime::RPCErrorNotificationPolicy policy,
                                             runtime::CancellationToken cancellation) {
    std::string token;
    // Kept until after the try block, because C++ does not allow co_await inside a catch handler
    // and the notice must be awaited.
    std::exception_ptr obtainingFailed;
    try {
        auto pending = requestIDToken(std::move(provider), forceRefresh, cancellation);
        token = co_await std::move(pending);
    } catch (const runtime::CancellationError&) {
        throw;
    } catch (...) {
        obtainingFailed = std::current_exception();
    }
    // Checked before the stored error, so a caller that cancelled while the provider failed gets
    // CancellationError and no notice.
    cancellation.throwIfCancelled();
    if (obtainingFailed) {
        RPCClientError wrapped;
        wrapped.code = static_cast<int>(app_logic::RPCStatusCode::unknown);
        wrapped.underlying = obtainingFailed;
        // If the provider threw an RPCFailure, rpcFailure unwraps and returns that one; the code
        // unknown counts only for other errors.
        const auto failure = rpcFailure(std::make_exception_ptr(std::move(wrapped)));
        auto offering = offerNotice(handler, failure, policy);
        co_await std::move(offering);
        throw failure;
    }
    if (token.empty()) {
        const RPCFailure failure(RPCFailure::AuthenticationRejected{});
        auto offering = offerNotice(handler, failure, policy);
        co_await std::move(offering);
        throw failure;
    }
    co_return RPCHeaders{{"authorization", {"Bearer " + token}}};
}

QCoro::Task<void> failCall(RPCClientError error, const app_logic::RPCNoticeHandler* handler,
                           runtime::RPCErrorNotificationPolicy policy) {
    const auto thrown = std::make_exception_ptr(std::move(error));
    auto offering = offerNotice(handler, errorNotice(thrown), policy);
    co_await std::move(offering);
    throw rpcFailure(thrown);
}

}  // namespace quorla::rpc
