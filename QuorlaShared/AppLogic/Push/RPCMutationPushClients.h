// The push clients over the server call interface.
#pragma once

#include <memory>
#include <utility>

#include "AppLogic/Push/MutationPushClients.h"
#include "AppLogic/RPCPolicy/TaskAppRPC.h"

namespace quorla::app_logic {

// Builds the request with MutationRPCLogic::taskRequest, calls PushTaskMutations with the context
// and decodes the answer. Immutable; may be shared.
class RPCTaskMutationPushClient final : public TaskMutationPushClient {
public:
    explicit RPCTaskMutationPushClient(std::shared_ptr<TaskAppRPC> rpc) : rpc_(std::move(rpc)) {}

    QCoro::Task<std::vector<sync::TaskMutationResult>> push(
        std::vector<sync::InFlightTaskOutboxEntry> entries, runtime::CallContext context) override;

private:
    std::shared_ptr<TaskAppRPC> rpc_;
};

// The same with PushListMutations.
class RPCListMutationPushClient final : public ListMutationPushClient {
public:
    explicit RPCListMutationPushClient(std::shared_ptr<TaskAppRPC> rpc) : rpc_(std::move(rpc)) {}

    QCoro::Task<std::vector<sync::ListMutationResult>> push(
        std::vector<sync::InFlightListOutboxEntry> entries, runtime::CallContext context) override;

private:
    std::shared_ptr<TaskAppRPC> rpc_;
};

}  // namespace quorla::app_logic
