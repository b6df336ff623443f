// The task push request: one envelope per queued task mutation, and its encoded size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Domain/Core/Identifiers.h"

namespace taskapp::v1 {
class PushTaskMutationsRequest;
class TaskMutation;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

// An envelope with its local operation id and both id wrappers set, even when a value is empty,
// and no command yet: one of the fill... builders puts the command in.
[[nodiscard]] taskapp::v1::TaskMutation taskMutationEnvelope(const std::string& localOperationId,
                                                             const domain::WorkspaceId& workspaceId,
                                                             const domain::TaskId& taskId);

// The push request carrying `mutations` in their order; nothing is dropped or merged.
[[nodiscard]] taskapp::v1::PushTaskMutationsRequest taskPushRequest(
    std::vector<taskapp::v1::TaskMutation> mutations);

// The byte length of the request's encoding, as the push limits count it.
[[nodiscard]] std::int64_t encodedByteLength(const taskapp::v1::PushTaskMutationsRequest& request);

}  // namespace quorla::rpc_contract
