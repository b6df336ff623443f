/*
 * Builds the summary by following the workspace ids on the user's row. Each id leads to its
 * workspace row, then to the user's membership in it, and last to the counting function. A missing
 * step skips that workspace alone, and the others keep the order of the user's row.
 */
#include "LocalDBModel/Support/SupportRequestLocalRepository.h"

#include <utility>

#include "LocalDBModel/SyncStore/Reads/StoredProjectionReads.h"

namespace quorla::local_db {

SupportRequestLocalSummary SupportRequestLocalRepository::read(const domain::UserId& userId) const {
    // Counted before the user lookup, so the early return for a missing user still carries the
    // real count.
    SupportRequestLocalSummary summary{.workspaces = {},
                                       .pendingMutationCount = pendingMutationCount()};
    const auto user = StoredProjectionReads::readUser(*driver, userId);
    if (!user) {
        return summary;
    }
    for (const domain::WorkspaceId& workspaceId : user->workspaceIds) {
        auto workspace = StoredProjectionReads::readWorkspace(*driver, workspaceId);
        if (!workspace) {
            continue;
        }
        const domain::Membership* membership = domain::findMembership(*workspace, userId);
        if (membership == nullptr) {
            continue;
        }
        // Copied out before the workspace is moved into the summary, because the membership
        // pointer was obtained from that workspace.
        const domain::MembershipRole role = membership->role;
        const SupportRequestLocalWorkspaceCounts counts = workspaceCounts(workspaceId);
        summary.workspaces.push_back(
            SupportRequestLocalWorkspaceSummary{.workspace = std::move(*workspace),
                                                .role = role,
                                                .openTaskCount = counts.openTasks,
                                                .completedTaskCount = counts.completedTasks,
                                                .listCount = counts.lists,
                                                .reminderCount = counts.reminders});
    }
    return summary;
}

}  // namespace quorla::local_db
