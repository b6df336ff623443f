/*
 * Moves list mutations through their outbox states and applies confirmed results to the local
 * tables, on a connection whose transaction someone else runs. A row is claimed from queued to in
 * flight, read back, and then either deleted once settled or put back to queued. Settlements first
 * write the ledger of confirmed deletions or placements and then bring the lists table into line
 * with it. Task effects go to the task outbox transaction, and both sides feed one flag that tells
 * whether visible rows changed.
 */
#include "Persistence/Outbox/SqlListOutboxTransaction.h"

#include <optional>
#include <string>
#include <utility>

#include "LocalDBModel/Outbox/OutboxRowDecoder.h"
#include "LocalDBModel/Repository/LocalRepositoryWriteError.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Outbox/SqlOutboxRows.h"
#include "Persistence/Rows/AccountRowDecoders.h"
#include "Persistence/Rows/RowDecoding.h"
#include "SyncContract/List/ListMutationProjection.h"

namespace quorla::persistence {
namespace {

// Ledger records and the stored raw document are both looked up by this path, so its form must
// match what is stored: workspace w1 and list l1 give "workspaces/w1/lists/l1".
std::string listDocumentPath(const domain::WorkspaceId& workspaceId, const domain::ListId& listId) {
    return "workspaces/" + workspaceId.value + "/lists/" + listId.value;
}

}  // namespace

void SqlListOutboxTransaction::requireOneChange() const {
    // The count belongs to the connection's latest write, so this check has to follow its
    // statement directly, with no other write between them.
    if (db_.changes() != 1) {
        throw local_db::LocalRepositoryWriteError::transactionFailed();
    }
}

void SqlListOutboxTransaction::settleDeletedTask(const domain::WorkspaceId& workspaceId,
                                                 const domain::TaskId& taskId,
                                                 std::int64_t mutationSequence) {
    taskOutbox_.settleDeletedTask(workspaceId, taskId, mutationSequence);
}

bool SqlListOutboxTransaction::settleTaskPlacement(const domain::WorkspaceId& workspaceId,
                                                   const domain::TaskId& taskId,
                                                   const sync::TaskPlacement& placement,
                                                   std::int64_t mutationSequence) {
    taskOutbox_.settleTaskPlacement(workspaceId, taskId, placement, mutationSequence);
    // The answer covers the whole transaction so far, not this task alone: after a
    // settleDeletedList that removed a row it is true even if this placement changed nothing.
    return projectionWasUpdated();
}

void SqlListOutboxTransaction::deleteInFlightRows(const std::vector<sync::LocalOperationId>& ids) {
    for (const auto& id : ids) {
        // The state condition keeps a row that was put back to queued from being deleted; such an
        // id matches nothing and throws. So does an id listed twice, since its row is gone the
        // second time.
        db_.execute("DELETE FROM list_outbox WHERE local_operation_id = ? AND state = ?",
                    {boundText(id.value), boundRawValue(sync::OutboxStatus::inFlight)});
        requireOneChange();
    }
}

// Records the refusal only. The mutation's row in list_outbox is untouched here and goes through
// deleteInFlightRows.
void SqlListOutboxTransaction::insertRejection(const local_db::LocalListRejectionRecord& record) {
    db_.execute(
        "INSERT INTO list_outbox_rejections (local_operation_id, workspace_id, list_id, reason, "
        "rejected_at_milliseconds)\n"
        "VALUES (?, ?, ?, ?, ?)",
        {boundText(record.localOperationId), boundText(record.workspaceId),
         boundText(record.listId), boundRawValue(record.reason),
         local_db::SQLiteValue::real(record.rejectedAtMilliseconds)});
}

void SqlListOutboxTransaction::markInFlight(const std::vector<sync::LocalOperationId>& ids) {
    for (const auto& id : ids) {
        // Matching on queued makes this a claim: a row already in flight is not taken again but
        // throws, which also happens when ids repeats an id. The rows claimed earlier in the loop
        // return to queued only if the caller's transaction rolls back.
        db_.execute("UPDATE list_outbox SET state = ? WHERE local_operation_id = ? AND state = ?",
                    {boundRawValue(sync::OutboxStatus::inFlight), boundText(id.value),
                     boundRawValue(sync::OutboxStatus::queued)});
        requireOneChange();
    }
}

std::vector<local_db::LocalListOutboxRow> SqlListOutboxTransaction::readInFlightRows(
    const std::vector<sync::LocalOperationId>& ids) {
    // The result follows the order of ids, not the sequence. Ids without an in-flight row are
    // skipped, so three ids may give two rows; match them by operation id, never by position.
    std::vector<local_db::LocalListOutboxRow> rows;
    for (const auto& id : ids) {
        auto found = fetchDecodedRows(
            db_, "SELECT * FROM list_outbox WHERE local_operation_id = ? AND state = ?",
            {boundText(id.value), boundRawValue(sync::OutboxStatus::inFlight)},
            decodeListOutboxRow);
        if (!found.empty()) {
            rows.push_back(std::move(found.front()));
        }
    }
    return rows;
}

std::vector<local_db::LocalListOutboxRow> SqlListOutboxTransaction::readAllRows() {
    return fetchDecodedRows(db_, "SELECT * FROM list_outbox ORDER BY sequence ASC", {},
                            decodeListOutboxRow);
}

std::vector<local_db::LocalListOutboxRow> SqlListOutboxTransaction::readQueuedRows() {
    return fetchDecodedRows(db_, "SELECT * FROM list_outbox WHERE state = ? ORDER BY sequence ASC",
                            {boundRawValue(sync::OutboxStatus::queued)}, decodeListOutboxRow);
}

void SqlListOutboxTransaction::settleDeletedList(const domain::WorkspaceId& workspaceId,
                                                 const domain::ListId& listId,
                                                 std::int64_t mutationSequence) {
    // The deletion is recorded even when the list has no local row, so the ledger knows of it
    // either way. The flag depends on the DELETE alone, because its count replaces that of the
    // upsert.
    upsertConfirmedDeletion(db_, {.documentPath = {listDocumentPath(workspaceId, listId)},
                                  .entityKind = local_db::LocalSyncEntityKind::list,
                                  .workspaceId = {workspaceId.value},
                                  .mutationSequence = mutationSequence});
    db_.execute("DELETE FROM lists WHERE workspace_id = ? AND id = ?",
                {boundText(workspaceId.value), boundText(listId.value)});
    if (db_.changes() > 0) {
        projectionWasUpdated_ = true;
    }
}

void SqlListOutboxTransaction::settleListPlacement(const domain::WorkspaceId& workspaceId,
                                                   const domain::ListId& listId,
                                                   const sync::ListPlacement& placement,
                                                   std::int64_t mutationSequence) {
    const std::string path = listDocumentPath(workspaceId, listId);
    // Recorded before the lists table is consulted, so the confirmed placement is kept even for a
    // list that has no row here yet.
    const auto latest =
        taskOutbox_.recordConfirmedPlacement({.documentPath = {path},
                                              .entityKind = local_db::LocalSyncEntityKind::list,
                                              .workspaceId = {workspaceId.value},
                                              .listId = std::nullopt,
                                              .orderKey = {placement.orderKey.value},
                                              .placementRevision = placement.placementRevision,
                                              .mutationSequence = mutationSequence});
    const auto workspace = boundText(workspaceId.value);
    const auto list = boundText(listId.value);
    // Without a placement to build on, or without a row to show it in, there is nothing to
    // project, and the flag stays as it was.
    if (!latest ||
        !db_.fetchOne("SELECT 1 FROM lists WHERE workspace_id = ? AND id = ?", {workspace, list})) {
        return;
    }
    // Queued and in-flight moves are both gathered, since the query does not filter by state. It
    // names no order either, so each move carries its sequence along.
    std::vector<sync::SequencedListOutboxEntry> moves;
    db_.forEachRow(
        "SELECT * FROM list_outbox WHERE workspace_id = ? AND list_id = ? AND command_kind = ?",
        {workspace, list, boundRawValue(sync::ListMutationCommandKind::moveList)},
        [&moves](SqlRow&& row) {
            // A refused row stays as stored: the settlement only gathers pending moves.
            if (auto decoded = local_db::OutboxRowDecoder::decodePendingListOutboxRow(
                    decodeListOutboxRow(row))) {
                moves.push_back(
                    {.sequence = decoded->sequence, .entry = std::move(decoded->entry)});
            }
        });
    // A missing or unreadable document leaves raw empty, and the projection then works from the
    // confirmed placement and the pending moves.
    const auto rawPlacement = readRawPlacement(db_, path, unreadable_);
    const auto raw = rawPlacement ? std::optional(rawPlacement->listPlacement()) : std::nullopt;
    const auto projected = sync::ListMutationLogic::projectListPlacement(
        workspaceId, listId, raw, latest->listPlacement(), moves);
    // The stored key comes from the projection, not straight from the confirmed placement, so that
    // a move still waiting in the outbox is taken into account.
    db_.execute("UPDATE lists SET order_key = ? WHERE workspace_id = ? AND id = ?",
                {boundText(projected.orderKey.value), workspace, list});
    // SQLite counts a matched row as changed even when the new order_key equals the old one, so
    // the flag means that the row was written, not that the list moved.
    if (db_.changes() > 0) {
        projectionWasUpdated_ = true;
    }
}

// Takes back every claim in the table, whatever its workspace or operation id, so it must not run
// while a claimed mutation is still to be settled by deleteInFlightRows, which would then throw.
void SqlListOutboxTransaction::requeueAllInFlight() {
    db_.execute(
        "UPDATE list_outbox SET state = ? WHERE state = ?",
        {boundRawValue(sync::OutboxStatus::queued), boundRawValue(sync::OutboxStatus::inFlight)});
}

void SqlListOutboxTransaction::requeueInFlight(const std::vector<sync::LocalOperationId>& ids) {
    for (const auto& id : ids) {
        // The state names are written out here, while the other methods bind the raw values of
        // sync::OutboxStatus; the two must stay equal, or this statement silently matches nothing.
        db_.execute(
            "UPDATE list_outbox SET state = 'QUEUED' WHERE local_operation_id = ? AND state = "
            "'IN_FLIGHT'",
            {boundText(id.value)});
    }
}

}  // namespace quorla::persistence
