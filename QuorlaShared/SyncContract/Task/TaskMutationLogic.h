// Lays the task mutations the server has not yet acknowledged over its copy of a task, of the
// task's comments and of the task's place, so the user's own changes show before they are
// confirmed.
#pragma once

#include <expected>
#include <optional>
#include <vector>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Task/Task.h"
#include "Domain/Task/TaskComments.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"
#include "SyncContract/Outbox/OutboxEntry.h"
#include "SyncContract/Placement/Placement.h"
#include "SyncContract/Task/TaskMutation.h"

namespace quorla::sync::TaskMutationLogic {

// The server's task with `entries` applied in order (their states ignored), or none once a pending
// "DELETE_TASK" removed it. Fails with "TASK_MUTATION_TARGET_MISMATCH" at the first entry for
// another workspace or task, checked also after a deletion, or with the error of a task rule that
// refuses a status, assignee or schedule change.
[[nodiscard]] std::expected<std::optional<domain::Task>, domain::DomainError>
applyPendingTaskMutations(
    const domain::Task& serverTask, const std::vector<PendingOutboxEntry<TaskMutation>>& entries,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The server's comments with the comment commands of `entries` applied in order, matched by id, or
// none once a pending "DELETE_TASK" removed the task. A known id in an addition only takes the new
// text; missing comments change nothing. Fails only with "TASK_MUTATION_TARGET_MISMATCH", checked
// against the comments' task and workspace as in applyPendingTaskMutations.
[[nodiscard]] std::expected<std::optional<domain::TaskComments>, domain::DomainError>
applyPendingCommentMutations(const domain::TaskComments& serverComments,
                             const std::vector<PendingOutboxEntry<TaskMutation>>& entries);

// Where the task is shown: the raw place when its revision is strictly above the confirmed one's,
// else the confirmed place, moved by the task's pending moves and by pending deletions of its list
// as moved so far that name it, in sequence order (ties as given) above the confirmed
// `mutationSequence`. The revision stays the chosen place's.
[[nodiscard]] TaskPlacement projectTaskPlacement(
    const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
    const std::optional<TaskPlacement>& rawPlacement,
    const ConfirmedTaskPlacement& confirmedPlacement,
    const std::vector<PendingTaskPlacementMutation>& pending);

// The task moved to the list and key projectTaskPlacement gives for its workspace and id, every
// other field unchanged; none stays none.
[[nodiscard]] std::optional<domain::Task> applyAcknowledgedTaskMove(
    std::optional<domain::Task> task, const std::optional<TaskPlacement>& rawPlacement,
    const ConfirmedTaskPlacement& confirmedPlacement,
    const std::vector<PendingTaskPlacementMutation>& pending);

// The same as applyAcknowledgedTaskMove.
[[nodiscard]] std::optional<domain::Task> applyAcknowledgedTaskPlacement(
    std::optional<domain::Task> task, const std::optional<TaskPlacement>& rawPlacement,
    const ConfirmedTaskPlacement& confirmedPlacement,
    const std::vector<PendingTaskPlacementMutation>& pending);

}  // namespace quorla::sync::TaskMutationLogic
