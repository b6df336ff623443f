// Thrown by the sharing rules when a value they built after all refusal checks breaks the
// workspace or user invariants.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "Domain/Core/InvariantError.h"
#include "Domain/Core/RawValue.h"

namespace quorla::domain {

// `what()` is the case's raw value, a fixed English sentence.
class WorkspaceSharingInvariantError : public InvariantError {
public:
    // One case for each way WorkspaceSharingLogic can throw: six for a rebuilt workspace or user
    // that fails its check, and one for an expiry that createInstant refuses. Expected refusals
    // travel as DomainError instead.
    enum class Case {
        invalidNewSharedWorkspace,
        invitationExpirationOverflow,
        invalidPersonalWorkspaceConversion,
        invalidPersonalWorkspaceReferenceClear,
        invalidMembershipAddition,
        invalidProfileUpdate,
        invalidMemberRemoval,
    };

    // The message is looked up through RawValues, so a new case needs its sentence there as well.
    explicit WorkspaceSharingInvariantError(Case errorCase);

    [[nodiscard]] Case errorCase() const { return errorCase_; }

    // The message follows from the case, so equal cases also mean equal messages.
    bool operator==(const WorkspaceSharingInvariantError& other) const {
        return errorCase_ == other.errorCase_;
    }

private:
    // Kept beside the text so that a handler can branch on the case without comparing what().
    Case errorCase_;
};

// Stands after the class because it names the nested enum. std::to_array deduces the length, so
// another pair needs no count.
template <>
struct RawValues<WorkspaceSharingInvariantError::Case> {
    using enum WorkspaceSharingInvariantError::Case;
    static constexpr auto cases =
        std::to_array<RawValueCase<WorkspaceSharingInvariantError::Case>>({
            {invalidNewSharedWorkspace,
             "A newly created Shared Workspace must satisfy Workspace invariants."},
            {invitationExpirationOverflow,
             "Invitation expiration must fit in the Instant contract."},
            {invalidPersonalWorkspaceConversion,
             "A Personal Workspace must convert to a valid Shared Workspace."},
            {invalidPersonalWorkspaceReferenceClear,
             "Clearing a Personal Workspace reference must preserve User invariants."},
            {invalidMembershipAddition,
             "Adding a Membership must preserve Shared Workspace invariants."},
            {invalidProfileUpdate,
             "Updating a Membership Profile must preserve Workspace invariants."},
            {invalidMemberRemoval, "Removing a non-owner must preserve Workspace invariants."},
        });
};

// Evaluated at compile time from the pairs above, hence its place below the specialization.
inline constexpr auto kAllWorkspaceSharingInvariantErrorCases =
    allCases<WorkspaceSharingInvariantError::Case>();

}  // namespace quorla::domain

// Two errors thrown in different places with the same case count as one key in an unordered
// container.
template <>
struct std::hash<quorla::domain::WorkspaceSharingInvariantError> {
    // By case, as equality is.
    std::size_t operator()(
        const quorla::domain::WorkspaceSharingInvariantError& error) const noexcept {
        return std::hash<quorla::domain::WorkspaceSharingInvariantError::Case>{}(error.errorCase());
    }
};
