// Rules for moving the members of a previous-service group into one workspace, one person at a
// time, within eight seats.
#pragma once

#include <cstdint>
#include <expected>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/RandomSource.h"
#include "Domain/Workspace/LegacyMigrationInvariantError.h"
#include "Domain/Workspace/LegacyMigrationMembership.h"

namespace quorla::domain::LegacyMigrationLogic {

inline constexpr std::int64_t LEGACY_MIGRATION_MEMBERSHIP_LIMIT = 8;

// Refuses, in this order: more than 8 memberships and pending entries together
// ("LEGACY_MIGRATION_MEMBERSHIP_LIMIT_EXCEEDED"), no owner ("LEGACY_MIGRATION_REQUIRES_OWNER"), a
// user twice ("LEGACY_MIGRATION_USER_DUPLICATED"), a pending key twice
// ("LEGACY_PENDING_MEMBER_KEY_DUPLICATED"). Keys and ids compare exactly. Returns the lists as
// given with the seat count.
[[nodiscard]] std::expected<LegacyMigrationMembershipState, DomainError>
createLegacyMigrationMembershipState(const CreateLegacyMigrationMembershipStateInput& input);

// Moves the pending entry with the input's key to the end of the memberships as the input's user,
// with the entry's role, join instant and name and a random emoji (one call of `random`, made only
// after the duplicate-user and not-found refusals). The result is validated afresh by
// createLegacyMigrationMembershipState. Throws invalidPendingProfile when the entry's name is
// refused, missingCurrentMembership when the state has no membership to take the workspace from.
[[nodiscard]] std::expected<LegacyMigrationMembershipState, DomainError>
migrateLegacyPendingMembership(const LegacyMigrationMembershipState& state,
                               const MigrateLegacyPendingMembershipInput& input,
                               const RandomSource& random = uniformUnitRandom);

}  // namespace quorla::domain::LegacyMigrationLogic
