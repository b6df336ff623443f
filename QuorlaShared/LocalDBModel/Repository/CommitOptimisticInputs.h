// The inputs of the optimistic commits: one local change together with the queued outbox entry
// that brings the same change to the server, written by the driver in one transaction.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Identifiers.h"
#include "Domain/List/List.h"
#include "Domain/Task/Task.h"
#include "Domain/Task/TaskComments.h"
#include "SyncContract/List/ListOutboxLogic.h"
#include "SyncContract/Outbox/OutboxLogic.h"

namespace quorla::local_db {

// Writes the task in its changed form (with its subtask, reminder and assignee rows) and queues
// the entry. Its target is `nextTask`'s id and workspace.
struct CommitOptimisticTaskMutationInput {
    domain::Task nextTask;
    sync::QueuedTaskOutboxEntry outboxEntry;

    bool operator==(const CommitOptimisticTaskMutationInput&) const = default;
};

// Deletes the task `taskId` of `workspaceId` with its dependent rows and queues the entry.
struct CommitOptimisticTaskDeletionInput {
    sync::QueuedTaskOutboxEntry outboxEntry;
    domain::TaskId taskId;
    domain::WorkspaceId workspaceId;

    bool operator==(const CommitOptimisticTaskDeletionInput&) const = default;
};

// Replaces all comments of the task with the full changed set and queues the entry. Its target is
// `nextComments`' task and workspace.
struct CommitOptimisticCommentMutationInput {
    domain::TaskComments nextComments;
    sync::QueuedTaskOutboxEntry outboxEntry;

    bool operator==(const CommitOptimisticCommentMutationInput&) const = default;
};

// Writes the list after a create, rename or move and queues the entry. Its target is `nextList`'s
// id and workspace.
struct CommitOptimisticListMutationInput {
    domain::List nextList;
    sync::QueuedListOutboxEntry outboxEntry;

    bool operator==(const CommitOptimisticListMutationInput&) const = default;
};

// Moves the tasks of the source list into the destination, deletes the source list and queues the
// entry. Its target is `sourceListId` and `workspaceId`.
struct CommitOptimisticListDeletionAndTaskMoveInput {
    domain::ListId destinationListId;
    sync::QueuedListOutboxEntry outboxEntry;
    domain::ListId sourceListId;
    domain::WorkspaceId workspaceId;

    bool operator==(const CommitOptimisticListDeletionAndTaskMoveInput&) const = default;
};

// One object per input, its fields under their names in field order, all required when read; the
// entry as {"mutation", "state": "QUEUED"}, and any other state fails with "Outbox state mismatch".
void to_json(nlohmann::ordered_json& json, const CommitOptimisticTaskMutationInput& input);
void from_json(const nlohmann::ordered_json& json, CommitOptimisticTaskMutationInput& input);
void to_json(nlohmann::ordered_json& json, const CommitOptimisticTaskDeletionInput& input);
void from_json(const nlohmann::ordered_json& json, CommitOptimisticTaskDeletionInput& input);
void to_json(nlohmann::ordered_json& json, const CommitOptimisticCommentMutationInput& input);
void from_json(const nlohmann::ordered_json& json, CommitOptimisticCommentMutationInput& input);
void to_json(nlohmann::ordered_json& json, const CommitOptimisticListMutationInput& input);
void from_json(const nlohmann::ordered_json& json, CommitOptimisticListMutationInput& input);
void to_json(nlohmann::ordered_json& json,
             const CommitOptimisticListDeletionAndTaskMoveInput& input);
void from_json(const nlohmann::ordered_json& json,
               CommitOptimisticListDeletionAndTaskMoveInput& input);

}  // namespace quorla::local_db
