// The completed-task purge and recurrence repair calls: requests cut into slices, and the purge
// answer checked against its request.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <vector>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"

namespace taskapp::v1 {
class PurgeExpiredCompletedTasksRequest;
class PurgeExpiredCompletedTasksResponse;
class RequestRecurrenceRepairRequest;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

// The most task ids one purge or repair request carries.
inline constexpr std::size_t kMaintenanceBatchLimit = 100;

// The purge requests for `taskIds`: the ids in ascending byte order (std::string order, not
// UTF-16), each once, in consecutive slices of at most 100; no request when there is no id.
[[nodiscard]] std::vector<taskapp::v1::PurgeExpiredCompletedTasksRequest> purgeRequests(
    const domain::WorkspaceId& workspaceId, std::vector<domain::TaskId> taskIds);

// The repair requests for `taskIds`, cut as purgeRequests cuts them.
[[nodiscard]] std::vector<taskapp::v1::RequestRecurrenceRepairRequest> recurrenceRepairRequests(
    const domain::WorkspaceId& workspaceId, std::vector<domain::TaskId> taskIds);

// What the server did with one purge request.
struct PurgeResult {
    std::vector<domain::TaskId> removedTaskIds;
    std::vector<domain::TaskId> skippedTaskIds;

    bool operator==(const PurgeResult&) const = default;
};

// The purge answer to apply. An id the domain refuses as a task id fails the call with its
// code; an answer that names an id twice (within or across its lists), or whose lists together
// are not exactly the request's ids, gives none: it is not applied at all.
[[nodiscard]] std::expected<std::optional<PurgeResult>, domain::DomainError> readPurgeResponse(
    const taskapp::v1::PurgeExpiredCompletedTasksRequest& request,
    const taskapp::v1::PurgeExpiredCompletedTasksResponse& response);

}  // namespace quorla::rpc_contract
