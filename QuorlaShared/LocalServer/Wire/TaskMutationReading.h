// A pushed task mutation read into the client's own command values, so the server's rules work on
// exactly what the client queued.
#pragma once

#include <expected>

#include "SyncContract/Task/TaskMutation.h"

namespace taskapp::v1 {
class TaskMutation;
enum MutationRejectionReason : int;
}  // namespace taskapp::v1

namespace quorla::local_server {

// The mutation as the client held it, less what never travels: provisional order keys and pin
// instants stay empty, and a comment to add carries its id and text (with the envelope's task and
// workspace) but no author or times. Identifiers are taken as sent. Refused, with the reason the
// mutation is answered with, when it has no command or a status the contract does not list
// (UNSPECIFIED), a due whose instant or zone the domain refuses (TASK_DUE_INVALID), a recurrence
// rule it refuses (TASK_DUE_INVALID), or a reminder without an id or with an offset outside
// 1...4294967295 (TASK_REMINDER_INVALID). An unknown origin reads as manual and any hint but
// Japanese as none: the server keeps neither.
[[nodiscard]] std::expected<sync::TaskMutation, taskapp::v1::MutationRejectionReason>
readTaskMutation(const taskapp::v1::TaskMutation& mutation);

}  // namespace quorla::local_server
