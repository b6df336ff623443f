// The membership side of one workspace while a group from the previous service moves in: current
// members and the people still to join, each holding a seat.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Hashing.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Time/Instant.h"
#include "Domain/Workspace/Membership.h"

namespace quorla::domain {

// One person of the migrated group who has not joined yet. Built unchecked.
struct LegacyPendingMembership {
    std::optional<std::string> displayName;
    Instant joinedAt;
    std::string legacyMemberKey;
    MembershipRole originalRole = MembershipRole::member;

    bool operator==(const LegacyPendingMembership&) const = default;
};

// Built unchecked; LegacyMigrationLogic returns only states whose count matches the lists, hold at
// most 8 seats, an owner, and no user or pending key twice.
struct LegacyMigrationMembershipState {
    std::vector<Membership> memberships;
    std::int64_t occupiedMemberCount = 0;
    std::vector<LegacyPendingMembership> pendingMemberships;

    bool operator==(const LegacyMigrationMembershipState&) const = default;
};

struct CreateLegacyMigrationMembershipStateInput {
    std::vector<Membership> memberships;
    std::vector<LegacyPendingMembership> pendingMemberships;

    bool operator==(const CreateLegacyMigrationMembershipStateInput&) const = default;
};

struct MigrateLegacyPendingMembershipInput {
    std::string legacyMemberKey;
    UserId userId;

    bool operator==(const MigrateLegacyPendingMembershipInput&) const = default;
};

// Keys in field order, so the memberships inside keep theirs. "displayName" is always written
// (null when absent) and may be missing or null when read; every other key is required. No
// decoder checks the rules.
void to_json(nlohmann::ordered_json& json, const LegacyPendingMembership& pending);
void from_json(const nlohmann::ordered_json& json, LegacyPendingMembership& pending);
void to_json(nlohmann::ordered_json& json, const LegacyMigrationMembershipState& state);
void from_json(const nlohmann::ordered_json& json, LegacyMigrationMembershipState& state);
void to_json(nlohmann::ordered_json& json, const CreateLegacyMigrationMembershipStateInput& input);
void from_json(const nlohmann::ordered_json& json,
               CreateLegacyMigrationMembershipStateInput& input);
void to_json(nlohmann::ordered_json& json, const MigrateLegacyPendingMembershipInput& input);
void from_json(const nlohmann::ordered_json& json, MigrateLegacyPendingMembershipInput& input);

}  // namespace quorla::domain

template <>
struct std::hash<quorla::domain::LegacyPendingMembership> {
    std::size_t operator()(const quorla::domain::LegacyPendingMembership& pending) const noexcept {
        return quorla::domain::hashFields(pending.displayName, pending.joinedAt,
                                          pending.legacyMemberKey, pending.originalRole);
    }
};

template <>
struct std::hash<quorla::domain::LegacyMigrationMembershipState> {
    std::size_t operator()(
        const quorla::domain::LegacyMigrationMembershipState& state) const noexcept {
        return quorla::domain::hashFields(state.memberships, state.occupiedMemberCount,
                                          state.pendingMemberships);
    }
};

template <>
struct std::hash<quorla::domain::CreateLegacyMigrationMembershipStateInput> {
    std::size_t operator()(
        const quorla::domain::CreateLegacyMigrationMembershipStateInput& input) const noexcept {
        return quorla::domain::hashFields(input.memberships, input.pendingMemberships);
    }
};

template <>
struct std::hash<quorla::domain::MigrateLegacyPendingMembershipInput> {
    std::size_t operator()(
        const quorla::domain::MigrateLegacyPendingMembershipInput& input) const noexcept {
        return quorla::domain::hashFields(input.legacyMemberKey, input.userId);
    }
};
