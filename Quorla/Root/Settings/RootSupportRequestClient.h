// The support form's client: for every submission a new server client for the user signed in at
// that moment, with diagnostics collected for that same user.
#pragma once

#include <functional>
#include <memory>

#include <QCoro/QCoroTask>

#include "AppLogic/Support/SupportRequestClientPort.h"

namespace quorla::app_composition {
class RPCSupportRequestClient;
class SupportRequestDiagnosticsSource;
class TaskListStore;
}  // namespace quorla::app_composition

namespace quorla::app {

class AppEnvironment;

// Never throws: a failure to make the client or a client that throws all the same is a failure
// result through SupportRequestRPCLogic's mapping. Main thread only.
class RootSupportRequestClient final : public app_logic::SupportRequestClientPort {
public:
    // Throws; a new client on every call.
    using MakeClient = std::function<std::shared_ptr<app_composition::RPCSupportRequestClient>()>;

    explicit RootSupportRequestClient(MakeClient makeClient) : makeClient_(std::move(makeClient)) {}

    QCoro::Task<app_logic::SupportRequestClientResult> submit(
        app_logic::SupportRequestSubmission submission, runtime::CallContext context) override;

private:
    MakeClient makeClient_;
};

// Bound to the environment, held weakly (a runtime_error once it is gone): RPCFailure
// authenticationRejected when nobody is signed in; otherwise the server's task service for that
// user (their token, their notices, update-required answers to the gate) with diagnostics
// collected from `diagnostics` (none: the process's) for them, read against the task list store
// shown (none: no current workspace). The diagnostics throw authenticationRejected when that user
// is no longer signed in before or after they are collected.
[[nodiscard]] RootSupportRequestClient::MakeClient rootSupportRequestClients(
    AppEnvironment& environment, const app_composition::TaskListStore* taskList,
    app_composition::SupportRequestDiagnosticsSource* diagnostics = nullptr);

}  // namespace quorla::app
