/*
 * Codes the two query arguments as plain JSON objects, with the identifiers coded by their own
 * types.
 */
#include "LocalDBModel/Queries/ObserveTaskInputs.h"

#include "Domain/Core/Json.h"

namespace quorla::local_db {

void to_json(nlohmann::json& json, const ObserveTasksInput& input) {
    // Every inner pair starts with a string, so the library builds an object here, not an array of
    // arrays.
    json = {{"listId", input.listId}, {"workspaceId", input.workspaceId}};
}

void from_json(const nlohmann::json& json, ObserveTasksInput& input) {
    // at throws on a missing member, before `input` is assigned.
    input = ObserveTasksInput{.listId = json.at("listId").get<domain::ListId>(),
                              .workspaceId = json.at("workspaceId").get<domain::WorkspaceId>()};
}

void to_json(nlohmann::json& json, const ObserveTaskInput& input) {
    json = {{"taskId", input.taskId}, {"workspaceId", input.workspaceId}};
}

void from_json(const nlohmann::json& json, ObserveTaskInput& input) {
    input = ObserveTaskInput{.taskId = json.at("taskId").get<domain::TaskId>(),
                             .workspaceId = json.at("workspaceId").get<domain::WorkspaceId>()};
}

}  // namespace quorla::local_db
