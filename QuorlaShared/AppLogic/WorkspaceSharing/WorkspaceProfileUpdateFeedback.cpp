/*
 * Codes the notice as a two-key JSON object and reads it back.
 */
#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateFeedback.h"

#include "Domain/Core/Json.h"

namespace quorla::app_logic {

void to_json(nlohmann::ordered_json& json, const WorkspaceProfileUpdateFeedback& feedback) {
    json = nlohmann::ordered_json::object();
    json["key"] = feedback.key;
    json["kind"] = feedback.kind;
}

void from_json(const nlohmann::ordered_json& json, WorkspaceProfileUpdateFeedback& feedback) {
    // Both members are decoded before the assignment, so an error thrown by either leaves the
    // target unchanged.
    feedback = {.key = json.at("key").get<WorkspaceProfileUpdateFeedbackKey>(),
                .kind = json.at("kind").get<WorkspaceProfileUpdateFeedback::Kind>()};
}

}  // namespace quorla::app_logic
