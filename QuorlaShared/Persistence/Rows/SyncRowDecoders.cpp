#include "Persistence/Rows/SyncRowDecoders.h"

#include <cstdint>
#include <string>
#include <variant>

#include "Domain/Core/NumberChecks.h"
#include "Domain/Task/AttachmentLogic.h"
#include "LocalDBModel/SyncStore/SyncStoreErrorCodes.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Rows/RowDecoding.h"

namespace quorla::persistence {
namespace {

using local_db::LocalSyncEntityKind;
using local_db::SQLiteNull;

constexpr auto kMaximumEvictionGeneration = static_cast<std::int64_t>(domain::kMaximumSafeInteger);

bool holdsNull(const SqlRow& row, std::string_view column) {
    return std::holds_alternative<SQLiteNull>(row.value(column).value);
}

}  // namespace

local_db::LocalSyncCursorRecord decodeSyncCursorRow(const SqlRow& row) {
    return {
        .collection = readChoiceColumn<sync::SyncCollection>(row, "collection"),
        .documentId = domain::toCanonicalText(readOptionalTextColumn(row, "document_id")),
        .initialSyncCompleted = readFlagColumn(row, "initial_sync_completed"),
        .updatedAtNanoseconds = readOptionalIntegerColumn(row, "updated_at_nanoseconds"),
        .updatedAtSeconds = readOptionalIntegerColumn(row, "updated_at_seconds"),
        .workspaceId = readTextColumn(row, "workspace_id"),
    };
}

local_db::LocalRawDocumentReadResult decodeRawDocumentRow(const SqlRow& row) {
    constexpr std::string_view kUpdateColumns[] = {"updated_at_nanoseconds", "updated_at_seconds"};
    if (holdsNull(row, kUpdateColumns[0]) && holdsNull(row, kUpdateColumns[1])) {
        return {local_db::LocalSyncFailureRecord{
            .documentId = readTextColumn(row, "document_id"),
            .documentPath = readTextColumn(row, "document_path"),
            .entityKind = readChoiceColumn<LocalSyncEntityKind>(row, "entity_kind"),
            .errorCode = local_db::kInvalidRawDocument,
            .failedAtMilliseconds = readIntegerColumn(row, "received_at_milliseconds"),
            .projectionVersion = 1,
            .workspaceId = domain::toCanonicalText(readOptionalTextColumn(row, "workspace_id")),
        }};
    }
    for (const auto column : kUpdateColumns) {
        if (!holdsNull(row, column)) {
            (void)readIntegerColumn(row, column);
        }
    }
    return {local_db::LocalRawDocumentRecord{
        .documentId = readTextColumn(row, "document_id"),
        .documentPath = readTextColumn(row, "document_path"),
        .entityKind = readChoiceColumn<LocalSyncEntityKind>(row, "entity_kind"),
        .receivedAtMilliseconds = readIntegerColumn(row, "received_at_milliseconds"),
        .recordState = readChoiceColumn<local_db::LocalSyncRecordState>(row, "record_state"),
        .taggedPayload = readTextColumn(row, "tagged_payload"),
        .updatedAtNanoseconds = readIntegerColumn(row, "updated_at_nanoseconds"),
        .updatedAtSeconds = readIntegerColumn(row, "updated_at_seconds"),
        .workspaceId = domain::toCanonicalText(readOptionalTextColumn(row, "workspace_id")),
    }};
}

local_db::LocalAttachmentCacheEvictionRecord decodeAttachmentCacheEvictionRow(
    const SqlRow& row, const domain::WorkspaceId& workspaceId) {
    const std::string rowWorkspaceId = readTextColumn(row, "workspace_id");
    const std::int64_t generation = readIntegerColumn(row, "generation");
    if (rowWorkspaceId != workspaceId.value || generation < 0 ||
        generation > kMaximumEvictionGeneration) {
        throw SqlRecordError::invalidColumn("generation");
    }
    const std::string kind = readTextColumn(row, "kind");
    const auto attachmentId = readOptionalTextColumn(row, "attachment_id");
    if (kind == local_db::kWorkspaceReconcileKind && !attachmentId) {
        return {local_db::WorkspaceCacheReconcile{.generation = generation,
                                                  .workspaceId = workspaceId}};
    }
    if (kind == local_db::kAttachmentEvictionKind && attachmentId && generation >= 1) {
        auto identity = domain::AttachmentLogic::createTaskAttachmentIdentity(*attachmentId);
        if (!identity) {
            throw identity.error();
        }
        return {local_db::AttachmentCacheEviction{.attachmentId = std::move(identity->id),
                                                  .generation = generation,
                                                  .workspaceId = workspaceId}};
    }
    throw SqlRecordError::invalidColumn("attachment_id");
}

std::vector<local_db::LocalAttachmentCacheEvictionRecord> readPendingAttachmentCacheEvictionRows(
    SqlConnection& connection, const domain::WorkspaceId& workspaceId,
    SqlUnreadableRows& unreadable) {
    return fetchReadableRows(
        connection,
        "SELECT * FROM pending_attachment_cache_evictions WHERE workspace_id = ? ORDER BY "
        "generation ASC",
        {local_db::SQLiteValue::text(workspaceId.value)}, kPendingEvictionsTable, unreadable,
        [&workspaceId](const SqlRow& row) {
            return decodeAttachmentCacheEvictionRow(row, workspaceId);
        });
}

}  // namespace quorla::persistence
