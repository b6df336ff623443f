#include "Domain/Workspace/WorkspaceLogic.h"

#include <algorithm>
#include <unordered_set>

#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain::WorkspaceLogic {
namespace {

bool isOwner(const Membership& membership) {
    return membership.role == MembershipRole::owner;
}

std::expected<Workspace, DomainError> validate(const Workspace& workspace, bool stored) {
    std::string name = workspace.name;
    if (!stored) {
        if (workspace.kind == WorkspaceKind::unknown) {
            return std::unexpected(DomainError{"UNKNOWN_WORKSPACE_KIND"});
        }
        auto normalized = createWorkspaceName(workspace.name);
        if (!normalized) {
            return std::unexpected(normalized.error());
        }
        name = std::move(*normalized);
    }
    std::unordered_set<UserId> members;
    for (const Membership& membership : workspace.memberships) {
        if (membership.workspaceId != workspace.id) {
            return std::unexpected(DomainError{"MEMBERSHIP_WORKSPACE_MISMATCH"});
        }
        if (!members.insert(membership.userId).second) {
            return std::unexpected(DomainError{"DUPLICATE_WORKSPACE_MEMBERSHIP"});
        }
    }
    if (!stored && workspace.memberships.size() > WORKSPACE_MEMBERSHIP_LIMIT) {
        return std::unexpected(DomainError{"WORKSPACE_MEMBERSHIP_LIMIT_EXCEEDED"});
    }
    if (workspace.kind == WorkspaceKind::personal) {
        if (workspace.memberships.size() != 1 || !isOwner(workspace.memberships.front())) {
            return std::unexpected(DomainError{"PERSONAL_WORKSPACE_REQUIRES_SINGLE_OWNER"});
        }
    } else if (std::ranges::none_of(workspace.memberships, isOwner)) {
        return std::unexpected(DomainError{"WORKSPACE_REQUIRES_OWNER"});
    }
    return makeWorkspace(workspace.id, workspace.kind, workspace.memberships, std::move(name),
                         workspace.compressAttachmentImages, workspace.rawKind);
}

}  // namespace

std::string normalizeWorkspaceName(std::string_view name) {
    return NameText::normalizeSingleLineName(name);
}

std::expected<std::string, DomainError> createWorkspaceName(std::string_view name) {
    std::string oneLine = normalizeWorkspaceName(name);
    if (trimWhitespace(oneLine).empty()) {
        return std::unexpected(DomainError{"WORKSPACE_NAME_REQUIRED"});
    }
    if (scalarCount(oneLine) > WORKSPACE_NAME_MAX_LENGTH) {
        return std::unexpected(DomainError{"WORKSPACE_NAME_TOO_LONG"});
    }
    return oneLine;
}

std::expected<Workspace, DomainError> createWorkspace(const Workspace& workspace) {
    return validate(workspace, false);
}

std::expected<Workspace, DomainError> createWorkspaceFromStored(const Workspace& workspace) {
    return validate(workspace, true);
}

}  // namespace quorla::domain::WorkspaceLogic
