/*
 * Moves a user config state into a migrated account database and back out. Raw documents and
 * failures share their tables with the other sync kinds, so each statement on those tables is
 * limited to `USER_CONFIG` rows, while `user_configs` is handled whole. Setting a state clears
 * those rows and writes the new ones in one pool write; reading decodes them into maps keyed by
 * document path or user id. The driver under test uses the same pool.
 */
#include "Persistence/testing/SqlUserConfigStore.h"

#include <cstdint>
#include <utility>

#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Rows/UserConfigRowDecoder.h"
#include "Persistence/UserConfig/UserConfigDatabaseDriver.h"
#include "Persistence/UserConfig/UserConfigDatabaseTransaction.h"
#include "Persistence/testing/MigratedPool.h"

namespace quorla::persistence::testing {
namespace {

using local_db::LocalUserConfigEntityKind;
using local_db::testing::UserConfigStoreState;

UserConfigStoreState readUserConfigState(SqlConnection& reader) {
    UserConfigStoreState state;
    for (const SqlRow& row : reader.fetchAll(
             "SELECT * FROM firestore_raw_documents WHERE entity_kind = 'USER_CONFIG'")) {
        // Nothing is caught around these reads, so an exception from one column ends the whole
        // read; `SqlSyncStore` instead collects the paths of raw documents it cannot decode.
        local_db::LocalUserConfigRawDocumentRecord record{
            .documentId = readTextColumn(row, "document_id"),
            .documentPath = readTextColumn(row, "document_path"),
            .entityKind = readChoiceColumn<LocalUserConfigEntityKind>(row, "entity_kind"),
            .receivedAtMilliseconds = readIntegerColumn(row, "received_at_milliseconds"),
            .recordState = readChoiceColumn<local_db::LocalSyncRecordState>(row, "record_state"),
            .taggedPayload = readTextColumn(row, "tagged_payload"),
            .updatedAtNanoseconds = readIntegerColumn(row, "updated_at_nanoseconds"),
            .updatedAtSeconds = readIntegerColumn(row, "updated_at_seconds"),
            .workspaceId = domain::toCanonicalText(readOptionalTextColumn(row, "workspace_id"))};
        // The path is copied into the key before the record is moved, since a pair builds its
        // first member before its second.
        state.rawDocuments.emplace(record.documentPath.value, std::move(record));
    }
    for (const SqlRow& row :
         reader.fetchAll("SELECT * FROM sync_failures WHERE entity_kind = 'USER_CONFIG'")) {
        local_db::LocalUserConfigFailureRecord failure{
            .documentId = readTextColumn(row, "document_id"),
            .documentPath = readTextColumn(row, "document_path"),
            .entityKind = readChoiceColumn<LocalUserConfigEntityKind>(row, "entity_kind"),
            .errorCode = readTextColumn(row, "error_code"),
            .failedAtMilliseconds = readIntegerColumn(row, "failed_at_milliseconds"),
            .projectionVersion = readIntegerColumn(row, "projection_version"),
            .workspaceId = domain::toCanonicalText(readOptionalTextColumn(row, "workspace_id"))};
        state.syncFailures.emplace(failure.documentPath.value, std::move(failure));
    }
    for (const SqlRow& row : reader.fetchAll("SELECT * FROM user_configs")) {
        auto config = decodeUserConfigRow(row);
        state.userConfigs.emplace(config.uid.value, std::move(config));
    }
    return state;
}

}  // namespace

// The pool needs the folder's file and the driver needs the pool, so the class must declare the
// three in that order: initialisation follows declaration, not this list.
SqlUserConfigStore::SqlUserConfigStore()
    : pool_(openMigratedPool(folder_.file())),
      driver_(std::make_shared<local_db::testing::InstrumentedUserConfigDriver>(
          std::make_shared<UserConfigDatabaseDriver>(pool_))) {}

local_db::testing::UserConfigStoreFactory SqlUserConfigStore::factory() {
    return [] { return std::make_unique<SqlUserConfigStore>(); };
}

std::shared_ptr<local_db::testing::InstrumentedUserConfigDriver> SqlUserConfigStore::driver() {
    return driver_;
}

void SqlUserConfigStore::setState(const UserConfigStoreState& state) {
    pool_->write([&state](SqlConnection& writer) {
        // The filter leaves documents of other kinds in place, so a `TASK` row survives a new user
        // config state.
        writer.execute("DELETE FROM firestore_raw_documents WHERE entity_kind = 'USER_CONFIG'");
        writer.execute("DELETE FROM sync_failures WHERE entity_kind = 'USER_CONFIG'");
        writer.execute("DELETE FROM user_configs");
        UserConfigDatabaseTransaction rows(writer);
        // The map keys are not written; each record is stored under its own path or user id. An
        // entry whose key differs from its record would come back under the record's value.
        for (const auto& [path, record] : state.rawDocuments) {
            rows.upsertRawDocument(record);
        }
        for (const auto& [path, failure] : state.syncFailures) {
            rows.upsertSyncFailure(failure);
        }
        for (const auto& [user, config] : state.userConfigs) {
            rows.upsertUserConfig(config);
        }
    });
}

UserConfigStoreState SqlUserConfigStore::state() {
    // Reads the tables through the pool, so the result includes what the driver has written as
    // well as what `setState` planted.
    return pool_->read([](SqlConnection& reader) { return readUserConfigState(reader); });
}

}  // namespace quorla::persistence::testing
