// A member's profile in one workspace: an optional display name and an avatar.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Hashing.h"
#include "Domain/Workspace/MembershipAvatar.h"

namespace quorla::domain {

struct MembershipProfile {
    MembershipAvatar avatar;
    std::optional<std::string> displayName;

    bool operator==(const MembershipProfile&) const = default;
};

// What a user typed or picked, before MembershipProfileLogic checks it.
struct MembershipProfileInput {
    MembershipAvatarInput avatar;
    std::optional<std::string> displayName;

    bool operator==(const MembershipProfileInput&) const = default;
};

// {"avatar": ..., "displayName": string or null}; "displayName" is always written and may be
// missing or null when read.
void to_json(nlohmann::json& json, const MembershipProfile& profile);
void from_json(const nlohmann::json& json, MembershipProfile& profile);
void to_json(nlohmann::json& json, const MembershipProfileInput& input);
void from_json(const nlohmann::json& json, MembershipProfileInput& input);

}  // namespace quorla::domain

template <>
struct std::hash<quorla::domain::MembershipProfile> {
    std::size_t operator()(const quorla::domain::MembershipProfile& profile) const noexcept {
        return quorla::domain::hashFields(profile.avatar, profile.displayName);
    }
};

template <>
struct std::hash<quorla::domain::MembershipProfileInput> {
    std::size_t operator()(const quorla::domain::MembershipProfileInput& input) const noexcept {
        return quorla::domain::hashFields(input.avatar, input.displayName);
    }
};
