/*
 * Moves task outbox rows between queued and in flight, deletes them, and writes confirmed results
 * back into the account database, all on a connection whose transaction is already open. Delivery
 * changes go through one transition routine that decodes a row, compares its delivery and rewrites
 * it. Settling writes the confirmed ledger first and touches the task row afterwards, so the
 * ledger is filled even for a task with no local row. The settle methods share one flag, which
 * stays set once a task row was changed or removed.
 */
#include "Persistence/Outbox/SqlTaskOutboxTransaction.h"

#include <string>
#include <utility>

#include "Domain/Core/Json.h"
#include "LocalDBModel/Outbox/OutboxRowDecoder.h"
#include "LocalDBModel/Repository/LocalRepositoryWriteError.h"
#include "LocalDBModel/SyncStore/Ledgers/ConfirmedPlacementLogic.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Account/SqlAccountTransaction.h"
#include "Persistence/Outbox/SqlOutboxRows.h"
#include "Persistence/Rows/AccountRowDecoders.h"
#include "Persistence/Rows/RowDecoding.h"
#include "Persistence/Rows/SyncRowDecoders.h"
#include "SyncContract/Task/TaskMutationLogic.h"

namespace quorla::persistence {
namespace {

using local_db::SQLiteValue;

// Batches are handled one id at a time, so a throw midway leaves the earlier ids already written;
// the caller's rollback is what undoes them.
[[noreturn]] void failOutboxTransaction() {
    throw local_db::LocalRepositoryWriteError::transactionFailed();
}

// Key shared by the deletion ledger, the placement ledger and the stored raw document, for example
// `workspaces/w1/tasks/t1`. Both settle methods must build it the same way, or a placement would
// miss the deletion recorded for its task.
std::string taskDocumentPath(const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId) {
    return "workspaces/" + workspaceId.value + "/tasks/" + taskId.value;
}

bool holdsTaskRow(SqlConnection& db, const domain::WorkspaceId& workspaceId,
                  const domain::TaskId& taskId) {
    return db
        .fetchOne("SELECT 1 FROM tasks WHERE workspace_id = ? AND id = ?",
                  {boundText(workspaceId.value), boundText(taskId.value)})
        .has_value();
}

}  // namespace

// The payload is handed over as stored and not decoded, so a damaged one does not make this read
// fail; `requeueAppInFlight` depends on that.
std::vector<local_db::LocalTaskOutboxRow> SqlTaskOutboxTransaction::readAllRows() {
    return fetchDecodedRows(db_, "SELECT * FROM outbox ORDER BY sequence ASC", {},
                            decodeTaskOutboxRow);
}

std::vector<local_db::LocalTaskOutboxRow> SqlTaskOutboxTransaction::readQueuedRows() {
    return fetchDecodedRows(db_, "SELECT * FROM outbox WHERE state = ? ORDER BY sequence ASC",
                            {boundRawValue(sync::OutboxStatus::queued)}, decodeTaskOutboxRow);
}

// The result follows the order of `ids`, not the sequence, and may be shorter: with b still
// queued, {a, b, c} gives the rows of a and c. An id that is absent or in another state is skipped
// without an error.
std::vector<local_db::LocalTaskOutboxRow> SqlTaskOutboxTransaction::readInFlightRows(
    const std::vector<sync::LocalOperationId>& ids) {
    std::vector<local_db::LocalTaskOutboxRow> rows;
    for (const auto& id : ids) {
        auto found =
            fetchDecodedRows(db_, "SELECT * FROM outbox WHERE local_operation_id = ? AND state = ?",
                             {boundText(id.value), boundRawValue(sync::OutboxStatus::inFlight)},
                             decodeTaskOutboxRow);
        if (!found.empty()) {
            rows.push_back(std::move(found.front()));
        }
    }
    return rows;
}

// The state is part of the WHERE clause, so check and deletion are one statement. No change means
// the row is gone or in another state, and that fails the batch; an id listed twice fails on its
// second pass for the same reason.
void SqlTaskOutboxTransaction::deleteRowsInState(const std::vector<sync::LocalOperationId>& ids,
                                                 sync::OutboxStatus state) {
    for (const auto& id : ids) {
        db_.execute("DELETE FROM outbox WHERE local_operation_id = ? AND state = ?",
                    {boundText(id.value), boundRawValue(state)});
        if (db_.changes() != 1) {
            failOutboxTransaction();
        }
    }
}

void SqlTaskOutboxTransaction::deleteInFlightRows(const std::vector<sync::LocalOperationId>& ids) {
    deleteRowsInState(ids, sync::OutboxStatus::inFlight);
}

void SqlTaskOutboxTransaction::deleteQueuedRows(const std::vector<sync::LocalOperationId>& ids) {
    deleteRowsInState(ids, sync::OutboxStatus::queued);
}

// Adds the rejection record alone. The outbox row stays until one of the delete methods removes
// it.
void SqlTaskOutboxTransaction::insertRejection(const local_db::LocalTaskRejectionRecord& record) {
    db_.execute(
        "INSERT INTO outbox_rejections (local_operation_id, workspace_id, task_id, reason, "
        "rejected_at_milliseconds)\n"
        "VALUES (?, ?, ?, ?, ?)",
        {boundText(record.localOperationId), boundText(record.workspaceId),
         boundText(record.taskId), boundRawValue(record.reason),
         SQLiteValue::real(record.rejectedAtMilliseconds)});
}

// A row holds its delivery twice, in the `state` column and under `$.delivery` in the payload. One
// UPDATE sets both, so they cannot drift apart. `expected` is compared with the payload's
// delivery, not with the column. An empty `ids` does nothing.
void SqlTaskOutboxTransaction::transitionDelivery(
    const std::vector<sync::LocalOperationId>& ids,
    const std::optional<local_db::TaskOutboxDelivery>& expected,
    const local_db::TaskOutboxDelivery& next) {
    for (const auto& id : ids) {
        const auto rows = fetchDecodedRows(db_, "SELECT * FROM outbox WHERE local_operation_id = ?",
                                           {boundText(id.value)}, decodeTaskOutboxRow);
        if (rows.empty()) {
            failOutboxTransaction();
        }
        // Decoding comes before the write, so a payload that cannot be read is refused and not
        // partly rewritten.
        const auto decoded = local_db::OutboxRowDecoder::decodePendingTaskOutboxRow(rows.front());
        if (!decoded) {
            throw decoded.error();
        }
        if (expected && decoded->delivery != *expected) {
            failOutboxTransaction();
        }
        // The dumped text goes through `json(?)` so that `json_set` inserts it as a JSON value;
        // bound alone it would be stored as a quoted string and the payload would no longer hold a
        // delivery object. The rest of the payload is kept.
        nlohmann::ordered_json delivery = next;
        db_.execute(
            "UPDATE outbox SET state = ?, tagged_payload = json_set(tagged_payload, '$.delivery', "
            "json(?))\n"
            "WHERE local_operation_id = ?",
            {boundRawValue(next.state()), boundText(delivery.dump()), boundText(id.value)});
        if (db_.changes() != 1) {
            failOutboxTransaction();
        }
    }
}

// A row that is already in flight fails the whole batch, and so does an id listed twice, because
// its second pass no longer finds the queued delivery.
void SqlTaskOutboxTransaction::markInFlight(const std::vector<sync::LocalOperationId>& ids) {
    transitionDelivery(ids, local_db::TaskOutboxDelivery{local_db::QueuedDelivery{}},
                       local_db::TaskOutboxDelivery{local_db::AppDelivery{}});
}

// With no expected delivery, a row that is already queued passes too and is written again with the
// same delivery.
void SqlTaskOutboxTransaction::requeueInFlight(const std::vector<sync::LocalOperationId>& ids) {
    transitionDelivery(ids, std::nullopt, local_db::TaskOutboxDelivery{local_db::QueuedDelivery{}});
}

// Works in two passes: collect the ids first, then move them. In-flight rows held under another
// delivery than the application's are left alone, and `transitionDelivery` checks the delivery
// again before each write.
void SqlTaskOutboxTransaction::requeueAppInFlight() {
    const local_db::TaskOutboxDelivery app{local_db::AppDelivery{}};
    std::vector<sync::LocalOperationId> held;
    for (const auto& row : readAllRows()) {
        if (row.state != boundRawValue(sync::OutboxStatus::inFlight)) {
            continue;
        }
        const auto decoded = local_db::OutboxRowDecoder::decodePendingTaskOutboxRow(row);
        // A row the decoder refuses stays as stored: one damaged row must not keep every other
        // entry of the application out of the queue.
        if (decoded && decoded->delivery == app) {
            held.push_back(decoded->entry.mutation.localOperationId);
        }
    }
    transitionDelivery(held, app, local_db::TaskOutboxDelivery{local_db::QueuedDelivery{}});
}

// The deletion is recorded before the row check, so a later placement for this path is turned away
// by `recordConfirmedPlacement` whether or not the task was stored here.
void SqlTaskOutboxTransaction::settleDeletedTask(const domain::WorkspaceId& workspaceId,
                                                 const domain::TaskId& taskId,
                                                 std::int64_t mutationSequence) {
    upsertConfirmedDeletion(db_, {.documentPath = {taskDocumentPath(workspaceId, taskId)},
                                  .entityKind = local_db::LocalSyncEntityKind::task,
                                  .workspaceId = {workspaceId.value},
                                  .mutationSequence = mutationSequence});
    if (holdsTaskRow(db_, workspaceId, taskId)) {
        SqlAccountTransaction(db_, commentCountChanges_, unreadable_)
            .deleteTask(workspaceId, taskId.value);
        projectionWasUpdated_ = true;
    }
}

std::optional<local_db::LocalConfirmedPlacementRecord>
SqlTaskOutboxTransaction::recordConfirmedPlacement(
    const local_db::LocalConfirmedPlacementRecord& record) {
    // The constructor needs a counter, but just ledger and raw document calls go through this
    // object, so a local one stands apart from `commentCountChanges_`.
    SqlTaskCommentCountChanges unused;
    SqlAccountTransaction ledgers(db_, unused, unreadable_);
    const std::string path = record.documentPath.value;
    if (ledgers.readConfirmedDeletion(path)) {
        return std::nullopt;
    }
    const auto document = ledgers.readRawDocument(path);
    if (document && document->recordState == local_db::LocalSyncRecordState::deleted) {
        return std::nullopt;
    }
    const auto rawPlacement = document ? rawPlacementOf(*document, unreadable_) : std::nullopt;
    // The incoming record competes with the one already in the ledger, so a confirmation that
    // arrives late does not move the task back.
    const auto latest =
        local_db::ConfirmedPlacementLogic::latest(record, ledgers.readConfirmedPlacement(path));
    ledgers.writeConfirmedPlacement(latest);
    // On equal revisions the ledger wins: ledger 7 against a stored 7 with another placement
    // rewrites the document, while a stored 8 is left as it is. A placement that already matches
    // costs no write.
    if (rawPlacement && latest.placementRevision >= rawPlacement->placementRevision &&
        latest.placement() != *rawPlacement) {
        auto rewritten =
            local_db::ConfirmedPlacementLogic::replacingRawPlacement(*document, latest.placement());
        if (!rewritten) {
            throw rewritten.error();
        }
        db_.execute("UPDATE firestore_raw_documents SET tagged_payload = ? WHERE document_path = ?",
                    {boundText(rewritten->taggedPayload), boundText(path)});
    }
    return latest;
}

bool SqlTaskOutboxTransaction::settleTaskPlacement(const domain::WorkspaceId& workspaceId,
                                                   const domain::TaskId& taskId,
                                                   const sync::TaskPlacement& placement,
                                                   std::int64_t mutationSequence) {
    const std::string path = taskDocumentPath(workspaceId, taskId);
    const auto latest =
        recordConfirmedPlacement({.documentPath = {path},
                                  .entityKind = local_db::LocalSyncEntityKind::task,
                                  .workspaceId = {workspaceId.value},
                                  .listId = domain::CanonicalText{placement.listId.value},
                                  .orderKey = {placement.orderKey.value},
                                  .placementRevision = placement.placementRevision,
                                  .mutationSequence = mutationSequence});
    // The ledger may have kept an earlier record whose list id is null, so `latest->listId` is
    // tested even though the incoming placement has one; the projection below dereferences it.
    if (!latest || !latest->listId || !holdsTaskRow(db_, workspaceId, taskId)) {
        return projectionWasUpdated_;
    }
    const auto pending = readPendingTaskPlacementMutations(db_, workspaceId, taskId);
    // Read after `recordConfirmedPlacement`, so it sees a document that call has just rewritten.
    // The projection then weighs this placement, the confirmed one and the task's pending
    // mutations together.
    const auto rawPlacement = readRawPlacement(db_, path, unreadable_);
    const auto raw = rawPlacement ? rawPlacement->taskPlacement() : std::nullopt;
    const auto projected = sync::TaskMutationLogic::projectTaskPlacement(
        workspaceId, taskId, raw,
        sync::ConfirmedTaskPlacement{.listId = domain::ListId{latest->listId->value},
                                     .orderKey = domain::OrderKey{latest->orderKey.value},
                                     .placementRevision = latest->placementRevision,
                                     .mutationSequence = latest->mutationSequence},
        pending);
    db_.execute("UPDATE tasks SET list_id = ?, order_key = ? WHERE workspace_id = ? AND id = ?",
                {boundText(projected.listId.value), boundText(projected.orderKey.value),
                 boundText(workspaceId.value), boundText(taskId.value)});
    // SQLite counts each row the UPDATE matched, even when the values stay the same, so the flag
    // can be set without a visible move.
    if (db_.changes() > 0) {
        projectionWasUpdated_ = true;
    }
    return projectionWasUpdated_;
}

}  // namespace quorla::persistence
