/*
 * Codes the waiting invitation as a token and a numeric time. The token is read first, so its
 * error wins when both are bad, and the target may then be half filled.
 */
#include "AppLogic/WorkspaceSharing/PendingWorkspaceInvitation.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::app_logic {

void to_json(nlohmann::ordered_json& json, const PendingWorkspaceInvitation& pending) {
    json = nlohmann::ordered_json::object();
    json["token"] = pending.token;
    json["receivedAt"] = pending.receivedAt;
}

void from_json(const nlohmann::ordered_json& json, PendingWorkspaceInvitation& pending) {
    pending.token = json.at("token").get<std::string>();
    pending.receivedAt = domain::requireNumber(json, "receivedAt");
}

}  // namespace quorla::app_logic
