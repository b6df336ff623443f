/*
 * Runs one set of checks on a user; the two public functions differ only in the flag that lifts
 * the size limit for stored data.
 */
#include "Domain/Workspace/UserLogic.h"

#include <algorithm>
#include <unordered_set>

#include "Domain/Workspace/WorkspaceErrorCodes.h"

namespace quorla::domain::UserLogic {
namespace {

std::expected<User, DomainError> validate(const User& user, bool stored) {
    std::unordered_set<WorkspaceId> seen;
    for (const WorkspaceId& id : user.workspaceIds) {
        // insert yields false on a repeat; when the loop ends, the set holds the whole list for
        // the personal workspace check below.
        if (!seen.insert(id).second) {
            return std::unexpected(DomainError{kDuplicateUserWorkspace});
        }
    }
    // For new data 100 ids pass and 101 are refused; stored data with 101 passes.
    if (!stored && user.workspaceIds.size() > USER_WORKSPACE_LIMIT) {
        return std::unexpected(DomainError{kUserWorkspaceLimitExceeded});
    }
    if (user.personalWorkspaceId && !seen.contains(*user.personalWorkspaceId)) {
        return std::unexpected(DomainError{kPersonalWorkspaceNotJoined});
    }
    return user;
}

}  // namespace

std::expected<User, DomainError> createUser(const User& user) {
    return validate(user, false);
}

std::expected<User, DomainError> createUserFromStored(const User& user) {
    return validate(user, true);
}

}  // namespace quorla::domain::UserLogic
