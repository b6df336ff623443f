// Lays the list mutations the server has not yet answered over its copies of lists, tasks and list
// places, so local edits show before they are confirmed. Every function here is total.
#pragma once

#include <optional>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "Domain/List/List.h"
#include "Domain/Task/Task.h"
#include "SyncContract/List/ListMutation.h"
#include "SyncContract/Outbox/OutboxEntry.h"
#include "SyncContract/Placement/Placement.h"

namespace quorla::sync::ListMutationLogic {

// An entry concerns a list when its mutation names the list's workspace and id; the entry's state
// is never looked at. The first three walk `entries` in the order given (oldest first).

// The list as the pending mutations of `target` leave it: a create makes it anew (normalised
// name), a rename or move changes an existing one only, either delete removes it.
[[nodiscard]] std::optional<domain::List> applyPendingListMutationsToList(
    std::optional<domain::List> list, const ListMutationTarget& target,
    const std::vector<PendingOutboxEntry<ListMutation>>& entries);

// Whether a pending deletion of the task's list with its tasks (not one that requires it empty)
// removes the task.
[[nodiscard]] bool deletesTask(const domain::Task& task,
                               const std::vector<PendingOutboxEntry<ListMutation>>& entries);

// The task moved by each pending deletion of its current list that names it among the provisional
// orders (the first such order wins), so moves chain; a task not named stays where it is.
[[nodiscard]] domain::Task applyPendingListMutationsToTask(
    domain::Task task, const std::vector<PendingOutboxEntry<ListMutation>>& entries);

// The list with the order key of the newest place: the raw place when its revision is strictly
// higher than the confirmed one's, else the confirmed place, then each pending move of the list
// younger than the confirmed mutation, by sequence. Absent stays absent.
[[nodiscard]] std::optional<domain::List> applyAcknowledgedListMove(
    std::optional<domain::List> list, const std::optional<ListPlacement>& rawPlacement,
    const ConfirmedListPlacement& confirmedPlacement,
    const std::vector<SequencedListOutboxEntry>& entries);

// The same key for the list named by `workspaceId` and `listId`, with the revision of the chosen
// base: a pending move changes the key, never the revision.
[[nodiscard]] ListPlacement projectListPlacement(
    const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
    const std::optional<ListPlacement>& rawPlacement,
    const ConfirmedListPlacement& confirmedPlacement,
    const std::vector<SequencedListOutboxEntry>& entries);

}  // namespace quorla::sync::ListMutationLogic
