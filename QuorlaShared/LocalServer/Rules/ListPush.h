// PushListMutations: the client's queued list changes applied under the client's own list rules.
#pragma once

#include <expected>

#include "LocalServer/Rules/RuleCall.h"
#include "LocalServer/Wire/RpcStatus.h"
#include "RPCContract/ServiceMessageDeclarations.h"

namespace quorla::local_server {

// One result per mutation, in order, all in one transaction that keeps every answer, as the task
// push does; the same limits refuse the whole push. The caller must be a member of the workspace
// (WORKSPACE_ACCESS_REVOKED). A new list (its id unused, LIST_ALREADY_EXISTS) needs room
// (100 lists, LIST_LIMIT_EXCEEDED) and goes between its named neighbours, as a move does, a
// neighbour that is no live list of the workspace counting as absent; names are normalised and
// checked as the client does. A move answers its list_placement (the revision raised by one);
// a deletion that moves the tasks places them after the destination's last task as the client
// does and answers tasks_moved; one with its tasks answers tasks_deleted with every task. The last
// list cannot be deleted (LAST_LIST_DELETE_FORBIDDEN); at most 400 tasks are moved or deleted
// (LIST_TASK_MOVE_LIMIT_EXCEEDED, LIST_TASK_DELETE_LIMIT_EXCEEDED). Deleted lists and tasks leave
// tombstones.
[[nodiscard]] std::expected<taskapp::v1::PushListMutationsResponse, RpcStatus> pushListMutations(
    const RuleCall& call, const taskapp::v1::PushListMutationsRequest& request);

}  // namespace quorla::local_server
