// The coded arguments of a list's task query and of a one-task query.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Identifiers.h"

namespace quorla::local_db {

// The tasks of one list within a workspace.
struct ObserveTasksInput {
    domain::ListId listId;
    domain::WorkspaceId workspaceId;

    bool operator==(const ObserveTasksInput&) const = default;
};

// One task within a workspace.
struct ObserveTaskInput {
    domain::TaskId taskId;
    domain::WorkspaceId workspaceId;

    bool operator==(const ObserveTaskInput&) const = default;
};

// {"listId", "workspaceId"} and {"taskId", "workspaceId"}, ids as plain strings; decoding needs
// both members.
void to_json(nlohmann::json& json, const ObserveTasksInput& input);
void from_json(const nlohmann::json& json, ObserveTasksInput& input);
void to_json(nlohmann::json& json, const ObserveTaskInput& input);
void from_json(const nlohmann::json& json, ObserveTaskInput& input);

}  // namespace quorla::local_db
