/*
 * Writes a user as an ordered JSON object and reads it back.
 */
#include "Domain/Workspace/User.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {

void to_json(nlohmann::ordered_json& json, const User& user) {
    // Both branches are wrapped in JSON so that the conditional has one type.
    json = nlohmann::ordered_json{
        {"id", user.id},
        {"personalWorkspaceId", user.personalWorkspaceId
                                    ? nlohmann::ordered_json(*user.personalWorkspaceId)
                                    : nlohmann::ordered_json(nullptr)},
        {"workspaceIds", user.workspaceIds}};
}

void from_json(const nlohmann::ordered_json& json, User& user) {
    // The new User is built in full first, so a missing required key throws and leaves `user` as
    // it was.
    user = User{.id = json.at("id").get<UserId>(),
                .personalWorkspaceId = optionalMember<WorkspaceId>(json, "personalWorkspaceId"),
                .workspaceIds = json.at("workspaceIds").get<std::vector<WorkspaceId>>()};
}

}  // namespace quorla::domain
