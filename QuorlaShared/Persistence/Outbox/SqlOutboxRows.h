// Ledger and pending-move statements that the outbox transactions share.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "LocalDBModel/SyncStore/Ledgers/ConfirmedLedgerRecords.h"
#include "LocalDBModel/SyncStore/LocalSyncRawDocuments.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Rows/SqlUnreadableRows.h"
#include "SyncContract/Placement/Placement.h"

namespace quorla::persistence {

// Inserts the confirmed deletion; a stored one of the same path keeps the larger sequence.
void upsertConfirmedDeletion(SqlConnection& db,
                             const local_db::LocalConfirmedDeletionRecord& record);

// The placement the stored document carries, if any; a placement that does not read is reported
// to `unreadable` as its document's and reads as none, so the settlement goes on without it.
[[nodiscard]] std::optional<local_db::LocalRawPlacementRecord> rawPlacementOf(
    const local_db::LocalRawDocumentRecord& document, SqlUnreadableRows& unreadable);
// The placement of the stored document at the path, if any: none without a readable document.
[[nodiscard]] std::optional<local_db::LocalRawPlacementRecord> readRawPlacement(
    SqlConnection& db, const std::string& documentPath, SqlUnreadableRows& unreadable);

// The task's "MOVE_TASK" entries (either state), then every "DELETE_LIST_AND_MOVE_TASKS" entry of
// the workspace, each group in stored order. A row the outbox decoder refuses stays as stored and
// is left out: a settlement only gathers them, and one damaged row must not block it.
[[nodiscard]] std::vector<sync::PendingTaskPlacementMutation> readPendingTaskPlacementMutations(
    SqlConnection& db, const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId);

}  // namespace quorla::persistence
