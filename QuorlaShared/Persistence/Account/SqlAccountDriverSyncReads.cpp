// The sync bookkeeping reads of the account driver.
#include <string>

#include "Domain/Time/Instant.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/Rows/RawDocumentPageRead.h"
#include "Persistence/Rows/RowDecoding.h"
#include "Persistence/Rows/SyncRowDecoders.h"
#include "SyncContract/Cursor/CursorLogic.h"

namespace quorla::persistence {
namespace {

// The value of a rule's answer, or its refusal thrown.
template <class Value>
Value acceptedOrThrown(std::expected<Value, domain::DomainError> answer) {
    if (!answer) {
        // The domain error itself is thrown. Used inside a row decoder, it leaves the decoder and
        // reaches the row reading helper that called it.
        throw answer.error();
    }
    return std::move(*answer);
}

// The resume point of a stored position; none unless its id and both halves of its time are
// there.
std::optional<sync::SyncCursor> storedCursor(const local_db::LocalSyncCursorRecord& record) {
    // A position with, say, an id and seconds but no nanoseconds is no cursor at all. Filling the
    // gap with zero would make up a resume point that was not stored.
    if (!record.documentId || !record.updatedAtSeconds || !record.updatedAtNanoseconds) {
        return std::nullopt;
    }
    // The rule takes doubles, which hold whole numbers exactly up to 2^53, about 9.0e15, so
    // ordinary second and nanosecond values pass through unchanged. A refusal is thrown like the
    // ones below.
    auto updatedAt = acceptedOrThrown(
        domain::InstantLogic::createInstant(static_cast<double>(*record.updatedAtSeconds),
                                            static_cast<double>(*record.updatedAtNanoseconds)));
    auto workspaceId =
        acceptedOrThrown(domain::Identifiers::createWorkspaceId(record.workspaceId.value));
    return acceptedOrThrown(sync::CursorLogic::createSyncCursor({
        .collection = record.collection,
        .documentId = record.documentId->value,
        .updatedAt = updatedAt,
        .workspaceId = std::move(workspaceId),
    }));
}

}  // namespace

local_db::LocalSyncCollectionProgress SqlAccountDriver::readCollectionProgress(
    const domain::WorkspaceId& workspaceId, sync::SyncCollection collection) {
    return pool_->read([&](SqlConnection& reader) {
        // When there is no progress to read for this workspace and collection, the default record
        // at the end is returned, so callers need not handle absence.
        return readableRowIfAny(
                   reader.fetchOne(
                       "SELECT * FROM sync_cursors WHERE workspace_id = ? AND collection = ?",
                       {boundText(workspaceId.value), boundRawValue(collection)}),
                   kSyncCursorsTable, *unreadable_,
                   [](const SqlRow& row) {
                       const auto record = decodeSyncCursorRow(row);
                       // This flag is read from the row directly because the progress needs it
                       // beside what the decoded record supplies.
                       const bool rereadPending = readFlagColumn(row, "reread_pending");
                       // The cursor and the two flags are independent: an incomplete position
                       // empties the cursor but leaves both flags as stored.
                       return local_db::LocalSyncCollectionProgress{
                           .cursor = storedCursor(record),
                           .initialSyncCompleted = record.initialSyncCompleted,
                           .rereadPending = rereadPending,
                       };
                   })
            .value_or(local_db::LocalSyncCollectionProgress{});
    });
}

std::vector<local_db::PendingWorkspaceArtifactCleanupRecord>
SqlAccountDriver::readPendingWorkspaceArtifactCleanups(const domain::UserId& userId) {
    return pool_->read([&](SqlConnection& reader) {
        return fetchReadableRows(
            reader,
            "SELECT * FROM pending_workspace_artifact_cleanups WHERE user_id = ? ORDER BY "
            "workspace_id ASC",
            {boundText(userId.value)}, kArtifactCleanupsTable, *unreadable_, [](const SqlRow& row) {
                // Both ids go through the domain rules again although the query already fixed the
                // user, so a record is built only from ids those rules accept.
                auto user = readTextColumn(row, "user_id");
                auto workspace = readTextColumn(row, "workspace_id");
                return local_db::PendingWorkspaceArtifactCleanupRecord{
                    .userId = acceptedOrThrown(domain::Identifiers::createUserId(std::move(user))),
                    .workspaceId = acceptedOrThrown(
                        domain::Identifiers::createWorkspaceId(std::move(workspace))),
                };
            });
    });
}

std::vector<local_db::LocalAttachmentCacheEvictionRecord>
SqlAccountDriver::readPendingAttachmentCacheEvictions(const domain::WorkspaceId& workspaceId) {
    // The row reader takes the connection as an argument; this method only lends it one from the
    // pool along with the record of unreadable rows.
    return pool_->read([&](SqlConnection& reader) {
        return readPendingAttachmentCacheEvictionRows(reader, workspaceId, *unreadable_);
    });
}

std::vector<domain::WorkspaceId>
SqlAccountDriver::readPendingAttachmentCacheEvictionWorkspaceIds() {
    return pool_->read([this](SqlConnection& reader) {
        // DISTINCT gives a workspace with three waiting evictions once, and the ordering makes
        // repeated reads comparable. An empty table gives an empty vector.
        return fetchReadableRows(
            reader,
            "SELECT DISTINCT workspace_id FROM pending_attachment_cache_evictions ORDER BY "
            "workspace_id ASC",
            {}, kPendingEvictionsTable, *unreadable_, [](const SqlRow& row) {
                // A stored id the rule refuses throws within the decoder, before it can join the
                // result.
                return acceptedOrThrown(
                    domain::Identifiers::createWorkspaceId(readTextColumn(row, "workspace_id")));
            });
    });
}

}  // namespace quorla::persistence
