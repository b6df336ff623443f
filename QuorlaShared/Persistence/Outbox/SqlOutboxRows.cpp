/*
 * Holds the statements that settlements share: recording a confirmed deletion, reading the
 * placement in a stored document, and gathering the pending mutations that may still move a task.
 * Damaged data does not stop them: an unreadable placement is reported and counts as none, and a
 * refused outbox row is passed over.
 */
#include "Persistence/Outbox/SqlOutboxRows.h"

#include <utility>

#include "LocalDBModel/Outbox/OutboxRowDecoder.h"
#include "LocalDBModel/Rows/LocalUnreadableRow.h"
#include "LocalDBModel/SyncStore/Ledgers/ConfirmedPlacementLogic.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Rows/AccountRowDecoders.h"
#include "Persistence/Rows/RawDocumentPageRead.h"
#include "Persistence/Rows/SqlTableKeys.h"

namespace quorla::persistence {

void upsertConfirmedDeletion(SqlConnection& db,
                             const local_db::LocalConfirmedDeletionRecord& record) {
    // MAX makes late or repeated confirmations harmless: with 9 stored, an incoming 7 leaves 9,
    // while 12 replaces it. Only the sequence is updated; workspace and kind stay as first
    // inserted.
    db.execute(
        "INSERT INTO confirmed_deletions (document_path, workspace_id, entity_kind, "
        "mutation_sequence) VALUES (?, ?, ?, ?) ON CONFLICT(document_path) DO UPDATE SET "
        "mutation_sequence = MAX(mutation_sequence, excluded.mutation_sequence)",
        {boundText(record.documentPath), boundText(record.workspaceId),
         boundRawValue(record.entityKind), boundInteger(record.mutationSequence)});
}

std::optional<local_db::LocalRawPlacementRecord> rawPlacementOf(
    const local_db::LocalRawDocumentRecord& document, SqlUnreadableRows& unreadable) {
    auto placement = local_db::ConfirmedPlacementLogic::fromRaw(document);
    if (placement) {
        return std::move(*placement);
    }
    // The report is keyed by the document's path, so the damage can be traced to its row; the
    // empty result alone does not tell a caller that anything was wrong.
    unreadable.report(
        {.table = std::string(kRawDocumentsTable.table),
         .key = local_db::unreadableRowKey({{"document_path", document.documentPath.value}}),
         .reason = "its placement does not read"});
    return std::nullopt;
}

std::optional<local_db::LocalRawPlacementRecord> readRawPlacement(SqlConnection& db,
                                                                  const std::string& documentPath,
                                                                  SqlUnreadableRows& unreadable) {
    const auto document = readStoredRawDocument(db, documentPath, unreadable);
    return document ? rawPlacementOf(*document, unreadable) : std::nullopt;
}

std::vector<sync::PendingTaskPlacementMutation> readPendingTaskPlacementMutations(
    SqlConnection& db, const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId) {
    std::vector<sync::PendingTaskPlacementMutation> pending;
    db.forEachRow(
        "SELECT * FROM outbox WHERE workspace_id = ? AND task_id = ? AND command_kind = ?",
        {boundText(workspaceId.value), boundText(taskId.value),
         boundText(std::string(sync::MoveTaskCommand::kind))},
        [&pending](SqlRow&& row) {
            if (auto decoded = local_db::OutboxRowDecoder::decodePendingTaskOutboxRow(
                    decodeTaskOutboxRow(row))) {
                pending.push_back({sync::PendingTaskPlacementMutation::Task{
                    .sequence = decoded->sequence, .entry = std::move(decoded->entry)}});
            }
        });
    // Deleting a list can move its tasks without naming them, so these entries are gathered for
    // the whole workspace and may include lists this task is not in.
    db.forEachRow("SELECT * FROM list_outbox WHERE workspace_id = ? AND command_kind = ?",
                  {boundText(workspaceId.value),
                   boundRawValue(sync::ListMutationCommandKind::deleteListAndMoveTasks)},
                  [&pending](SqlRow&& row) {
                      if (auto decoded = local_db::OutboxRowDecoder::decodePendingListOutboxRow(
                              decodeListOutboxRow(row))) {
                          pending.push_back({sync::PendingTaskPlacementMutation::List{
                              .sequence = decoded->sequence, .entry = std::move(decoded->entry)}});
                      }
                  });
    // Position is not age: task moves 4 and 9 come before a list deletion numbered 6. The
    // sequences can be compared across both groups because nextOutboxSequence numbers the two
    // tables together.
    return pending;
}

}  // namespace quorla::persistence
