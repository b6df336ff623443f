#include "Domain/Workspace/WorkspaceSharingInvariantError.h"

namespace quorla::domain {

std::string_view toRawValue(WorkspaceSharingInvariantError::Case errorCase) {
    using Case = WorkspaceSharingInvariantError::Case;
    switch (errorCase) {
        case Case::invalidNewSharedWorkspace:
            return "A newly created Shared Workspace must satisfy Workspace invariants.";
        case Case::invitationExpirationOverflow:
            return "Invitation expiration must fit in the Instant contract.";
        case Case::invalidPersonalWorkspaceConversion:
            return "A Personal Workspace must convert to a valid Shared Workspace.";
        case Case::invalidPersonalWorkspaceReferenceClear:
            return "Clearing a Personal Workspace reference must preserve User invariants.";
        case Case::invalidMembershipAddition:
            return "Adding a Membership must preserve Shared Workspace invariants.";
        case Case::invalidProfileUpdate:
            return "Updating a Membership Profile must preserve Workspace invariants.";
        case Case::invalidMemberRemoval:
            return "Removing a non-owner must preserve Workspace invariants.";
    }
    return {};
}

template <>
std::optional<WorkspaceSharingInvariantError::Case>
fromRawValue<WorkspaceSharingInvariantError::Case>(std::string_view rawValue) {
    return findByRawValue<WorkspaceSharingInvariantError::Case>(
        kAllWorkspaceSharingInvariantErrorCases, rawValue);
}

// Every raw value is a string literal, so the returned pointer is null-terminated and lives
// forever.
const char* WorkspaceSharingInvariantError::what() const noexcept {
    return toRawValue(errorCase_).data();
}

}  // namespace quorla::domain
