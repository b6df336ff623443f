#include "Domain/Workspace/User.h"

#include <nlohmann/json.hpp>

namespace quorla::domain {

void to_json(nlohmann::json& json, const User& user) {
    json = nlohmann::json{
        {"id", user.id},
        {"personalWorkspaceId", user.personalWorkspaceId ? nlohmann::json(*user.personalWorkspaceId)
                                                         : nlohmann::json(nullptr)},
        {"workspaceIds", user.workspaceIds}};
}

void from_json(const nlohmann::json& json, User& user) {
    std::optional<WorkspaceId> personalWorkspaceId;
    if (const auto member = json.find("personalWorkspaceId");
        member != json.end() && !member->is_null()) {
        personalWorkspaceId = member->get<WorkspaceId>();
    }
    user = User{json.at("id").get<UserId>(), std::move(personalWorkspaceId),
                json.at("workspaceIds").get<std::vector<WorkspaceId>>()};
}

}  // namespace quorla::domain
