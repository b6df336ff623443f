// Rules for the seats held for people of a migrated group who have not joined yet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>

#include "Domain/Core/DomainError.h"
#include "Domain/Workspace/MigrationPendingMembership.h"

namespace quorla::domain::MigrationPendingMembershipLogic {

// Refuses a legacy user id that is empty, longer than 128 UTF-16 code units, or starts or ends with
// trimWhitespace's white space (U+0085 is not among it): "INVALID_LEGACY_USER_ID". The id is
// refused, never trimmed; role and workspace are taken as given.
[[nodiscard]] std::expected<MigrationPendingMembership, DomainError>
createMigrationPendingMembership(const CreateMigrationPendingMembershipInput& input);

// Memberships plus pending memberships, counted as listed (duplicates count twice).
[[nodiscard]] std::int64_t countWorkspaceMembershipSeats(const WorkspaceMembershipSeats& seats);

}  // namespace quorla::domain::MigrationPendingMembershipLogic
