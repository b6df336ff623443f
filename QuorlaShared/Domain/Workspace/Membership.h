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

template <>
struct RawValues<MembershipRole> {
    using enum MembershipRole;
    static constexpr auto cases = std::to_array<RawValueCase<MembershipRole>>({
        {owner, "OWNER"},
        {member, "MEMBER"},
    });
    static constexpr bool codedInJson = true;
};

inline constexpr auto kAllMembershipRoles = allCases<MembershipRole>();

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
