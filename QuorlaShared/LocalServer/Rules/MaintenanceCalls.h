// PurgeExpiredCompletedTasks and RequestRecurrenceRepair: the per-workspace maintenance the
// client's workers ask for, decided again here with the client's own rules.
#pragma once

#include <expected>

#include "LocalServer/Rules/RuleCall.h"
#include "LocalServer/Wire/RpcStatus.h"
#include "RPCContract/ServiceMessageDeclarations.h"

namespace quorla::local_server {

// Each requested task once, in request order, as removed or skipped: removed (a tombstone, and its
// comments gone) when it is a live task that CompletedTaskRetentionLogic finds expired under the
// settings' retention at the store's time; skipped otherwise, unknown ids included. The caller
// must be a member (7, MEMBERSHIP_NOT_FOUND); more than 100 ids is 3 (INVALID_REQUEST).
[[nodiscard]] std::expected<taskapp::v1::PurgeExpiredCompletedTasksResponse, RpcStatus>
purgeExpiredCompletedTasks(const RuleCall& call,
                           const taskapp::v1::PurgeExpiredCompletedTasksRequest& request);

// Reopens each requested live task that is completed with a recurrence and whose next appearance
// (after its recurrence edit, else its completion) lies before the store's time: open, appeared
// then, due at its relative due when it has one, its schedule generation stepped. Other tasks, and
// ones whose appearance or due cannot be computed, stay as they are. Same refusals as the purge.
[[nodiscard]] std::expected<taskapp::v1::RequestRecurrenceRepairResponse, RpcStatus>
requestRecurrenceRepair(const RuleCall& call,
                        const taskapp::v1::RequestRecurrenceRepairRequest& request);

}  // namespace quorla::local_server
