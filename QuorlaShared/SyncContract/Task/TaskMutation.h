// One local change to one task that must reach the server, as the task outbox stores it.
#pragma once

#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Identifiers.h"
#include "SyncContract/SyncIdentifiers.h"
#include "SyncContract/Task/TaskMutationCommands.h"

namespace quorla::sync {

// What to change: one of sixteen commands, in their documented order.
struct TaskMutationCommand {
    std::variant<CreateTaskCommand, UpdateTaskContentCommand, MoveTaskCommand, SetTaskStatusCommand,
                 SetTaskPinnedCommand, SetTaskAssigneesCommand, UpdateTaskScheduleCommand,
                 AddSubtaskCommand, UpdateSubtaskCommand, MoveSubtaskCommand, DeleteSubtaskCommand,
                 AddCommentCommand, UpdateCommentCommand, DeleteCommentCommand,
                 RemoveAttachmentCommand, DeleteTaskCommand>
        value;

    // The command's name ("CREATE_TASK" ...), which depends on the case only.
    [[nodiscard]] std::string_view kind() const;

    bool operator==(const TaskMutationCommand&) const = default;
};

// A command for the task `taskId` (for "CREATE_TASK" the identifier the new task gets) of
// `workspaceId`. Nothing checks that the parts belong together.
struct TaskMutation {
    TaskMutationCommand command;
    LocalOperationId localOperationId;
    domain::TaskId taskId;
    domain::WorkspaceId workspaceId;

    bool operator==(const TaskMutation&) const = default;
};

// A command is one flat object: "kind" first, then its payload's keys. Reading requires "kind",
// fails on any other text with a data-corrupted error at "kind" ending in "Unknown Task command"
// (exact match, letter case counts), then reads that kind's payload and ignores other keys.
void to_json(nlohmann::ordered_json& json, const TaskMutationCommand& command);
void from_json(const nlohmann::ordered_json& json, TaskMutationCommand& command);

// {"command", "localOperationId", "taskId", "workspaceId"}, all required; identifiers unchecked.
void to_json(nlohmann::ordered_json& json, const TaskMutation& mutation);
void from_json(const nlohmann::ordered_json& json, TaskMutation& mutation);

}  // namespace quorla::sync
