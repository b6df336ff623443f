// The task push's rules for the comment commands: the client's own comment rules applied to the
// stored comments document of the task.
#pragma once

#include <expected>
#include <string>

#include "FirestoreContract/FirestoreTimestampValue.h"
#include "SyncContract/Task/TaskMutation.h"

namespace taskapp::v1 {
enum MutationRejectionReason : int;
}

namespace quorla::local_server {

class StoreWriter;

// Applies an add, update or delete of a comment in `writer`'s transaction for the caller `uid`
// at `now`; writes nothing when it refuses. The task must be live (TASK_NOT_FOUND, TASK_DELETED).
// A new comment is the caller's, made now; only its author may change or delete it
// (COMMENT_AUTHOR_REQUIRED); texts and the number of comments follow the comment rules. A stored
// comments document that does not read is UNSPECIFIED and stays stored.
[[nodiscard]] std::expected<void, taskapp::v1::MutationRejectionReason> applyCommentChange(
    StoreWriter& writer, const std::string& uid, const sync::TaskMutation& mutation,
    const firestore::FirestoreTimestampValue& now);

// Whether `command` is one applyCommentChange takes.
[[nodiscard]] bool isCommentCommand(const sync::TaskMutationCommand& command);

}  // namespace quorla::local_server
