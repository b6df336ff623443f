#include "Domain/Workspace/Membership.h"

#include <nlohmann/json.hpp>

namespace quorla::domain {
namespace {

template <class T>
std::optional<T> optionalMember(const nlohmann::json& json, const char* key) {
    const auto member = json.find(key);
    if (member == json.end() || member->is_null()) {
        return std::nullopt;
    }
    return member->get<T>();
}

}  // namespace

std::string_view toRawValue(MembershipRole role) {
    switch (role) {
        case MembershipRole::owner:
            return "OWNER";
        case MembershipRole::member:
            return "MEMBER";
    }
    return {};
}

template <>
std::optional<MembershipRole> fromRawValue<MembershipRole>(std::string_view rawValue) {
    return findByRawValue<MembershipRole>(kAllMembershipRoles, rawValue);
}

void to_json(nlohmann::json& json, MembershipRole role) {
    json = toRawValue(role);
}

void from_json(const nlohmann::json& json, MembershipRole& role) {
    role = rawValueFromJson<MembershipRole>(json);
}

void to_json(nlohmann::json& json, const MembershipNotificationSettings& settings) {
    json = nlohmann::json{{"muted", settings.muted}, {"overrides", settings.overrides}};
}

void from_json(const nlohmann::json& json, MembershipNotificationSettings& settings) {
    settings = MembershipNotificationSettings{
        json.at("muted").get<bool>(), json.at("overrides").get<MembershipNotificationOverrides>()};
}

void to_json(nlohmann::json& json, const Membership& membership) {
    json = nlohmann::json{{"joinedAt", membership.joinedAt},
                          {"notificationSettings", membership.notificationSettings},
                          {"profile", membership.profile},
                          {"role", membership.role},
                          {"userId", membership.userId},
                          {"workspaceId", membership.workspaceId}};
}

void from_json(const nlohmann::json& json, Membership& membership) {
    membership = Membership{json.at("joinedAt").get<Instant>(),
                            json.at("notificationSettings").get<MembershipNotificationSettings>(),
                            json.at("profile").get<MembershipProfile>(),
                            json.at("role").get<MembershipRole>(),
                            json.at("userId").get<UserId>(),
                            json.at("workspaceId").get<WorkspaceId>()};
}

void to_json(nlohmann::json& json, const CreateMembershipInput& input) {
    json = nlohmann::json{{"joinedAt", input.joinedAt},
                          {"role", input.role},
                          {"userId", input.userId},
                          {"workspaceId", input.workspaceId}};
    if (input.notificationSettings) {
        json["notificationSettings"] = *input.notificationSettings;
    }
    if (input.profile) {
        json["profile"] = *input.profile;
    }
}

void from_json(const nlohmann::json& json, CreateMembershipInput& input) {
    input = CreateMembershipInput{
        json.at("joinedAt").get<Instant>(),
        optionalMember<MembershipNotificationSettings>(json, "notificationSettings"),
        optionalMember<MembershipProfile>(json, "profile"),
        json.at("role").get<MembershipRole>(),
        json.at("userId").get<UserId>(),
        json.at("workspaceId").get<WorkspaceId>()};
}

}  // namespace quorla::domain
