// A user's membership of one workspace: role, profile and notification choices.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Hashing.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Time/Instant.h"
#include "Domain/Workspace/MembershipNotificationOverrides.h"
#include "Domain/Workspace/MembershipProfile.h"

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

template <>
struct std::hash<quorla::domain::MembershipNotificationSettings> {
    std::size_t operator()(
        const quorla::domain::MembershipNotificationSettings& settings) const noexcept {
        return quorla::domain::hashFields(settings.muted, settings.overrides);
    }
};

template <>
struct std::hash<quorla::domain::Membership> {
    std::size_t operator()(const quorla::domain::Membership& membership) const noexcept {
        return quorla::domain::hashFields(membership.joinedAt, membership.notificationSettings,
                                          membership.profile, membership.role, membership.userId,
                                          membership.workspaceId);
    }
};

template <>
struct std::hash<quorla::domain::CreateMembershipInput> {
    std::size_t operator()(const quorla::domain::CreateMembershipInput& input) const noexcept {
        return quorla::domain::hashFields(input.joinedAt, input.notificationSettings, input.profile,
                                          input.role, input.userId, input.workspaceId);
    }
};
