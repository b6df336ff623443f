// Thrown by the sharing rules when a value they built after all refusal checks breaks the
// workspace or user invariants. Never turned into a DomainError.
#pragma once

#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <string_view>

#include "Domain/Core/RawValue.h"

namespace quorla::domain {

class WorkspaceSharingInvariantError : public std::exception {
public:
    enum class Case {
        invalidNewSharedWorkspace,
        invitationExpirationOverflow,
        invalidPersonalWorkspaceConversion,
        invalidPersonalWorkspaceReferenceClear,
        invalidMembershipAddition,
        invalidProfileUpdate,
        invalidMemberRemoval,
    };

    explicit WorkspaceSharingInvariantError(Case errorCase) : errorCase_(errorCase) {}

    [[nodiscard]] Case errorCase() const { return errorCase_; }
    // The case's fixed English sentence.
    [[nodiscard]] const char* what() const noexcept override;

    bool operator==(const WorkspaceSharingInvariantError& other) const {
        return errorCase_ == other.errorCase_;
    }

private:
    Case errorCase_;
};

inline constexpr std::array kAllWorkspaceSharingInvariantErrorCases{
    WorkspaceSharingInvariantError::Case::invalidNewSharedWorkspace,
    WorkspaceSharingInvariantError::Case::invitationExpirationOverflow,
    WorkspaceSharingInvariantError::Case::invalidPersonalWorkspaceConversion,
    WorkspaceSharingInvariantError::Case::invalidPersonalWorkspaceReferenceClear,
    WorkspaceSharingInvariantError::Case::invalidMembershipAddition,
    WorkspaceSharingInvariantError::Case::invalidProfileUpdate,
    WorkspaceSharingInvariantError::Case::invalidMemberRemoval};

// The fixed sentence of each case, e.g. "Invitation expiration must fit in the Instant contract."
std::string_view toRawValue(WorkspaceSharingInvariantError::Case errorCase);

template <>
std::optional<WorkspaceSharingInvariantError::Case>
fromRawValue<WorkspaceSharingInvariantError::Case>(std::string_view rawValue);

}  // namespace quorla::domain

template <>
struct std::hash<quorla::domain::WorkspaceSharingInvariantError> {
    // By case, as equality is.
    std::size_t operator()(
        const quorla::domain::WorkspaceSharingInvariantError& error) const noexcept {
        return std::hash<quorla::domain::WorkspaceSharingInvariantError::Case>{}(error.errorCase());
    }
};
