#include "Domain/Workspace/MembershipProfile.h"

#include <nlohmann/json.hpp>

namespace quorla::domain {
namespace {

std::optional<std::string> readDisplayName(const nlohmann::json& json) {
    const auto member = json.find("displayName");
    if (member == json.end() || member->is_null()) {
        return std::nullopt;
    }
    return member->get<std::string>();
}

nlohmann::json displayNameJson(const std::optional<std::string>& displayName) {
    return displayName ? nlohmann::json(*displayName) : nlohmann::json(nullptr);
}

}  // namespace

void to_json(nlohmann::json& json, const MembershipProfile& profile) {
    json = nlohmann::json{{"avatar", profile.avatar},
                          {"displayName", displayNameJson(profile.displayName)}};
}

void from_json(const nlohmann::json& json, MembershipProfile& profile) {
    profile = MembershipProfile{json.at("avatar").get<MembershipAvatar>(), readDisplayName(json)};
}

void to_json(nlohmann::json& json, const MembershipProfileInput& input) {
    json = nlohmann::json{{"avatar", input.avatar},
                          {"displayName", displayNameJson(input.displayName)}};
}

void from_json(const nlohmann::json& json, MembershipProfileInput& input) {
    input = MembershipProfileInput{json.at("avatar").get<MembershipAvatarInput>(),
                                   readDisplayName(json)};
}

}  // namespace quorla::domain
