// Builders of the subtask commands: each writes the whole of its member of an envelope's command,
// replacing any command set before. Provisional order keys stay local.
#pragma once

#include <optional>

#include "Domain/Core/Identifiers.h"
#include "Domain/Task/Subtask.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"

namespace taskapp::v1 {
class TaskMutation;
}

namespace quorla::rpc_contract {

// add_subtask; each neighbour only when given.
void fillAddSubtask(taskapp::v1::TaskMutation& mutation, const domain::SubtaskId& subtaskId,
                    const domain::SubtaskText& text, bool completed,
                    taskapp::v1::ReadingLanguageHint hint,
                    const std::optional<domain::SubtaskId>& previousSubtaskId,
                    const std::optional<domain::SubtaskId>& nextSubtaskId);

// update_subtask: the whole text and the completion together.
void fillUpdateSubtask(taskapp::v1::TaskMutation& mutation, const domain::SubtaskId& subtaskId,
                       const domain::SubtaskText& text, bool completed,
                       taskapp::v1::ReadingLanguageHint hint);

// move_subtask; each neighbour only when given.
void fillMoveSubtask(taskapp::v1::TaskMutation& mutation, const domain::SubtaskId& subtaskId,
                     const std::optional<domain::SubtaskId>& previousSubtaskId,
                     const std::optional<domain::SubtaskId>& nextSubtaskId);

// delete_subtask of `subtaskId`.
void fillDeleteSubtask(taskapp::v1::TaskMutation& mutation, const domain::SubtaskId& subtaskId);

}  // namespace quorla::rpc_contract
