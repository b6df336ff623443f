/*
 * Gathers what the app already knows about its workspaces, notifications and synchronisation into
 * the one value that accompanies a support request. `assemble` works only on its arguments: it
 * turns each local workspace into a summary, adjusts the pending count, then builds the result in
 * one expression. It reports no failure of its own, since a time that cannot be written becomes an
 * empty or absent text.
 */
#include "AppLogic/Support/SupportRequestDiagnosticsLogic.h"

#include <limits>

#include "Domain/Text/UnicodeText.h"
#include "RPCContract/Support/SupportTimeText.h"

namespace quorla::app_logic::SupportRequestDiagnosticsLogic {
namespace {

// Counted in scalars rather than bytes, so 500 scalars can still take up to 2000 bytes of UTF-8.
constexpr std::size_t kLastSyncErrorScalars = 500;

}  // namespace

SupportRequestDiagnostics assemble(const domain::Instant& generatedAt,
                                   const local_db::SupportRequestLocalSummary& local,
                                   const std::optional<domain::WorkspaceId>& currentWorkspaceId,
                                   const SupportRequestNotificationState& notification,
                                   const SupportRequestSyncState& sync,
                                   std::uint64_t localDBSizeBytes, bool pendingUserConfigMutation) {
    std::vector<SupportRequestWorkspaceSummary> workspaces;
    workspaces.reserve(local.workspaces.size());
    for (const auto& each : local.workspaces) {
        // The member count is the number of memberships held locally, while the other counts are
        // taken over from the summary. Without a current workspace the `&&` stops before the
        // dereference, and no entry is marked current.
        workspaces.push_back({
            .workspaceId = each.workspace.id.value,
            .name = each.workspace.name,
            .role = each.role,
            .memberCount = static_cast<std::int64_t>(each.workspace.memberships.size()),
            .openTaskCount = each.openTaskCount,
            .completedTaskCount = each.completedTaskCount,
            .listCount = each.listCount,
            .reminderCount = each.reminderCount,
            .isCurrent = currentWorkspaceId && *currentWorkspaceId == each.workspace.id,
        });
    }
    std::int64_t pendingMutationCount = local.pendingMutationCount;
    // The bound is tested before the increment because signed overflow is undefined: 3 becomes 4,
    // and the largest value stays as it is.
    if (pendingUserConfigMutation &&
        pendingMutationCount < std::numeric_limits<std::int64_t>::max()) {
        ++pendingMutationCount;
    }
    return SupportRequestDiagnostics{
        .generatedAt = rpc_contract::millisecondTimeText(generatedAt).value_or(""),
        .workspaces = std::move(workspaces),
        .notificationPermission = notification.permission,
        .pushTokenRegistered = notification.pushTokenRegistered,
        .lastSyncedAt = sync.lastSyncedAt ? rpc_contract::millisecondTimeText(*sync.lastSyncedAt)
                                          : std::nullopt,
        .pendingMutationCount = pendingMutationCount,
        .lastSyncError = sync.lastSyncError ? std::optional(domain::firstScalars(
                                                  *sync.lastSyncError, kLastSyncErrorScalars))
                                            : std::nullopt,
        .localDBSizeBytes = localDBSizeBytes,
    };
}

}  // namespace quorla::app_logic::SupportRequestDiagnosticsLogic
