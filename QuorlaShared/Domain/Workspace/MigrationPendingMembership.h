// Seats held in a workspace for people of a migrated group who have not joined yet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Hashing.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Workspace/Membership.h"

namespace quorla::domain {

// A seat for a person known only by their user id at the previous service. Built unchecked;
// identifiers compare exactly, with no normalisation.
struct MigrationPendingMembership {
    std::string legacyUserId;
    MembershipRole role = MembershipRole::member;
    WorkspaceId workspaceId;

    // Always "MIGRATION_PENDING"; not stored.
    [[nodiscard]] static constexpr std::string_view kind() { return "MIGRATION_PENDING"; }

    bool operator==(const MigrationPendingMembership&) const = default;
};

struct CreateMigrationPendingMembershipInput {
    std::string legacyUserId;
    MembershipRole role = MembershipRole::member;
    WorkspaceId workspaceId;

    bool operator==(const CreateMigrationPendingMembershipInput&) const = default;
};

// A workspace's members together with the seats held for people still to join.
struct WorkspaceMembershipSeats {
    std::vector<Membership> memberships;
    std::vector<MigrationPendingMembership> pendingMemberships;

    bool operator==(const WorkspaceMembershipSeats&) const = default;
};

// The forms below write their keys in field order, so the memberships inside keep theirs.

// Written with "kind": "MIGRATION_PENDING" first; decoding refuses any other kind ("Expected
// MIGRATION_PENDING Membership") and checks nothing else.
void to_json(nlohmann::ordered_json& json, const MigrationPendingMembership& membership);
void from_json(const nlohmann::ordered_json& json, MigrationPendingMembership& membership);

void to_json(nlohmann::ordered_json& json, const CreateMigrationPendingMembershipInput& input);
void from_json(const nlohmann::ordered_json& json, CreateMigrationPendingMembershipInput& input);

void to_json(nlohmann::ordered_json& json, const WorkspaceMembershipSeats& seats);
void from_json(const nlohmann::ordered_json& json, WorkspaceMembershipSeats& seats);

}  // namespace quorla::domain

template <>
struct std::hash<quorla::domain::MigrationPendingMembership> {
    // Identifiers hash byte for byte, as they compare.
    std::size_t operator()(
        const quorla::domain::MigrationPendingMembership& membership) const noexcept {
        return quorla::domain::hashFields(membership.legacyUserId, membership.role,
                                          membership.workspaceId);
    }
};

template <>
struct std::hash<quorla::domain::CreateMigrationPendingMembershipInput> {
    std::size_t operator()(
        const quorla::domain::CreateMigrationPendingMembershipInput& input) const noexcept {
        return quorla::domain::hashFields(input.legacyUserId, input.role, input.workspaceId);
    }
};

template <>
struct std::hash<quorla::domain::WorkspaceMembershipSeats> {
    std::size_t operator()(const quorla::domain::WorkspaceMembershipSeats& seats) const noexcept {
        return quorla::domain::hashFields(seats.memberships, seats.pendingMemberships);
    }
};
