// What every RPC client of the environment is built with: whose token it sends, where its error
// notices go and where its update-required answers go.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "AppLogic/RPC/ClientUpdateReportingRPC.h"
#include "RPC/Transport/RPCCallSteps.h"

namespace quorla::app_composition {
class ClientUpdateGateStore;
}

namespace quorla::app_logic {
class RPCErrorSessionScope;
class TaskAppRPC;
}  // namespace quorla::app_logic

namespace quorla::firebase_adapters {
class FirebaseAuthAdapter;
}

namespace quorla::app {

class AppEnvironment;

using CurrentUserID = std::function<std::optional<std::string>()>;

// The adapter's signed-in user now; none once the adapter is gone.
[[nodiscard]] CurrentUserID currentUserOf(
    const std::shared_ptr<firebase_adapters::FirebaseAuthAdapter>& adapter);

// Error handlers made per call by the session scope for `userID()` at that call; a handler of an
// earlier session or of a user no longer signed in drops its notice.
[[nodiscard]] rpc::MakeRPCNoticeHandler sessionHandlers(
    const std::shared_ptr<app_logic::RPCErrorSessionScope>& scope, CurrentUserID userID);

// Update-required answers straight to the gate store while it exists.
[[nodiscard]] app_logic::ClientUpdateReportingRPC::UpdateRequiredCallback toGate(
    app_composition::ClientUpdateGateStore* gate);

// A client of the server for `userID`'s calls (its token and its notices), or, without one, with
// the token of whoever is signed in at each call and the notices of the user signed in now; its
// update-required answers go to the gate store. A new HTTP client each time.
[[nodiscard]] std::shared_ptr<app_logic::TaskAppRPC> makeFeatureRPC(
    const AppEnvironment& environment, const std::optional<std::string>& userID);

}  // namespace quorla::app
