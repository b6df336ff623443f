/*
 * Cuts task ids into purge and repair requests, and reads a purge answer back. Both request
 * functions go through maintenanceSlices, which sorts, removes repeats and then slices, in that
 * order. readPurgeResponse first turns the answered ids into domain ids, where a refusal is an
 * error, and then compares them with the request, where a mismatch gives an empty optional
 * instead.
 */
#include "RPCContract/Mutations/MaintenanceRequests.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <unordered_set>

#include "taskapp/v1/maintenance.pb.h"

namespace quorla::rpc_contract {
namespace {

// Both requests have the same two fields; the slices hold the ids in ascending byte order.
template <class Request>
std::vector<Request> maintenanceSlices(const domain::WorkspaceId& workspaceId,
                                       std::vector<domain::TaskId> taskIds) {
    const auto byBytes = [](const domain::TaskId& lhs, const domain::TaskId& rhs) {
        return lhs.value < rhs.value;
    };
    // unique drops only neighbouring repeats, so the sort has to come first: b, a, b becomes a, b,
    // b and then a, b.
    std::ranges::sort(taskIds, byBytes);
    const auto repeated = std::ranges::unique(taskIds);
    taskIds.erase(repeated.begin(), repeated.end());
    std::vector<Request> requests;
    // With 250 ids the starts are 0, 100 and 200 and the slices hold 100, 100 and 50; the min
    // keeps the last one from running past the end. Without ids the loop does not run.
    for (std::size_t start = 0; start < taskIds.size(); start += kMaintenanceBatchLimit) {
        const auto slice = std::span(taskIds).subspan(
            start, std::min(kMaintenanceBatchLimit, taskIds.size() - start));
        auto& request = requests.emplace_back();
        request.set_workspace_id(workspaceId.value);
        request.mutable_task_ids()->Reserve(static_cast<int>(slice.size()));
        for (auto& taskId : slice) {
            // Moves the string out of the local vector. Slices do not overlap, so no id is read
            // again after it is emptied.
            request.add_task_ids(std::move(taskId.value));
        }
    }
    return requests;
}

// Reads each id as a task id into `into`, refusing what the domain refuses.
std::expected<void, domain::DomainError> readTaskIds(
    const google::protobuf::RepeatedPtrField<std::string>& ids, std::vector<domain::TaskId>& into) {
    into.reserve(static_cast<std::size_t>(ids.size()));
    for (const auto& id : ids) {
        // Stops at the first refused id; `into` then holds the ids before it, and the caller drops
        // them with its result.
        auto taskId = domain::Identifiers::createTaskId(id);
        if (!taskId) {
            return std::unexpected(std::move(taskId.error()));
        }
        into.push_back(std::move(*taskId));
    }
    return {};
}

}  // namespace

std::vector<taskapp::v1::PurgeExpiredCompletedTasksRequest> purgeRequests(
    const domain::WorkspaceId& workspaceId, std::vector<domain::TaskId> taskIds) {
    return maintenanceSlices<taskapp::v1::PurgeExpiredCompletedTasksRequest>(workspaceId,
                                                                             std::move(taskIds));
}

std::vector<taskapp::v1::RequestRecurrenceRepairRequest> recurrenceRepairRequests(
    const domain::WorkspaceId& workspaceId, std::vector<domain::TaskId> taskIds) {
    return maintenanceSlices<taskapp::v1::RequestRecurrenceRepairRequest>(workspaceId,
                                                                          std::move(taskIds));
}

std::expected<std::optional<PurgeResult>, domain::DomainError> readPurgeResponse(
    const taskapp::v1::PurgeExpiredCompletedTasksRequest& request,
    const taskapp::v1::PurgeExpiredCompletedTasksResponse& response) {
    PurgeResult result;
    if (auto read = readTaskIds(response.removed_task_ids(), result.removedTaskIds); !read) {
        return std::unexpected(std::move(read.error()));
    }
    if (auto read = readTaskIds(response.skipped_task_ids(), result.skippedTaskIds); !read) {
        return std::unexpected(std::move(read.error()));
    }
    // Holds each requested id once, so the count compared at the end is of distinct ids.
    const std::unordered_set<std::string_view> requested(request.task_ids().begin(),
                                                         request.task_ids().end());
    // These views point into the lists of `result`, which must not grow or be moved from while the
    // set is in use.
    std::unordered_set<std::string_view> answered;
    for (const auto* list : {&result.removedTaskIds, &result.skippedTaskIds}) {
        for (const auto& taskId : *list) {
            // One set spans both lists. For a request of a, b, c, an answer that removes a and
            // skips a fails at the second a, and one that names d fails the lookup.
            if (!requested.contains(taskId.value) || !answered.insert(taskId.value).second) {
                return std::optional<PurgeResult>{};
            }
        }
    }
    // By now the answered ids are distinct and all requested, so equal counts mean equal sets. If
    // a, b, c were requested and only a and b answered, 2 differs from 3 and the answer is not
    // applied.
    if (answered.size() != requested.size()) {
        return std::optional<PurgeResult>{};
    }
    return result;
}

}  // namespace quorla::rpc_contract
