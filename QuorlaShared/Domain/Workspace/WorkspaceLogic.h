// Validation of workspaces and workspace names, for new data and for data read back from storage.
#pragma once

#include <array>
#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "Domain/Core/DomainError.h"
#include "Domain/Workspace/Workspace.h"

namespace quorla::domain::WorkspaceLogic {

inline constexpr std::size_t WORKSPACE_NAME_MAX_LENGTH = 50;
inline constexpr std::size_t WORKSPACE_MEMBERSHIP_LIMIT = 8;
inline constexpr std::array<std::string_view, 2> workspaceKinds{toRawValue(WorkspaceKind::personal),
                                                                toRawValue(WorkspaceKind::shared)};

// The one-line form of a name: each run of line breaks becomes one space. No check.
[[nodiscard]] std::string normalizeWorkspaceName(std::string_view name);

// The one-line form, refused when it trims to nothing ("WORKSPACE_NAME_REQUIRED") or holds more
// than 50 scalars counted untrimmed ("WORKSPACE_NAME_TOO_LONG"). Surrounding spaces are kept.
[[nodiscard]] std::expected<std::string, DomainError> createWorkspaceName(std::string_view name);

// Refuses, in this order: the unknown kind, a bad name, a membership of another workspace, a user
// twice, more than 8 memberships, and a broken owner rule (personal: exactly one membership, an
// owner; otherwise at least one owner). Returns the workspace with the one-line name and the raw
// kind recomputed.
[[nodiscard]] std::expected<Workspace, DomainError> createWorkspace(const Workspace& workspace);

// As createWorkspace without the rules that bind only new data: the unknown kind, the name rules
// (the name is kept as stored) and the membership limit.
[[nodiscard]] std::expected<Workspace, DomainError> createWorkspaceFromStored(
    const Workspace& workspace);

}  // namespace quorla::domain::WorkspaceLogic
