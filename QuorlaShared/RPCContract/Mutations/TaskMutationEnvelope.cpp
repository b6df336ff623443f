/*
 * Builds the outer layers of a task push: an envelope per mutation, the request that carries them,
 * and the request's encoded size.
 */
#include "RPCContract/Mutations/TaskMutationEnvelope.h"

#include <utility>

#include "RPCContract/Mutations/MessageBuilding.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::rpc_contract {

taskapp::v1::TaskMutation taskMutationEnvelope(const std::string& localOperationId,
                                               const domain::WorkspaceId& workspaceId,
                                               const domain::TaskId& taskId) {
    taskapp::v1::TaskMutation mutation;
    mutation.set_local_operation_id(localOperationId);
    // The mutable_ calls create both wrappers, so they are present even when the id inside is
    // empty.
    mutation.mutable_workspace_id()->set_value(workspaceId.value);
    mutation.mutable_task_id()->set_value(taskId.value);
    return mutation;
}

taskapp::v1::PushTaskMutationsRequest taskPushRequest(
    std::vector<taskapp::v1::TaskMutation> mutations) {
    return pushRequestOf<taskapp::v1::PushTaskMutationsRequest>(std::move(mutations));
}

std::int64_t encodedByteLength(const taskapp::v1::PushTaskMutationsRequest& request) {
    // ByteSizeLong computes the size without producing the bytes; the cast turns its unsigned
    // result into a signed count.
    return static_cast<std::int64_t>(request.ByteSizeLong());
}

}  // namespace quorla::rpc_contract
