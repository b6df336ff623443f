// All comments of one task: the unit in which comments are stored and synchronised.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Identifiers.h"
#include "Domain/Task/Comment.h"

namespace quorla::domain {

// The task's comments in order of arrival. Built through CommentLogic, every comment carries the
// collection's task and workspace and no two share an id; construction and decoding check nothing.
struct TaskComments {
    std::vector<Comment> comments;
    TaskId taskId;
    WorkspaceId workspaceId;

    bool operator==(const TaskComments&) const = default;
};

// Coded as {"comments": [comment...], "taskId", "workspaceId"}, in that order in ordered JSON;
// decoding needs all three and validates nothing.
void to_json(nlohmann::json& json, const TaskComments& taskComments);
void to_json(nlohmann::ordered_json& json, const TaskComments& taskComments);
void from_json(const nlohmann::json& json, TaskComments& taskComments);

}  // namespace quorla::domain
