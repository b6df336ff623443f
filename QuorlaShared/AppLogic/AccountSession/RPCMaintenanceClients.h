// The maintenance workers' server clients over the account's server call interface.
#pragma once

#include <memory>
#include <utility>

#include "AppLogic/Maintenance/CompletedTaskPurgePorts.h"
#include "AppLogic/Maintenance/RecurrenceRepairPorts.h"
#include "AppLogic/RPCPolicy/TaskAppRPC.h"

namespace quorla::app_logic {

// Sends PurgeExpiredCompletedTasks with the workspace and the task identifiers as given (order
// and duplicates kept, an empty list sent empty); batching and checking the answer against the
// request are the worker's. Gives the removed, then the skipped identifiers in the server's
// order; the first one that is no task identifier is thrown as its domain::DomainError. Errors of
// the call pass unchanged. Immutable; may be shared.
class RPCCompletedTaskPurgeClient final : public CompletedTaskPurgeClient {
public:
    explicit RPCCompletedTaskPurgeClient(std::shared_ptr<TaskAppRPC> rpc) : rpc_(std::move(rpc)) {}

    QCoro::Task<CompletedTaskPurgeResult> purge(domain::WorkspaceId workspaceId,
                                                std::vector<domain::TaskId> taskIds) override;

private:
    std::shared_ptr<TaskAppRPC> rpc_;
};

// Sends RequestRecurrenceRepair with the identifiers as the purge does and ignores the answer.
class RPCRecurrenceRepairClient final : public RecurrenceRepairClient {
public:
    explicit RPCRecurrenceRepairClient(std::shared_ptr<TaskAppRPC> rpc) : rpc_(std::move(rpc)) {}

    QCoro::Task<void> requestRepair(domain::WorkspaceId workspaceId,
                                    std::vector<domain::TaskId> taskIds) override;

private:
    std::shared_ptr<TaskAppRPC> rpc_;
};

}  // namespace quorla::app_logic
