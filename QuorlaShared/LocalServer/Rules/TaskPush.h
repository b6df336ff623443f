// PushTaskMutations: the client's queued task changes applied under the client's own rules.
#pragma once

#include <expected>

#include "LocalServer/Rules/RuleCall.h"
#include "LocalServer/Wire/RpcStatus.h"
#include "RPCContract/ServiceMessageDeclarations.h"

namespace quorla::local_server {

// One result per mutation, in order, each repeating its local operation id, all in one
// transaction that also keeps every answer (a resent push gets the same answers and changes
// nothing). The caller must be a member of each mutation's workspace (WORKSPACE_ACCESS_REVOKED).
// Applied commands answer no_projection_change, a move its task_placement. A push of more than 50
// mutations or 524,288 bytes, or with a mutation without a local operation id, fails as a whole
// with 3 (INVALID_REQUEST) and changes nothing.
[[nodiscard]] std::expected<taskapp::v1::PushTaskMutationsResponse, RpcStatus> pushTaskMutations(
    const RuleCall& call, const taskapp::v1::PushTaskMutationsRequest& request);

}  // namespace quorla::local_server
