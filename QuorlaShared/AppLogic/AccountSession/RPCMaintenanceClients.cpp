/*
 * Turns the workers' identifiers into one protobuf request per call, awaits the answer and, for a
 * purge, turns the answered strings back into task identifiers. The public methods are not
 * coroutines themselves: they build the request at once and pass it on with a copy of `rpc_`, so
 * nothing in the running call refers to the client.
 */
#include "AppLogic/AccountSession/RPCMaintenanceClients.h"

#include <string>

#include "taskapp/v1/maintenance.pb.h"

namespace quorla::app_logic {
namespace {

// Both maintenance requests carry the workspace and the task identifiers, in the given order.
template <class Request>
Request maintenanceRequest(const domain::WorkspaceId& workspaceId,
                           const std::vector<domain::TaskId>& taskIds) {
    Request request;
    request.set_workspace_id(workspaceId.value);
    for (const auto& taskId : taskIds) {
        request.add_task_ids(taskId.value);
    }
    return request;
}

// Converts all strings or none: the first invalid one throws and the identifiers gathered so far
// are dropped. No values give an empty vector.
template <class Strings>
std::vector<domain::TaskId> purgedTaskIds(const Strings& values) {
    std::vector<domain::TaskId> taskIds;
    taskIds.reserve(static_cast<std::size_t>(values.size()));
    for (const std::string& value : values) {
        auto taskId = domain::Identifiers::createTaskId(value);
        if (!taskId) {
            throw taskId.error();
        }
        taskIds.push_back(std::move(*taskId));
    }
    return taskIds;
}

// The coroutines keep their own reference to the interface, so a client released while its call
// runs stays safe.
QCoro::Task<CompletedTaskPurgeResult> sendPurge(
    std::shared_ptr<TaskAppRPC> rpc, taskapp::v1::PurgeExpiredCompletedTasksRequest request) {
    // `request` is this coroutine's own parameter, so it lives until the awaited call has ended.
    auto calling = rpc->purgeExpiredCompletedTasks(request, runtime::CallContext{});
    const auto response = co_await std::move(calling);
    // With a valid removed list and one bad skipped identifier, the second conversion throws and
    // the caller learns of no removals.
    auto removed = purgedTaskIds(response.removed_task_ids());
    auto skipped = purgedTaskIds(response.skipped_task_ids());
    co_return CompletedTaskPurgeResult{.removedTaskIds = std::move(removed),
                                       .skippedTaskIds = std::move(skipped)};
}

QCoro::Task<void> sendRepairRequest(std::shared_ptr<TaskAppRPC> rpc,
                                    taskapp::v1::RequestRecurrenceRepairRequest request) {
    // An error of the call still leaves through the await; just the content of the answer is
    // dropped.
    auto calling = rpc->requestRecurrenceRepair(request, runtime::CallContext{});
    (void)co_await std::move(calling);
}

}  // namespace

QCoro::Task<CompletedTaskPurgeResult> RPCCompletedTaskPurgeClient::purge(
    domain::WorkspaceId workspaceId, std::vector<domain::TaskId> taskIds) {
    return sendPurge(rpc_, maintenanceRequest<taskapp::v1::PurgeExpiredCompletedTasksRequest>(
                               workspaceId, taskIds));
}

QCoro::Task<void> RPCRecurrenceRepairClient::requestRepair(domain::WorkspaceId workspaceId,
                                                           std::vector<domain::TaskId> taskIds) {
    return sendRepairRequest(rpc_, maintenanceRequest<taskapp::v1::RequestRecurrenceRepairRequest>(
                                       workspaceId, taskIds));
}

}  // namespace quorla::app_logic
