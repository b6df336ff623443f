// Assembles the diagnostics of a support request from the figures collected for it.
#pragma once

#include <cstdint>
#include <optional>

#include "AppLogic/Support/SupportRequestDiagnostics.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Time/Instant.h"
#include "LocalDBModel/Support/SupportRequestLocalSummary.h"

namespace quorla::app_logic::SupportRequestDiagnosticsLogic {

// Times are written "YYYY-MM-DDTHH:MM:SS.mmmZ" in UTC, cut to the earlier millisecond (floor,
// also before 1970); a time outside the years 0001...9999, which four digits cannot write, gives
// an empty `generatedAt` and no `lastSyncedAt`. One summary per local workspace in order, current
// when its identifier equals `currentWorkspaceId`; the pending count grows by one for a waiting
// configuration change (saturating); the sync error keeps its first 500 scalars.
[[nodiscard]] SupportRequestDiagnostics assemble(
    const domain::Instant& generatedAt, const local_db::SupportRequestLocalSummary& local,
    const std::optional<domain::WorkspaceId>& currentWorkspaceId,
    const SupportRequestNotificationState& notification, const SupportRequestSyncState& sync,
    std::uint64_t localDBSizeBytes, bool pendingUserConfigMutation);

}  // namespace quorla::app_logic::SupportRequestDiagnosticsLogic
