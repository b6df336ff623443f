#include "LocalDBModel/Support/SupportRequestLocalRepository.h"

#include <expected>
#include <utility>

#include "LocalDBModel/Projection/WorkspaceProjectionConverter.h"

namespace quorla::local_db {
namespace {

template <class T>
T convertedOrThrown(std::expected<T, LocalProjectionConversionError> converted) {
    if (!converted) {
        throw converted.error();
    }
    return std::move(*converted);
}

}  // namespace

SupportRequestLocalSummary SupportRequestLocalRepository::read(const domain::UserId& userId) const {
    SupportRequestLocalSummary summary{.workspaces = {},
                                       .pendingMutationCount = pendingMutationCount()};
    const auto userRow = driver->readUser(userId);
    if (!userRow) {
        return summary;
    }
    const domain::User user = convertedOrThrown(
        ProjectionConverter::fromUserProjection(*userRow, driver->readUserWorkspaceAccess(userId)));
    for (const domain::WorkspaceId& workspaceId : user.workspaceIds) {
        const auto workspaceRow = driver->readWorkspace(workspaceId);
        if (!workspaceRow) {
            continue;
        }
        domain::Workspace workspace =
            convertedOrThrown(ProjectionConverter::fromWorkspaceProjection(
                *workspaceRow, driver->readMemberships(workspaceId)));
        const domain::Membership* membership = domain::findMembership(workspace, userId);
        if (membership == nullptr) {
            continue;
        }
        const domain::MembershipRole role = membership->role;
        const SupportRequestLocalWorkspaceCounts counts = workspaceCounts(workspaceId);
        summary.workspaces.push_back(
            SupportRequestLocalWorkspaceSummary{.workspace = std::move(workspace),
                                                .role = role,
                                                .openTaskCount = counts.openTasks,
                                                .completedTaskCount = counts.completedTasks,
                                                .listCount = counts.lists,
                                                .reminderCount = counts.reminders});
    }
    return summary;
}

}  // namespace quorla::local_db
