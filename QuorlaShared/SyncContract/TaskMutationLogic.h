// Lays the task mutations the server has not yet acknowledged over its copy of a task and of the
// task's place, so the user's own changes show before they are confirmed.
#pragma once

#include <expected>
#include <optional>
#include <vector>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Task/Task.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"
#include "SyncContract/OutboxEntry.h"
#include "SyncContract/Placement.h"
#include "SyncContract/TaskMutation.h"

namespace quorla::sync::TaskMutationLogic {

// The server's task with `entries` applied in the order given (oldest first); none once a pending
// "DELETE_TASK" removed it. Every entry must name the server task's workspace and id, also after a
// deletion: the first that does not fails the whole projection with
// "TASK_MUTATION_TARGET_MISMATCH". A status, assignee or schedule change the task rules refuse
// fails it with that rule's error. Entry states are not looked at; comment commands change
// nothing here.
[[nodiscard]] std::expected<std::optional<domain::Task>, domain::DomainError>
applyPendingTaskMutations(
    const domain::Task& serverTask, const std::vector<PendingOutboxEntry<TaskMutation>>& entries,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// Where the task named by `workspaceId` and `taskId` is shown: the raw place when its revision is
// strictly higher than the confirmed one's (the confirmed place wins ties), then, by sequence (ties
// in given order), each pending move of the task and each pending deletion of its current list that
// names it among the provisional orders, skipping those the confirmation already holds. Pending
// mutations never change the revision.
[[nodiscard]] TaskPlacement projectTaskPlacement(
    const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
    const std::optional<TaskPlacement>& rawPlacement,
    const ConfirmedTaskPlacement& confirmedPlacement,
    const std::vector<PendingTaskPlacementMutation>& pending);

}  // namespace quorla::sync::TaskMutationLogic
