/*
 * Translates a protobuf list mutation into the sync layer's command values. The command is picked
 * from the message's oneof and built first; the ids around it are added only if there was one. Ids
 * and names are copied without checks, so an empty id passes through as an empty id.
 */
#include "LocalServer/Wire/ListMutationReading.h"

#include <utility>

#include "taskapp/v1/list_mutations.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;

// Presence comes in separately because a protobuf getter returns a default message for an unset
// field. Without the flag, "no neighbour" would turn into a neighbour with an empty id.
std::optional<domain::ListId> neighbourOf(bool present, const v1::ListId& wire) {
    return present ? std::optional(domain::ListId{wire.value()}) : std::nullopt;
}

std::optional<sync::ListMutationCommand> commandOf(const v1::ListMutation& mutation) {
    using Wire = v1::ListMutation;
    switch (mutation.command_case()) {
        case Wire::kCreateList: {
            const auto& command = mutation.create_list();
            return sync::ListMutationCommand{sync::CreateListCommand{
                .name = domain::ListName{command.name()},
                .nextListId = neighbourOf(command.has_next_list_id(), command.next_list_id()),
                .previousListId =
                    neighbourOf(command.has_previous_list_id(), command.previous_list_id()),
                .provisionalOrderKey = {}}};
        }
        case Wire::kRenameList:
            return sync::ListMutationCommand{
                sync::RenameListCommand{domain::ListName{mutation.rename_list().name()}}};
        case Wire::kMoveList: {
            const auto& command = mutation.move_list();
            return sync::ListMutationCommand{sync::MoveListCommand{
                .nextListId = neighbourOf(command.has_next_list_id(), command.next_list_id()),
                .previousListId =
                    neighbourOf(command.has_previous_list_id(), command.previous_list_id()),
                .provisionalOrderKey = {}}};
        }
        case Wire::kDeleteListAndMoveTasks:
            return sync::ListMutationCommand{sync::DeleteListAndMoveTasksCommand{
                .destinationListId =
                    {mutation.delete_list_and_move_tasks().destination_list_id().value()},
                .provisionalTaskOrders = {}}};
        // The sender's condition is handed on as it came; whether the list is in fact empty is not
        // looked at here.
        case Wire::kDeleteListWithTasks:
            return sync::ListMutationCommand{sync::ListMutationCommand::DeleteListWithTasks{
                mutation.delete_list_with_tasks().require_empty()}};
        // An envelope whose command this schema does not know also lands here, since protobuf then
        // reports the oneof as unset. With no default label, the compiler can warn when a new
        // command lacks a case.
        case Wire::COMMAND_NOT_SET:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<sync::ListMutation> readListMutation(const v1::ListMutation& mutation) {
    auto command = commandOf(mutation);
    if (!command) {
        return std::nullopt;
    }
    return sync::ListMutation{.command = std::move(*command),
                              .listId = {mutation.list_id().value()},
                              .localOperationId = {mutation.local_operation_id()},
                              .workspaceId = {mutation.workspace_id().value()}};
}

}  // namespace quorla::local_server
