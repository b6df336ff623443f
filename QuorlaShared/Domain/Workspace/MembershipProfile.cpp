/*
 * Converts profiles and profile inputs to and from an object with an avatar and a display name,
 * leaving the avatar to its own coders.
 */
#include "Domain/Workspace/MembershipProfile.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {
namespace {

// Writes an absent name as an explicit null. Both arms are spelled as json because the conditional
// needs one common type.
nlohmann::json displayNameJson(const std::optional<std::string>& displayName) {
    return displayName ? nlohmann::json(*displayName) : nlohmann::json(nullptr);
}

}  // namespace

void to_json(nlohmann::json& json, const MembershipProfile& profile) {
    json = nlohmann::json{{"avatar", profile.avatar},
                          {"displayName", displayNameJson(profile.displayName)}};
}

void from_json(const nlohmann::json& json, MembershipProfile& profile) {
    // The name's length is not checked here, so an empty string decodes, while the avatar decoder
    // does apply the stored-image rules.
    profile = MembershipProfile{json.at("avatar").get<MembershipAvatar>(),
                                optionalMember<std::string>(json, "displayName")};
}

void to_json(nlohmann::json& json, const MembershipProfileInput& input) {
    json = nlohmann::json{{"avatar", input.avatar},
                          {"displayName", displayNameJson(input.displayName)}};
}

void from_json(const nlohmann::json& json, MembershipProfileInput& input) {
    // Neither part is checked against the profile rules yet; that is left to
    // MembershipProfileLogic::createMembershipProfile.
    input = MembershipProfileInput{json.at("avatar").get<MembershipAvatarInput>(),
                                   optionalMember<std::string>(json, "displayName")};
}

}  // namespace quorla::domain
