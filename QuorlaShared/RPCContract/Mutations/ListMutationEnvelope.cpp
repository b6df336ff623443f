/*
 * Builds list push requests from domain values: listMutationEnvelope makes an envelope without a
 * command, one fill function then gives it its command, and listPushRequest gathers the finished
 * envelopes. The command is a protobuf oneof, so selecting one member drops a different one set
 * earlier. The functions work on their arguments alone and keep no state between calls.
 */
#include "RPCContract/Mutations/ListMutationEnvelope.h"

#include <utility>

#include "RPCContract/Mutations/MessageBuilding.h"
#include "taskapp/v1/list_mutations.pb.h"

namespace quorla::rpc_contract {

taskapp::v1::ListMutation listMutationEnvelope(const std::string& localOperationId,
                                               const domain::WorkspaceId& workspaceId,
                                               const domain::ListId& listId) {
    taskapp::v1::ListMutation mutation;
    mutation.set_local_operation_id(localOperationId);
    mutation.mutable_workspace_id()->set_value(workspaceId.value);
    mutation.mutable_list_id()->set_value(listId.value);
    return mutation;
}

void fillCreateList(taskapp::v1::ListMutation& mutation, const domain::ListName& name,
                    const std::optional<domain::ListId>& previousListId,
                    const std::optional<domain::ListId>& nextListId) {
    // Selecting a member that is already set returns it with its old content. Without the
    // clearing, a create filled first with both neighbours and then with only a next one would
    // still carry the old previous id.
    auto& command = emptied(mutation.mutable_create_list());
    command.set_name(name.value);
    if (previousListId) {
        command.mutable_previous_list_id()->set_value(previousListId->value);
    }
    if (nextListId) {
        command.mutable_next_list_id()->set_value(nextListId->value);
    }
}

void fillRenameList(taskapp::v1::ListMutation& mutation, const domain::ListName& name) {
    mutation.mutable_rename_list()->set_name(name.value);
}

void fillMoveList(taskapp::v1::ListMutation& mutation,
                  const std::optional<domain::ListId>& previousListId,
                  const std::optional<domain::ListId>& nextListId) {
    // The mutable call alone selects move_list, so command_case() is kMoveList even when neither
    // neighbour is written below.
    auto& command = emptied(mutation.mutable_move_list());
    if (previousListId) {
        command.mutable_previous_list_id()->set_value(previousListId->value);
    }
    if (nextListId) {
        command.mutable_next_list_id()->set_value(nextListId->value);
    }
}

void fillDeleteListAndMoveTasks(taskapp::v1::ListMutation& mutation,
                                const domain::ListId& destinationListId) {
    mutation.mutable_delete_list_and_move_tasks()->mutable_destination_list_id()->set_value(
        destinationListId.value);
}

void fillDeleteListWithTasks(taskapp::v1::ListMutation& mutation, bool requireEmpty) {
    mutation.mutable_delete_list_with_tasks()->set_require_empty(requireEmpty);
}

taskapp::v1::PushListMutationsRequest listPushRequest(
    std::vector<taskapp::v1::ListMutation> mutations) {
    return pushRequestOf<taskapp::v1::PushListMutationsRequest>(std::move(mutations));
}

// Computed from the fields on each call, without encoding the request; it covers the message only,
// not any framing around it.
std::int64_t encodedByteLength(const taskapp::v1::PushListMutationsRequest& request) {
    return static_cast<std::int64_t>(request.ByteSizeLong());
}

}  // namespace quorla::rpc_contract
