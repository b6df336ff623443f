// The support request client over the server's task service: diagnostics collected, the request
// sent, the outcome told as the support form shows it.
#pragma once

#include <functional>
#include <memory>

#include <QCoro/QCoroTask>

#include "AppLogic/Support/SupportRequestClientPort.h"
#include "AppLogic/Support/SupportRequestDiagnostics.h"

namespace quorla::app_logic {
class TaskAppRPC;
}

namespace quorla::app_composition {

// Holds no state of its own. `submit` never throws: an error whose notice the server-call layer
// already showed is `rpcNoticeHandled`, every other failure SupportRequestRPCLogic's mapping. The
// caller's context reaches the call.
class RPCSupportRequestClient final : public app_logic::SupportRequestClientPort {
public:
    using CollectDiagnostics = std::function<QCoro::Task<app_logic::SupportRequestDiagnostics>()>;

    RPCSupportRequestClient(std::shared_ptr<app_logic::TaskAppRPC> rpc,
                            CollectDiagnostics collectDiagnostics);

    QCoro::Task<app_logic::SupportRequestClientResult> submit(
        app_logic::SupportRequestSubmission submission, runtime::CallContext context) override;

private:
    std::shared_ptr<app_logic::TaskAppRPC> rpc_;
    CollectDiagnostics collectDiagnostics_;
};

}  // namespace quorla::app_composition
