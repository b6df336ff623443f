#include "Domain/Workspace/User.h"

#include <nlohmann/json.hpp>

namespace quorla::domain {

void to_json(nlohmann::ordered_json& json, const User& user) {
    json = nlohmann::ordered_json{
        {"id", user.id},
        {"personalWorkspaceId", user.personalWorkspaceId
                                    ? nlohmann::ordered_json(*user.personalWorkspaceId)
                                    : nlohmann::ordered_json(nullptr)},
        {"workspaceIds", user.workspaceIds}};
}

void from_json(const nlohmann::ordered_json& json, User& user) {
    std::optional<WorkspaceId> personalWorkspaceId;
    if (const auto member = json.find("personalWorkspaceId");
        member != json.end() && !member->is_null()) {
        personalWorkspaceId = member->get<WorkspaceId>();
    }
    user = User{.id = json.at("id").get<UserId>(),
                .personalWorkspaceId = std::move(personalWorkspaceId),
                .workspaceIds = json.at("workspaceIds").get<std::vector<WorkspaceId>>()};
}

}  // namespace quorla::domain
