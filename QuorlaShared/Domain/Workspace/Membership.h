// A user's membership of one workspace: role, profile and notification choices.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Identifiers.h"
#include "Domain/Time/Instant.h"
#include "Domain/Workspace/MembershipNotificationOverrides.h"
#include "Domain/Workspace/MembershipProfile.h"
#include "Domain/Core/RawValue.h"

namespace quorla::domain {

enum class MembershipRole { owner, member };

inline constexpr std::array kAllMembershipRoles{MembershipRole::owner, MembershipRole::member};

// "OWNER", "MEMBER".
std::string_view toRawValue(MembershipRole role);

// Case-sensitive; none for any other text.
template <>
std::optional<MembershipRole> fromRawValue<MembershipRole>(std::string_view rawValue);

struct MembershipNotificationSettings {
    bool muted = false;
    MembershipNotificationOverrides overrides;

    bool operator==(const MembershipNotificationSettings&) const = default;
};

// Built unchecked; MembershipLogic completes a CreateMembershipInput into one.
struct Membership {
    Instant joinedAt;
    MembershipNotificationSettings notificationSettings;
    MembershipProfile profile;
    MembershipRole role = MembershipRole::member;
    UserId userId;
    WorkspaceId workspaceId;

    bool operator==(const Membership&) const = default;
};

// A membership whose settings and profile may still be missing.
struct CreateMembershipInput {
    Instant joinedAt;
    std::optional<MembershipNotificationSettings> notificationSettings;
    std::optional<MembershipProfile> profile;
    MembershipRole role = MembershipRole::member;
    UserId userId;
    WorkspaceId workspaceId;

    bool operator==(const CreateMembershipInput&) const = default;
};

// The raw value; any other string fails to decode.
void to_json(nlohmann::json& json, MembershipRole role);
void from_json(const nlohmann::json& json, MembershipRole& role);

// The forms below write their keys in field order.

// {"muted", "overrides"}, both required.
void to_json(nlohmann::ordered_json& json, const MembershipNotificationSettings& settings);
void from_json(const nlohmann::ordered_json& json, MembershipNotificationSettings& settings);

// Six keys, all required; decoding checks only the types.
void to_json(nlohmann::ordered_json& json, const Membership& membership);
void from_json(const nlohmann::ordered_json& json, Membership& membership);

// As Membership, with "notificationSettings" and "profile" left out when absent and read as
// absent when missing or null.
void to_json(nlohmann::ordered_json& json, const CreateMembershipInput& input);
void from_json(const nlohmann::ordered_json& json, CreateMembershipInput& input);

}  // namespace quorla::domain
