// The task outbox's pure rules: the state changes of an entry and the compaction of queued
// mutations before a push.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "SyncContract/Outbox/OutboxEntry.h"
#include "SyncContract/SyncIdentifiers.h"
#include "SyncContract/Task/TaskMutation.h"

namespace quorla::sync {

using QueuedTaskOutboxEntry = OutboxEntry<TaskMutation, QueuedOutboxState>;
using InFlightTaskOutboxEntry = OutboxEntry<TaskMutation, InFlightOutboxState>;

// What compaction leaves: the kept entries in input order, and the operations of the dropped ones
// in the order they were dropped (so their rows can be deleted).
struct CompactedQueuedTaskMutations {
    std::vector<QueuedTaskOutboxEntry> entries;
    std::vector<LocalOperationId> supersededLocalOperationIds;

    bool operator==(const CompactedQueuedTaskMutations&) const = default;
};

// Ordered {"entries" (queued entries in their outbox form), "supersededLocalOperationIds"}, both
// required on reading.
void to_json(nlohmann::ordered_json& json, const CompactedQueuedTaskMutations& compacted);
void from_json(const nlohmann::ordered_json& json, CompactedQueuedTaskMutations& compacted);

// None of these changes a mutation or can fail.
namespace OutboxLogic {

// A new mutation, queued.
[[nodiscard]] QueuedTaskOutboxEntry createTaskOutboxEntry(TaskMutation mutation);

// The same mutation, taken into a push.
[[nodiscard]] InFlightTaskOutboxEntry markOutboxEntryInFlight(QueuedTaskOutboxEntry entry);

// The same mutation, queued again after its push failed.
[[nodiscard]] QueuedTaskOutboxEntry retryInFlightOutboxEntry(InFlightTaskOutboxEntry entry);

// Drops every queued entry (given in outbox order) that a later one of the same target supersedes:
// the same workspace, task and kind, and the same subtask or comment for commands on one. Pinning,
// added and deleted comments and attachment removals are never dropped and drop nothing. A later
// schedule update keeps an earlier one that changes the recurrence when it leaves the recurrence
// alone, and one that set none when it sets a schedule; a kept one is compared with each later
// update again. Dropped operations are listed by the dropping entry's position, then their own.
// Nothing is merged or reordered. One pass, one hash-map lookup per compactable entry.
[[nodiscard]] CompactedQueuedTaskMutations compactQueuedTaskMutations(
    std::vector<QueuedTaskOutboxEntry> entries);

}  // namespace OutboxLogic
}  // namespace quorla::sync
