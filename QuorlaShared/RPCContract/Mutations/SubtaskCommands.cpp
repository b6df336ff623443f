/*
 * Writes one subtask command into an envelope, chosen by which builder is called. Getting a member
 * through its mutable_ accessor also selects it in the command oneof, which drops a different
 * command set earlier. Builders with several fields start from an emptied member, and the delete
 * builder overwrites its single field instead.
 */
#include "RPCContract/Mutations/SubtaskCommands.h"

#include "RPCContract/Mutations/MessageBuilding.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::rpc_contract {

void fillAddSubtask(taskapp::v1::TaskMutation& mutation, const domain::SubtaskId& subtaskId,
                    const domain::SubtaskText& text, bool completed,
                    taskapp::v1::ReadingLanguageHint hint,
                    const std::optional<domain::SubtaskId>& previousSubtaskId,
                    const std::optional<domain::SubtaskId>& nextSubtaskId) {
    auto& command = emptied(mutation.mutable_add_subtask());
    command.set_text(text.value);
    command.set_completed(completed);
    command.set_reading_language_hint(hint);
    command.mutable_subtask_id()->set_value(subtaskId.value);
    // An absent neighbour leaves the id wrapper unset, which differs on the wire from a wrapper
    // holding an empty id.
    if (previousSubtaskId) {
        command.mutable_previous_subtask_id()->set_value(previousSubtaskId->value);
    }
    if (nextSubtaskId) {
        command.mutable_next_subtask_id()->set_value(nextSubtaskId->value);
    }
}

void fillUpdateSubtask(taskapp::v1::TaskMutation& mutation, const domain::SubtaskId& subtaskId,
                       const domain::SubtaskText& text, bool completed,
                       taskapp::v1::ReadingLanguageHint hint) {
    auto& command = emptied(mutation.mutable_update_subtask());
    command.set_text(text.value);
    command.set_completed(completed);
    command.set_reading_language_hint(hint);
    command.mutable_subtask_id()->set_value(subtaskId.value);
}

void fillMoveSubtask(taskapp::v1::TaskMutation& mutation, const domain::SubtaskId& subtaskId,
                     const std::optional<domain::SubtaskId>& previousSubtaskId,
                     const std::optional<domain::SubtaskId>& nextSubtaskId) {
    auto& command = emptied(mutation.mutable_move_subtask());
    command.mutable_subtask_id()->set_value(subtaskId.value);
    // Both neighbours are tested on their own, so a move may carry both, one or neither. Emptying
    // the member first keeps a neighbour of an earlier move from surviving here.
    if (previousSubtaskId) {
        command.mutable_previous_subtask_id()->set_value(previousSubtaskId->value);
    }
    if (nextSubtaskId) {
        command.mutable_next_subtask_id()->set_value(nextSubtaskId->value);
    }
}

void fillDeleteSubtask(taskapp::v1::TaskMutation& mutation, const domain::SubtaskId& subtaskId) {
    // The id is the only field written, so setting it replaces what an earlier delete_subtask
    // held.
    mutation.mutable_delete_subtask()->mutable_subtask_id()->set_value(subtaskId.value);
}

}  // namespace quorla::rpc_contract
