// Ledger and pending-move statements that the outbox transactions share.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "LocalDBModel/SyncStore/Ledgers/ConfirmedLedgerRecords.h"
#include "LocalDBModel/SyncStore/LocalSyncRawDocuments.h"
#include "Persistence/Access/SqlConnection.h"
#include "SyncContract/Placement.h"

namespace quorla::persistence {

// Inserts the confirmed deletion; a stored one of the same path keeps the larger sequence.
void upsertConfirmedDeletion(SqlConnection& db,
                             const local_db::LocalConfirmedDeletionRecord& record);

// The stored document at the path, none without a row; a row that the raw-document reader takes
// for an invalid document throws `LocalRepositoryWriteError::transactionFailed()`.
[[nodiscard]] std::optional<local_db::LocalRawDocumentRecord> readRawDocumentForPlacement(
    SqlConnection& db, const std::string& documentPath);
// The placement the stored document carries, if any; a malformed one throws its error.
[[nodiscard]] std::optional<local_db::LocalRawPlacementRecord> rawPlacementOf(
    const local_db::LocalRawDocumentRecord& document);
// The two above together: the placement of the stored document at the path, if any.
[[nodiscard]] std::optional<local_db::LocalRawPlacementRecord> readRawPlacement(
    SqlConnection& db, const std::string& documentPath);

// The task's "MOVE_TASK" entries (either state), then every "DELETE_LIST_AND_MOVE_TASKS" entry of
// the workspace, each group in stored order. A row the outbox decoder refuses stays as stored and
// is left out: a settlement only gathers them, and one damaged row must not block it.
[[nodiscard]] std::vector<sync::PendingTaskPlacementMutation> readPendingTaskPlacementMutations(
    SqlConnection& db, const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId);

}  // namespace quorla::persistence
