/*
 * Reads the stored raw user-configuration documents once, then handles them one by one. A row is
 * decoded into a plain record, the record is checked and turned into a snapshot input, and the
 * input goes to the sync store. A row that fails to decode, or a record that fails a check,
 * becomes a sync failure instead, and the loop goes on. A document whose payload decodes but does
 * not parse as a configuration still goes to the store, as a failed conversion. Only an error of
 * the store or the database ends the run early.
 */
#include "Persistence/UserConfig/UserConfigRecovery.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "Domain/Time/Instant.h"
#include "FirestoreContract/FirestoreDocumentPath.h"
#include "FirestoreContract/FirestoreRawDocument.h"
#include "FirestoreContract/UserConfig/UserConfigDocument.h"
#include "LocalDBModel/Projection/ProjectionVersion.h"
#include "LocalDBModel/SyncStore/SyncStoreErrorCodes.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlRecordError.h"
#include "Persistence/UserConfig/UserConfigDatabaseDriver.h"

namespace quorla::persistence {
namespace {

using local_db::LocalSyncRecordState;
using local_db::LocalUserConfigEntityKind;

// One stored configuration document as the recovery reads it, column by column.
struct UserConfigRecoveryRecord {
    std::string documentId;
    std::string documentPath;
    std::int64_t received = 0;
    std::string state;
    std::string payload;
    // The update time may be NULL in the table without making the row undecodable; snapshotInput
    // turns such a record away later.
    std::optional<std::int64_t> seconds;
    std::optional<std::int64_t> nanoseconds;
    // Kept although a configuration with a workspace is refused, so that the failure can name the
    // workspace it was stored with.
    std::optional<std::string> workspaceId;
};

// A column of the wrong storage class throws SqlRecordError, which recoverUserConfigs answers by
// salvaging what it can from the row.
UserConfigRecoveryRecord decodeRecoveryRow(const SqlRow& row) {
    return UserConfigRecoveryRecord{
        .documentId = readTextColumn(row, "document_id"),
        .documentPath = readTextColumn(row, "document_path"),
        .received = readIntegerColumn(row, "received_at_milliseconds"),
        .state = readTextColumn(row, "record_state"),
        .payload = readTextColumn(row, "tagged_payload"),
        .seconds = readOptionalIntegerColumn(row, "updated_at_seconds"),
        .nanoseconds = readOptionalIntegerColumn(row, "updated_at_nanoseconds"),
        .workspaceId = readOptionalTextColumn(row, "workspace_id"),
    };
}

// The column read by `read`, or none when it holds another storage class (or the row lacks it).
template <class Value>
std::optional<Value> readIfAny(Value (*read)(const SqlRow&, std::string_view), const SqlRow& row,
                               std::string_view column) {
    // Only a column that does not read is turned into none; other exceptions pass through, so a
    // different fault is not mistaken for a bad column.
    try {
        return read(row, column);
    } catch (const SqlRecordError&) {
        return std::nullopt;
    }
}

// What can still be told of a row that does not decode: the path when it is text (else nothing
// can be recorded), and the other columns where they read, blanks otherwise.
std::optional<UserConfigRecoveryRecord> salvagedRecord(const SqlRow& row) {
    // Read first because the path is the key of a failure row; without it the remaining columns
    // are of no use.
    auto documentPath = readIfAny(&readTextColumn, row, "document_path");
    if (!documentPath) {
        return std::nullopt;
    }
    // State, payload and update time stay blank because recordInvalidDocument does not use them.
    // An unreadable receipt time becomes 0, which is then also the failure's time.
    return UserConfigRecoveryRecord{
        .documentId = readIfAny(&readTextColumn, row, "document_id").value_or(""),
        .documentPath = std::move(*documentPath),
        .received = readIfAny(&readIntegerColumn, row, "received_at_milliseconds").value_or(0),
        .state = {},
        .payload = {},
        .seconds = std::nullopt,
        .nanoseconds = std::nullopt,
        .workspaceId = readIfAny(&readTextColumn, row, "workspace_id"),
    };
}

// The snapshot input of a usable record; none for a malformed one.
std::optional<local_db::ApplyLocalUserConfigSnapshotInput> snapshotInput(
    const UserConfigRecoveryRecord& record) {
    // The id and path must agree: id "u1" is accepted only at the collection path followed by
    // "/u1". Otherwise a document could be applied to a user other than the one its path names.
    if (!domain::Identifiers::createUserId(record.documentId) || record.workspaceId ||
        record.documentPath != std::string(firestore::FirestoreCollectionPaths::userConfigs) + "/" +
                                   record.documentId) {
        return std::nullopt;
    }
    const auto state = domain::fromRawValue<LocalSyncRecordState>(record.state);
    // The presence checks come before the dereferences and rely on short-circuiting. The instant
    // built here is only a range test; the integers themselves are passed on below, so the
    // conversion to double does not alter the stored time.
    if (!state || !record.seconds || !record.nanoseconds ||
        !domain::InstantLogic::createInstant(static_cast<double>(*record.seconds),
                                             static_cast<double>(*record.nanoseconds))) {
        return std::nullopt;
    }
    // Starts as a deletion, which is already complete for a deleted record; the other states
    // replace the conversion further down.
    local_db::ApplyLocalUserConfigSnapshotInput input{
        .conversion = {local_db::LocalSnapshotDeleted{}},
        .raw = {.documentId = record.documentId,
                .documentPath = record.documentPath,
                .entityKind = LocalUserConfigEntityKind::userConfig,
                .receivedAtMilliseconds = record.received,
                .recordState = *state,
                .taggedPayload = record.payload,
                .updatedAt = {.nanoseconds = *record.nanoseconds, .seconds = *record.seconds},
                .workspaceId = std::nullopt}};
    // Returning here leaves the payload of a deleted document undecoded, so a payload that would
    // not decode cannot block its deletion.
    if (*state == LocalSyncRecordState::deleted) {
        return input;
    }
    // A payload that cannot be decoded yields no input at all, unlike the parse failure below,
    // which still yields one.
    const auto body = firestore::decodeFirestoreRawDocument(record.payload);
    if (!body) {
        return std::nullopt;
    }
    auto parsed = firestore::parseUserConfigDocument(record.documentId, *body);
    if (parsed) {
        input.conversion = {
            local_db::LocalSnapshotActive<firestore::UserConfig>{std::move(parsed->entity)}};
    } else {
        // The code and the field are joined by a colon: code "missing" at field "version" would
        // give "missing:version".
        input.conversion = {
            local_db::LocalSnapshotFailed{parsed.error().code + ":" + parsed.error().field}};
    }
    return input;
}

// Stored as received, at the current projection version, keeping the stored workspace.
void recordInvalidDocument(UserConfigDatabaseDriver& failures,
                           const UserConfigRecoveryRecord& record) {
    // The failure carries the time the document was received, not the time of this run, so
    // recording it again at the next open writes the same values.
    const local_db::LocalUserConfigFailureRecord failure{
        .documentId = record.documentId,
        .documentPath = record.documentPath,
        .entityKind = LocalUserConfigEntityKind::userConfig,
        .errorCode = local_db::kInvalidRawDocument,
        .failedAtMilliseconds = record.received,
        .projectionVersion = local_db::kCurrentProjectionVersion.rawValue,
        .workspaceId = record.workspaceId
                           ? std::optional(domain::CanonicalText{*record.workspaceId})
                           : std::nullopt};
    // Each failure has a transaction of its own, so it does not depend on how later documents
    // fare.
    failures.transaction([&failure](local_db::LocalUserConfigSyncTransaction& transaction) {
        transaction.upsertSyncFailure(failure);
    });
}

}  // namespace

void recoverUserConfigs(const AccountDatabase& database,
                        const local_db::LocalUserConfigSyncStore& repository) {
    // The rows are fetched in full before any write starts, so the loop works on a fixed list that
    // its own writes cannot alter.
    const auto rows = database.pool()->read([](SqlConnection& reader) {
        return reader.fetchAll(
            "SELECT * FROM firestore_raw_documents WHERE entity_kind = 'USER_CONFIG' ORDER BY "
            "document_path ASC");
    });
    if (rows.empty()) {
        return;
    }
    UserConfigDatabaseDriver failures(database.pool());
    for (const auto& row : rows) {
        // Declared outside the try block so that only the decoding is guarded; a SqlRecordError
        // thrown while applying is not taken for an undecodable row.
        std::optional<UserConfigRecoveryRecord> record;
        try {
            record = decodeRecoveryRow(row);
        } catch (const SqlRecordError&) {
            // A row no open could ever decode must not fail every open from now on.
            if (const auto salvaged = salvagedRecord(row)) {
                // An error from this write leaves the handler and ends the recovery, as the
                // surrounding try does not cover its own handler.
                recordInvalidDocument(failures, *salvaged);
            }
            continue;
        }
        const auto input = snapshotInput(*record);
        if (!input) {
            recordInvalidDocument(failures, *record);
            continue;
        }
        // A refused apply stops the loop, so the documents after this path are not tried in this
        // run.
        if (const auto applied = repository.applyUserConfigSnapshot(*input); !applied) {
            throw applied.error();
        }
    }
}

}  // namespace quorla::persistence
