// The launch check over the server's LaunchApp call.
#pragma once

#include <memory>

#include "AppLogic/ClientUpdate/LaunchAppProbing.h"
#include "AppLogic/RPCPolicy/TaskAppRPC.h"

namespace quorla::app_logic {

// Main thread only; a running launch holds its own reference to the RPC interface.
class LaunchAppController final : public LaunchAppProbing {
public:
    explicit LaunchAppController(std::shared_ptr<TaskAppRPC> rpc);

    // `supported`; `updateRequired` with the version and store link exactly as received when the
    // version is a semantic version of at most 64 UTF-16 units and the link https (any case) with
    // a host; "INVALID_RESPONSE" for any other answer. A failed call gives its RPCFailure's reason
    // ("AUTHENTICATION_REJECTED", "INVALID_REQUEST", "SERVICE_UNAVAILABLE", "OFFLINE"), except that
    // an update requirement thrown by this call is "INVALID_RESPONSE": it must come as an answer.
    // Any other error, cancellation included, is "SERVICE_UNAVAILABLE".
    QCoro::Task<LaunchAppResult> launch(runtime::CallContext context) override;

private:
    std::shared_ptr<TaskAppRPC> rpc_;
};

}  // namespace quorla::app_logic
