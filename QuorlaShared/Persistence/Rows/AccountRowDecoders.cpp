/*
 * Turns bookkeeping rows into records with two levels of strictness. The access, ledger and cursor
 * decoders read typed columns and throw on a refused value, while the outbox decoders copy the
 * stored values and leave judging them to a later step. Where a record's fields are not in table
 * order, columns are read into locals first, so that the error names the first bad column of the
 * table.
 */
#include "Persistence/Rows/AccountRowDecoders.h"

#include <cstdint>
#include <string>

#include "Domain/Core/NumberChecks.h"
#include "Persistence/Access/SqlColumnReaders.h"

namespace quorla::persistence {
namespace {

using local_db::LocalSyncEntityKind;

// Cast once to the column's own integer type, so the range check compares two signed 64-bit
// values.
constexpr auto kMaximumCursorGeneration = static_cast<std::int64_t>(domain::kMaximumSafeInteger);

// A ledger's kind; a text outside `accepted` is stored data the sync store cannot trust.
template <std::size_t Count>
LocalSyncEntityKind ledgerEntityKind(const SqlRow& row,
                                     const LocalSyncEntityKind (&accepted)[Count]) {
    // The same text can pass for one ledger and fail for another: a user kind is found among the
    // five of `kSynced`, but falls through the two of `kDeletable` to the throw.
    const auto kind = domain::fromRawValue<LocalSyncEntityKind>(readTextColumn(row, "entity_kind"));
    for (const auto candidate : accepted) {
        if (kind == candidate) {
            return candidate;
        }
    }
    throw SqlRecordError::invalidColumn("entity_kind");
}

}  // namespace

local_db::UserWorkspaceAccessRecord decodeUserWorkspaceAccessRow(const SqlRow& row) {
    return {
        .projectionVersion = readIntegerColumn(row, "projection_version"),
        .userId = readTextColumn(row, "user_id"),
        .workspaceId = readTextColumn(row, "workspace_id"),
    };
}

local_db::LocalConfirmedDeletionRecord decodeConfirmedDeletionRow(const SqlRow& row) {
    constexpr LocalSyncEntityKind kDeletable[] = {LocalSyncEntityKind::list,
                                                  LocalSyncEntityKind::task};
    // `workspace_id` is read before `entity_kind`, although the record lists them the other way
    // round; with both bad, the error names `workspace_id`.
    std::string documentPath = readTextColumn(row, "document_path");
    std::string workspaceId = readTextColumn(row, "workspace_id");
    const LocalSyncEntityKind entityKind = ledgerEntityKind(row, kDeletable);
    return {
        .documentPath = std::move(documentPath),
        .entityKind = entityKind,
        .workspaceId = std::move(workspaceId),
        .mutationSequence = readIntegerColumn(row, "mutation_sequence"),
    };
}

local_db::LocalConfirmedPlacementRecord decodeConfirmedPlacementRow(const SqlRow& row) {
    constexpr LocalSyncEntityKind kSynced[] = {
        LocalSyncEntityKind::user, LocalSyncEntityKind::workspace, LocalSyncEntityKind::list,
        LocalSyncEntityKind::task, LocalSyncEntityKind::comments};
    // Here `entity_kind` comes before `workspace_id`, and `list_id` is read after `order_key`,
    // inside the initialiser. A null `list_id` is accepted and stays none, so users of the record
    // must test it.
    std::string documentPath = readTextColumn(row, "document_path");
    const LocalSyncEntityKind entityKind = ledgerEntityKind(row, kSynced);
    std::string workspaceId = readTextColumn(row, "workspace_id");
    const std::int64_t placementRevision = readIntegerColumn(row, "placement_revision");
    std::string orderKey = readTextColumn(row, "order_key");
    return {
        .documentPath = std::move(documentPath),
        .entityKind = entityKind,
        .workspaceId = std::move(workspaceId),
        .listId = domain::toCanonicalText(readOptionalTextColumn(row, "list_id")),
        .orderKey = std::move(orderKey),
        .placementRevision = placementRevision,
        .mutationSequence = readIntegerColumn(row, "mutation_sequence"),
    };
}

// The workspace id is the caller's argument, not a column, and it is not compared with the row.
// The query must therefore have selected by that workspace.
local_db::LocalAttachmentCacheEvictionCursorRecord decodeAttachmentCacheEvictionCursorRow(
    const SqlRow& row, const domain::WorkspaceId& workspaceId) {
    const std::int64_t generation = readIntegerColumn(row, "generation");
    if (generation < 0 || generation > kMaximumCursorGeneration) {
        throw SqlRecordError::invalidColumn("generation");
    }
    return {.generation = generation, .workspaceId = workspaceId};
}

// Values of the wrong type pass through unchanged, which lets `requeueAppInFlight` skip a single
// damaged row where a throw here would end the whole read.
local_db::LocalTaskOutboxRow decodeTaskOutboxRow(const SqlRow& row) {
    return {
        .commandKind = row.value("command_kind"),
        .localOperationId = row.value("local_operation_id"),
        .sequence = row.value("sequence"),
        .state = row.value("state"),
        .taggedPayload = row.value("tagged_payload"),
        .taskId = row.value("task_id"),
        .workspaceId = row.value("workspace_id"),
    };
}

// Same contract as the task variant, with `list_id` in place of `task_id`.
local_db::LocalListOutboxRow decodeListOutboxRow(const SqlRow& row) {
    return {
        .commandKind = row.value("command_kind"),
        .listId = row.value("list_id"),
        .localOperationId = row.value("local_operation_id"),
        .sequence = row.value("sequence"),
        .state = row.value("state"),
        .taggedPayload = row.value("tagged_payload"),
        .workspaceId = row.value("workspace_id"),
    };
}

}  // namespace quorla::persistence
