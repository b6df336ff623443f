/*
 * Decodes rows of the sync tables: cursors, raw documents and pending attachment cache evictions.
 * A column that breaks its rule throws, and the reading helpers turn that into a report and a
 * skipped or marked row. Raw documents share one template for both row forms, and the eviction
 * read at the end binds its decoder to one workspace.
 */
#include "Persistence/Rows/SyncRowDecoders.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "Domain/Core/NumberChecks.h"
#include "Domain/Task/AttachmentLogic.h"
#include "LocalDBModel/SyncStore/SyncStoreErrorCodes.h"
#include "Persistence/Access/SqlColumnCursor.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlRecordError.h"
#include "Persistence/Rows/RowDecoding.h"

namespace quorla::persistence {
namespace {

using local_db::LocalSyncEntityKind;

// Brought to the column's own integer type, so the range check below compares like with like.
constexpr auto kMaximumEvictionGeneration = static_cast<std::int64_t>(domain::kMaximumSafeInteger);

// Text that matches none of the enum's raw values refuses the column instead of falling back to a
// default.
template <class Enum, class Row>
Enum choiceOf(BasicSqlColumnCursor<Row>& columns, std::string_view column) {
    if (auto choice = domain::fromRawValue<Enum>(columns.text(column))) {
        return *choice;
    }
    throw SqlRecordError::invalidColumn(std::string(column));
}

// One decoding for a fetched row and a row read in place, which copies each text once.
template <class Row>
local_db::LocalRawDocumentReadResult rawDocumentOf(const Row& row) {
    // Lives on between calls, one for each thread and each `Row` type, so fetched rows and rows
    // read in place never share positions.
    thread_local SqlColumnPositions positions;
    BasicSqlColumnCursor<Row> columns(row, positions);
    constexpr std::string_view kUpdateColumns[] = {"updated_at_nanoseconds", "updated_at_seconds"};
    // A non-null update column that is no integer is refused first.
    const std::optional<std::int64_t> nanoseconds = columns.optionalInteger(kUpdateColumns[0]);
    const std::optional<std::int64_t> seconds = columns.optionalInteger(kUpdateColumns[1]);
    // Only both times being NULL makes a failure record; a single NULL goes on and is refused by
    // `present`.
    if (!nanoseconds && !seconds) {
        // This is a result, not a throw, so the row is not reported as unreadable. The columns
        // read here can still refuse it, while `record_state` and `tagged_payload` are not looked
        // at. The time received stands in for the time of failure.
        return {local_db::LocalSyncFailureRecord{
            .documentId = columns.text("document_id"),
            .documentPath = columns.text("document_path"),
            .entityKind = choiceOf<LocalSyncEntityKind>(columns, "entity_kind"),
            .errorCode = local_db::kInvalidRawDocument,
            .failedAtMilliseconds = columns.integer("received_at_milliseconds"),
            .projectionVersion = 1,
            .workspaceId = domain::toCanonicalText(columns.optionalText("workspace_id")),
        }};
    }
    const auto present = [](const std::optional<std::int64_t>& value, std::string_view column) {
        if (!value) {
            throw SqlRecordError::invalidColumn(std::string(column));
        }
        return *value;
    };
    // Braced initializers run in the order written, so this order decides which refused column is
    // named. With a NULL `updated_at_nanoseconds` and an unknown `record_state`, the error names
    // `record_state`.
    return {local_db::LocalRawDocumentRecord{
        .documentId = columns.text("document_id"),
        .documentPath = columns.text("document_path"),
        .entityKind = choiceOf<LocalSyncEntityKind>(columns, "entity_kind"),
        .receivedAtMilliseconds = columns.integer("received_at_milliseconds"),
        .recordState = choiceOf<local_db::LocalSyncRecordState>(columns, "record_state"),
        .taggedPayload = columns.text("tagged_payload"),
        .updatedAtNanoseconds = present(nanoseconds, kUpdateColumns[0]),
        .updatedAtSeconds = present(seconds, kUpdateColumns[1]),
        .workspaceId = domain::toCanonicalText(columns.optionalText("workspace_id")),
    }};
}

}  // namespace

// Each update time may be NULL on its own here; the two are not checked as a pair, unlike those of
// a raw document.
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
    return rawDocumentOf(row);
}

// Has its own name, not an overload, so that it can be passed as a decoder without a cast.
local_db::LocalRawDocumentReadResult decodeRawDocumentRowInPlace(const SqlStatementRow& row) {
    return rawDocumentOf(row);
}

local_db::LocalAttachmentCacheEvictionRecord decodeAttachmentCacheEvictionRow(
    const SqlRow& row, const domain::WorkspaceId& workspaceId) {
    const std::string rowWorkspaceId = readTextColumn(row, "workspace_id");
    const std::int64_t generation = readIntegerColumn(row, "generation");
    // A row of another workspace is refused under the name "generation" too, so that name alone
    // does not tell which check failed.
    if (rowWorkspaceId != workspaceId.value || generation < 0 ||
        generation > kMaximumEvictionGeneration) {
        throw SqlRecordError::invalidColumn("generation");
    }
    const std::string kind = readTextColumn(row, "kind");
    const auto attachmentId = readOptionalTextColumn(row, "attachment_id");
    // A reconcile concerns the whole workspace: it must carry no attachment id, and its generation
    // may be 0.
    if (kind == local_db::kWorkspaceReconcileKind && !attachmentId) {
        return {local_db::WorkspaceCacheReconcile{.generation = generation,
                                                  .workspaceId = workspaceId}};
    }
    // An eviction needs an attachment id and a generation of at least 1.
    if (kind == local_db::kAttachmentEvictionKind && attachmentId && generation >= 1) {
        auto identity = domain::AttachmentLogic::createTaskAttachmentIdentity(*attachmentId);
        if (!identity) {
            // An id of the wrong form throws the domain's own error, not an `invalidColumn`.
            throw identity.error();
        }
        return {local_db::AttachmentCacheEviction{.attachmentId = std::move(identity->id),
                                                  .generation = generation,
                                                  .workspaceId = workspaceId}};
    }
    // Reached by an unknown kind, a reconcile with an attachment id, and an eviction without one
    // or with generation 0; all of them name `attachment_id`.
    throw SqlRecordError::invalidColumn("attachment_id");
}

std::vector<local_db::LocalAttachmentCacheEvictionRecord> readPendingAttachmentCacheEvictionRows(
    SqlConnection& connection, const domain::WorkspaceId& workspaceId,
    SqlUnreadableRows& unreadable) {
    // Lowest generation first. A refused row is reported by workspace and generation and left out,
    // and the rows after it are still returned.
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
