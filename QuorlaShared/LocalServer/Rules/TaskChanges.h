// The task push's rules for the commands that change a task document: the client's own task,
// subtask, reminder, recurrence and order-key rules applied to the stored task.
#pragma once

#include <expected>
#include <optional>
#include <string>

#include "FirestoreContract/FirestoreTimestampValue.h"
#include "SyncContract/Placement/Placement.h"
#include "SyncContract/Task/TaskMutation.h"

namespace taskapp::v1 {
enum MutationRejectionReason : int;
}

namespace quorla::local_server {

class StoreWriter;

// What an applied command reports: the task's new placement for a move, none otherwise.
using TaskChangeOutcome =
    std::expected<std::optional<sync::TaskPlacement>, taskapp::v1::MutationRejectionReason>;

// Applies `mutation` (any command but the comment ones) in `writer`'s transaction for the caller
// `uid`, a member of its workspace, at `now`, a stamp of this transaction; writes nothing when it
// refuses. The task must be live (TASK_NOT_FOUND, TASK_DELETED; a body that does not read is
// UNSPECIFIED and stays stored), except for a create, whose identifier must be new and whose list
// live (LIST_NOT_FOUND). A new task goes before the list's first open task and its subtasks one
// after the other, as the client places them; moves go between the named neighbours, a neighbour
// that is no live task of the destination (or is the task itself) counting as absent; keys end in
// the operation's id where it is a valid suffix. Assignees must be current members
// (TASK_ASSIGNEE_NOT_CURRENT). Every applied schedule update steps the schedule generation; one
// that changes the recurrence of a completed task marks `recurrenceEditedAt`. Creation starts the
// placement revision at 1, a move or a deletion raises it by one; deletion leaves a tombstone and
// removes the comments document.
[[nodiscard]] TaskChangeOutcome applyTaskChange(StoreWriter& writer, const std::string& uid,
                                                const sync::TaskMutation& mutation,
                                                const firestore::FirestoreTimestampValue& now);

}  // namespace quorla::local_server
