/*
 * Converts the comments of one task to and from a JSON object that also names the task and its
 * workspace. The two writers share one template, and each element of the list is coded by the
 * conversions of Comment.
 */
#include "Domain/Task/TaskComments.h"

#include <utility>

#include "Domain/Core/Json.h"

namespace quorla::domain {
namespace {

template <class Json>
Json encodeTaskComments(const TaskComments& taskComments) {
    // An empty list is written as an empty array, so the "comments" key that decoding requires is
    // present.
    return Json{{"comments", taskComments.comments},
                {"taskId", taskComments.taskId},
                {"workspaceId", taskComments.workspaceId}};
}

}  // namespace

void to_json(nlohmann::json& json, const TaskComments& taskComments) {
    json = encodeTaskComments<nlohmann::json>(taskComments);
}

void to_json(nlohmann::ordered_json& json, const TaskComments& taskComments) {
    json = encodeTaskComments<nlohmann::ordered_json>(taskComments);
}

// Decodes into a fresh value so that a missing or mistyped member leaves `taskComments` untouched.
void from_json(const nlohmann::json& json, TaskComments& taskComments) {
    TaskComments decoded;
    json.at("comments").get_to(decoded.comments);
    json.at("taskId").get_to(decoded.taskId);
    json.at("workspaceId").get_to(decoded.workspaceId);
    taskComments = std::move(decoded);
}

}  // namespace quorla::domain
