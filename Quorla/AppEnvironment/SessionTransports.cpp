/*
 * Builds the feature RPC client and the closures wired into it. makeFeatureRPC chooses the token
 * source, puts a new HTTP client into a transport whose notice handlers come from the session
 * scope, and wraps that in the layer that reports update-required answers to the gate store. The
 * notice and gate closures hold their targets weakly, so they do nothing once the scope or the
 * store is gone.
 */
#include "Quorla/AppEnvironment/SessionTransports.h"

#include <utility>

#include <QPointer>

#include "AppComposition/ClientUpdateGateStore.h"
#include "AppLogic/RPCPolicy/RPCErrorSessionScope.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "Quorla/AppEnvironment/AccountIDTokenProvider.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "RPC/Transport/TaskAppServiceTransport.h"

namespace quorla::app {

CurrentUserID currentUserOf(
    const std::shared_ptr<firebase_adapters::FirebaseAuthAdapter>& adapter) {
    return [weak = std::weak_ptr(adapter)]() -> std::optional<std::string> {
        const auto authentication = weak.lock();
        if (!authentication) {
            return std::nullopt;
        }
        const auto user = authentication->currentUser();
        return user ? std::optional(user->uid) : std::nullopt;
    };
}

rpc::MakeRPCNoticeHandler sessionHandlers(
    const std::shared_ptr<app_logic::RPCErrorSessionScope>& scope, CurrentUserID userID) {
    return [weak = std::weak_ptr(scope),
            userID = std::move(userID)]() -> QCoro::Task<app_logic::RPCNoticeHandler> {
        const auto session = weak.lock();
        if (!session) {
            // The transport still gets a handler it can call; this one swallows the notice.
            co_return [](app_logic::RPCErrorNotice) -> QCoro::Task<void> { co_return; };
        }
        // `userID` is asked on each run, not when the closure is made, and `session` keeps the
        // scope alive meanwhile.
        co_return session->handler(userID());
    };
}

app_logic::ClientUpdateReportingRPC::UpdateRequiredCallback toGate(
    app_composition::ClientUpdateGateStore* gate) {
    return [gate = QPointer(gate)](app_logic::ClientUpdatePolicy policy) -> QCoro::Task<void> {
        // A lambda's captures belong to the closure, not to the coroutine's frame. With this copy
        // the frame has its own pointer and no longer needs the closure once the store's call
        // suspends.
        const QPointer<app_composition::ClientUpdateGateStore> held = gate;
        if (held) {
            co_await held->acceptAuthoritativeResult(
                app_logic::LaunchAppResult::updateRequired(std::move(policy)));
        }
    };
}

std::shared_ptr<app_logic::TaskAppRPC> makeFeatureRPC(const AppEnvironment& environment,
                                                      const std::optional<std::string>& userID) {
    std::shared_ptr<app_logic::IDTokenProvider> tokens = environment.authentication;
    // Without a user the notices still belong to the one signed in when the client is made.
    std::optional<std::string> noticeUser =
        userID ? userID : currentUserOf(environment.authentication)();
    // Given "u1", both the token and the notices are u1's. Given none while "u2" is signed in, the
    // adapter itself supplies the tokens, but the notices stay u2's even after a switch to "u3".
    if (userID) {
        tokens = std::make_shared<AccountIDTokenProvider>(environment.authentication, *userID);
    }
    // The closure passed to sessionHandlers returns a fixed user, so its per-call question gets
    // the same answer for the life of this client.
    auto transport = std::make_shared<rpc::TaskAppServiceTransport>(
        environment.runtimeConfig.serverBaseURL, std::move(tokens), environment.metadataProvider,
        environment.services().makeHttpClient(),
        sessionHandlers(environment.rpcErrorSession,
                        [noticeUser = std::move(noticeUser)] { return noticeUser; }));
    // A null gate is allowed: toGate then holds an empty pointer and the answer is dropped.
    return std::make_shared<app_logic::ClientUpdateReportingRPC>(
        std::move(transport), toGate(environment.updateGate.get()));
}

}  // namespace quorla::app
