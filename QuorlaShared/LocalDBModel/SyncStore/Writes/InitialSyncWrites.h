// The write steps behind the sync store's apply, reset and rebuild operations. Each runs inside
// an open sync transaction and throws on contradictory data (`InvalidStoredData`), on a pending
// mutation that cannot be projected (`DomainError`), on a document that does not re-parse, and on
// any storage error, which rolls the whole transaction back.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/Outbox/OutboxRowDecoder.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncDriver.h"
#include "LocalDBModel/SyncStore/Writes/ApplyInputs.h"
#include "LocalDBModel/SyncStore/Writes/PageReads.h"
#include "SyncContract/List/ListMutation.h"
#include "SyncContract/Outbox/OutboxEntry.h"
#include "SyncContract/Task/TaskMutation.h"

namespace quorla::local_db::InitialSyncWrites {

// The task's (or workspace's list) outbox rows that decode, stable-sorted by sequence. A row that
// does not decode is left out, as the outbox itself skips it: it must neither fail the page nor,
// at database opening, the rebuild.
[[nodiscard]] std::vector<DecodedTaskOutboxRow> readDecodedTaskRows(
    PageReads& reads, const domain::WorkspaceId& workspaceId, const std::string& taskId);
[[nodiscard]] std::vector<DecodedListOutboxRow> readDecodedListRows(
    LocalInitialSyncTransaction& transaction, const domain::WorkspaceId& workspaceId);

// The entries of the rows above, in the same order.
[[nodiscard]] std::vector<sync::PendingOutboxEntry<sync::TaskMutation>> readPendingTaskEntries(
    PageReads& reads, const domain::WorkspaceId& workspaceId, const std::string& taskId);
[[nodiscard]] std::vector<sync::PendingOutboxEntry<sync::ListMutation>> readPendingListEntries(
    LocalInitialSyncTransaction& transaction, const domain::WorkspaceId& workspaceId);

// The pending list entries of `rows`, in their order.
[[nodiscard]] std::vector<sync::PendingOutboxEntry<sync::ListMutation>> pendingListEntriesOf(
    const std::vector<DecodedListOutboxRow>& rows);

// The document to store in place of `document`: the stored tombstone when one exists for an
// active list or task, else the document with the newest of its own, the stored and the confirmed
// placement (rewritten into its raw form and re-parsed when that is not its own).
[[nodiscard]] LocalCollectionDocumentInput resolveCollectionDocument(
    LocalInitialSyncTransaction& transaction, const LocalCollectionDocumentInput& document);

// Stores one list, task or comments document: its raw form (unless a confirmed purge skips it),
// then its projection rows with the pending mutations laid on top, its removal, or a sync failure
// that keeps the previous rows.
void writeCollectionDocument(LocalInitialSyncTransaction& transaction,
                             const LocalCollectionDocumentInput& document);
// The same, for one of several documents written in the transaction of `reads`, which they share.
void writeCollectionDocument(PageReads& reads, const LocalCollectionDocumentInput& document);

// The entity of an active user or workspace conversion; null for a failed one, whose failure is
// recorded.
template <class Entity>
[[nodiscard]] const Entity* activeOrRecordFailure(LocalInitialSyncTransaction& transaction,
                                                  const LocalSnapshot<Entity>& conversion,
                                                  const LocalSyncRawDocumentInput& raw) {
    if (const auto* failed = std::get_if<LocalSnapshotFailed>(&conversion.value)) {
        transaction.writeSyncFailure(syncFailureRecord(raw, failed->errorCode));
        return nullptr;
    }
    return activeEntity(conversion);
}

// The user's row and workspace-access rows, or the workspace's row and membership rows, at
// projection version 1, the workspace's row with the figures its document published; the
// document's sync failure is deleted.
void writeUserRows(LocalInitialSyncTransaction& transaction, const domain::User& user,
                   const std::string& documentPath);
void writeWorkspaceRows(LocalInitialSyncTransaction& transaction,
                        const domain::Workspace& workspace, const LocalWorkspaceFigures& figures,
                        const std::string& documentPath);

// Queues the evictions a workspace document's ledger announces and moves the workspace's eviction
// cursor to the ledger's generation; `workspace` is the parsed workspace of the document.
void applyAttachmentCacheEvictionLedger(LocalInitialSyncTransaction& transaction,
                                        const ApplyLocalWorkspaceSnapshotInput& input,
                                        const domain::WorkspaceId& workspaceId);

// Recreates the rows of lists created on this device whose creation is still pending, unless the
// server confirmed their deletion or holds their tombstone.
void restorePendingLocalLists(LocalInitialSyncTransaction& transaction,
                              const domain::WorkspaceId& workspaceId);

// The rebuild of one stored document's projection from its conversion, as a write prepared
// before its transaction, in which it shares the reads of `PageReads` with the page's other
// documents: lists, tasks and comments go through `writeCollectionDocument`, with the document
// built once however often the write runs. A conversion of another kind, or a failure of the
// preparation, is thrown by the write.
[[nodiscard]] std::function<void(PageReads&)> preparedDocumentProjection(
    const LocalRawDocumentRecord& record, LocalProjectionRebuildConversion conversion);

}  // namespace quorla::local_db::InitialSyncWrites
