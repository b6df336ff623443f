/*
 * Checks workspaces and their names, and returns either a rebuilt copy or the first error met. New
 * and stored data share one routine: a new workspace must also have a known kind, an acceptable
 * name and no more memberships than the limit, while a stored one keeps its name as it is. The
 * membership and owner rules bind both.
 */
#include "Domain/Workspace/WorkspaceLogic.h"

#include <algorithm>
#include <unordered_set>

#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/Workspace/WorkspaceErrorCodes.h"

namespace quorla::domain::WorkspaceLogic {
namespace {

bool isOwner(const Membership& membership) {
    return membership.role == MembershipRole::owner;
}

std::expected<Workspace, DomainError> validate(const Workspace& workspace, bool stored) {
    std::string name = workspace.name;
    if (!stored) {
        if (workspace.kind == WorkspaceKind::unknown) {
            return std::unexpected(DomainError{kUnknownWorkspaceKind});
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
            return std::unexpected(DomainError{kMembershipWorkspaceMismatch});
        }
        if (!members.insert(membership.userId).second) {
            return std::unexpected(DomainError{kDuplicateWorkspaceMembership});
        }
    }
    // Tested after the loop, so an oversized list that also has a repeated user or a foreign
    // membership reports that error instead.
    if (!stored && workspace.memberships.size() > WORKSPACE_MEMBERSHIP_LIMIT) {
        return std::unexpected(DomainError{kWorkspaceMembershipLimitExceeded});
    }
    if (workspace.kind == WorkspaceKind::personal) {
        // The size is tested first so that front() is not called on an empty list.
        if (workspace.memberships.size() != 1 || !isOwner(workspace.memberships.front())) {
            return std::unexpected(DomainError{kPersonalWorkspaceRequiresSingleOwner});
        }
    } else if (std::ranges::none_of(workspace.memberships, isOwner)) {
        // Reached for shared workspaces and for stored ones of the unknown kind. An empty list has
        // no owner, so it is refused here.
        return std::unexpected(DomainError{kWorkspaceRequiresOwner});
    }
    // Going through makeWorkspace drops a raw kind left beside a known kind, so the result can
    // differ from the input in more than its name.
    return makeWorkspace(workspace.id, workspace.kind, workspace.memberships, std::move(name),
                         workspace.compressAttachmentImages, workspace.rawKind);
}

}  // namespace

std::string normalizeWorkspaceName(std::string_view name) {
    return NameText::normalizeSingleLineName(name);
}

std::expected<std::string, DomainError> createWorkspaceName(std::string_view name) {
    std::string oneLine = normalizeWorkspaceName(name);
    // Trimming serves this test only; the text returned is the normalised line itself.
    if (trimWhitespace(oneLine).empty()) {
        return std::unexpected(DomainError{kWorkspaceNameRequired});
    }
    // The limit applies to the normalised text, counted in Unicode scalar values and not in bytes.
    if (scalarCount(oneLine) > WORKSPACE_NAME_MAX_LENGTH) {
        return std::unexpected(DomainError{kWorkspaceNameTooLong});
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
