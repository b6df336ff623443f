#include "Domain/Workspace/WorkspaceSharingValues.h"

#include <nlohmann/json.hpp>

namespace quorla::domain {
namespace {

std::optional<MembershipProfile> optionalProfile(const nlohmann::json& json, const char* key) {
    const auto member = json.find(key);
    if (member == json.end() || member->is_null()) {
        return std::nullopt;
    }
    return member->get<MembershipProfile>();
}

void putProfile(nlohmann::json& json, const char* key,
                const std::optional<MembershipProfile>& profile) {
    if (profile) {
        json[key] = *profile;
    }
}

}  // namespace

void to_json(nlohmann::json& json, const CreateSharedWorkspaceInput& value) {
    json = nlohmann::json{{"createdAt", value.createdAt},
                          {"name", value.name},
                          {"user", value.user},
                          {"workspaceId", value.workspaceId}};
    putProfile(json, "ownerProfile", value.ownerProfile);
}

void from_json(const nlohmann::json& json, CreateSharedWorkspaceInput& value) {
    value = CreateSharedWorkspaceInput{
        json.at("createdAt").get<Instant>(), json.at("name").get<std::string>(),
        optionalProfile(json, "ownerProfile"), json.at("user").get<User>(),
        json.at("workspaceId").get<WorkspaceId>()};
}

void to_json(nlohmann::json& json, const CreatedSharedWorkspace& value) {
    json = nlohmann::json{{"user", value.user}, {"workspace", value.workspace}};
}

void from_json(const nlohmann::json& json, CreatedSharedWorkspace& value) {
    value =
        CreatedSharedWorkspace{json.at("user").get<User>(), json.at("workspace").get<Workspace>()};
}

void to_json(nlohmann::json& json, const CreateWorkspaceInvitationInput& value) {
    json = nlohmann::json{{"createdAt", value.createdAt},
                          {"issuer", value.issuer},
                          {"tokenDigest", value.tokenDigest},
                          {"workspace", value.workspace}};
}

void from_json(const nlohmann::json& json, CreateWorkspaceInvitationInput& value) {
    value = CreateWorkspaceInvitationInput{
        json.at("createdAt").get<Instant>(), json.at("issuer").get<User>(),
        json.at("tokenDigest").get<InvitationTokenDigest>(), json.at("workspace").get<Workspace>()};
}

void to_json(nlohmann::json& json, const CreatedWorkspaceInvitation& value) {
    json = nlohmann::json{
        {"invitation", value.invitation}, {"user", value.user}, {"workspace", value.workspace}};
}

void from_json(const nlohmann::json& json, CreatedWorkspaceInvitation& value) {
    value = CreatedWorkspaceInvitation{json.at("invitation").get<PendingInvitation>(),
                                       json.at("user").get<User>(),
                                       json.at("workspace").get<Workspace>()};
}

void to_json(nlohmann::json& json, const AcceptWorkspaceInvitationInput& value) {
    json = nlohmann::json{{"acceptedAt", value.acceptedAt},
                          {"invitation", value.invitation},
                          {"member", value.member},
                          {"workspace", value.workspace}};
    putProfile(json, "memberProfile", value.memberProfile);
}

void from_json(const nlohmann::json& json, AcceptWorkspaceInvitationInput& value) {
    value = AcceptWorkspaceInvitationInput{
        json.at("acceptedAt").get<Instant>(), json.at("invitation").get<Invitation>(),
        json.at("member").get<User>(), optionalProfile(json, "memberProfile"),
        json.at("workspace").get<Workspace>()};
}

void to_json(nlohmann::json& json, const AcceptedWorkspaceInvitation& value) {
    json = nlohmann::json{
        {"invitation", value.invitation}, {"user", value.user}, {"workspace", value.workspace}};
}

void from_json(const nlohmann::json& json, AcceptedWorkspaceInvitation& value) {
    value = AcceptedWorkspaceInvitation{json.at("invitation").get<AcceptedInvitation>(),
                                        json.at("user").get<User>(),
                                        json.at("workspace").get<Workspace>()};
}

void to_json(nlohmann::json& json, const UpdateWorkspaceMembershipProfileInput& value) {
    json = nlohmann::json{
        {"profile", value.profile}, {"userId", value.userId}, {"workspace", value.workspace}};
}

void from_json(const nlohmann::json& json, UpdateWorkspaceMembershipProfileInput& value) {
    value = UpdateWorkspaceMembershipProfileInput{json.at("profile").get<MembershipProfile>(),
                                                  json.at("userId").get<UserId>(),
                                                  json.at("workspace").get<Workspace>()};
}

void to_json(nlohmann::json& json, const RemoveWorkspaceMemberInput& value) {
    json = nlohmann::json{{"actorUserId", value.actorUserId},
                          {"memberUserId", value.memberUserId},
                          {"workspace", value.workspace}};
}

void from_json(const nlohmann::json& json, RemoveWorkspaceMemberInput& value) {
    value = RemoveWorkspaceMemberInput{json.at("actorUserId").get<UserId>(),
                                       json.at("memberUserId").get<UserId>(),
                                       json.at("workspace").get<Workspace>()};
}

}  // namespace quorla::domain
