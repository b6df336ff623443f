/*
 * Decides whether a held seat may be created and counts a workspace's seats; both functions only
 * read their input and keep no state.
 */
#include "Domain/Workspace/MigrationPendingMembershipLogic.h"

#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/Workspace/WorkspaceErrorCodes.h"

namespace quorla::domain::MigrationPendingMembershipLogic {
namespace {

constexpr std::size_t kLegacyUserIdMaxUtf16Units = 128;

}  // namespace

std::expected<MigrationPendingMembership, DomainError> createMigrationPendingMembership(
    const CreateMigrationPendingMembershipInput& input) {
    const std::string& id = input.legacyUserId;
    // The length is in UTF-16 units, so a character outside the Basic Multilingual Plane counts as
    // two: 64 such characters fit, 65 make 130 and are refused.
    if (id.empty() || utf16Length(id) > kLegacyUserIdMaxUtf16Units || trimWhitespace(id) != id) {
        return std::unexpected(DomainError{kInvalidLegacyUserId});
    }
    return MigrationPendingMembership{id, input.role, input.workspaceId};
}

std::int64_t countWorkspaceMembershipSeats(const WorkspaceMembershipSeats& seats) {
    return static_cast<std::int64_t>(seats.memberships.size() + seats.pendingMemberships.size());
}

}  // namespace quorla::domain::MigrationPendingMembershipLogic
