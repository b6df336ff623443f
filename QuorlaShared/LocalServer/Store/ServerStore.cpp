/*
 * Keeps documents, accounts, tokens and invitations in one SQLite file. ServerStore opens it,
 * brings its tables to the current version and lends callers a StoreReader or, inside one
 * immediate transaction, a StoreWriter. Each document put or removed takes a stamp and the next
 * change sequence, both counted in the meta table, and joins the writer's list of changes. Once
 * the transaction is through, that list is queued while the writer is still held, and a single
 * publisher thread hands the queue to the observer in commit order.
 */
#include "LocalServer/Store/ServerStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>
#include <utility>

#include <QLoggingCategory>
#include <QScopeGuard>

#include <sqlite3.h>

#include "FirestoreContract/FirestoreRawDocument.h"
#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Store/DocumentPath.h"
#include "LocalServer/Store/PrivateFiles.h"
#include "LocalServer/Store/StoredSignInUsers.h"
#include "LocalServer/Store/StoredUploads.h"
#include "LocalServer/Store/StoredWorkspaceFigures.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Access/SqlConnectionPool.h"
#include "Persistence/Access/SqlDatabaseError.h"

namespace quorla::local_server {
namespace {

Q_LOGGING_CATEGORY(storeLog, "quorla.local-server.store")

using local_db::SQLiteValue;
using persistence::SqlConnection;
using persistence::SqlRow;

// Raising this needs a further migration step in prepareSchema, or stores of the previous version
// are refused there. kSchema must list the same tables and columns that the migrations arrive at.
constexpr std::int64_t kSchemaVersion = 3;
constexpr int kBusyTimeoutMilliseconds = 5000;

// Each device's push registration, keyed by the client's installation id; the push token only as
// its SHA-256, as no push is ever sent from here.
constexpr std::string_view kDevicesTable =
    "CREATE TABLE devices (uid TEXT NOT NULL, installation_id TEXT NOT NULL, locale INTEGER NOT "
    "NULL, permission INTEGER NOT NULL,"
    " token_sha256 TEXT, PRIMARY KEY (uid, installation_id)) WITHOUT ROWID";

// The refresh tokens of deleted accounts (as SHA-256), so a refresh with one is told the user is
// gone rather than that the token is unknown.
constexpr std::string_view kEndedRefreshTokensTable =
    "CREATE TABLE ended_refresh_tokens (token_sha256 TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID";

// The invitations by the SHA-256 of their token (lower-case hex, the preview's document id): the
// token itself is never kept. The body is the invitation's own JSON form.
constexpr std::string_view kInvitationsTable =
    "CREATE TABLE invitations (token_sha256 TEXT PRIMARY KEY NOT NULL,"
    " workspace_id TEXT NOT NULL, body TEXT NOT NULL) WITHOUT ROWID";
// Serves invitationsOf, as the table's own key is the token's digest and does not help a search by
// workspace.
constexpr std::string_view kInvitationsIndex =
    "CREATE INDEX invitations_by_workspace ON invitations (workspace_id)";

// The sign-in providers linked to an account, one account per provider's user.
constexpr std::string_view kAccountProvidersTable =
    "CREATE TABLE account_providers (provider_id TEXT NOT NULL, subject TEXT NOT NULL,"
    " uid TEXT NOT NULL REFERENCES accounts (uid) ON DELETE CASCADE,"
    " PRIMARY KEY (provider_id, subject)) WITHOUT ROWID";
// Serves the searches by account in linkedProviders and deleteAccount; the primary key begins with
// the provider.
constexpr std::string_view kAccountProvidersIndex =
    "CREATE INDEX account_providers_by_uid ON account_providers (uid)";

// The tables of the current version, each statement on its own. `documents` keeps the fields its
// queries select by beside the tagged body: the body's "updatedAt" (a timestamp, else NULL), its
// "recordState", "listId", "orderKey" and "status" (each a string, else NULL).
constexpr std::array<std::string_view, 18> kSchema = {
    "CREATE TABLE meta (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
    "CREATE TABLE documents ("
    " name TEXT PRIMARY KEY NOT NULL,"
    " parent TEXT NOT NULL,"
    " collection TEXT NOT NULL,"
    " body TEXT NOT NULL,"
    " create_time_us INTEGER NOT NULL,"
    " update_time_us INTEGER NOT NULL,"
    " updated_at_seconds INTEGER,"
    " updated_at_nanos INTEGER,"
    " record_state TEXT,"
    " change_sequence INTEGER NOT NULL,"
    " list_id TEXT,"
    " order_key TEXT,"
    " task_status TEXT) WITHOUT ROWID",
    "CREATE INDEX documents_by_update ON documents"
    " (parent, collection, updated_at_seconds, updated_at_nanos, name)",
    "CREATE INDEX documents_by_state ON documents"
    " (parent, collection, record_state, updated_at_seconds, updated_at_nanos, name)",
    "CREATE INDEX documents_by_list ON documents"
    " (parent, collection, list_id, record_state, order_key)",
    "CREATE TABLE changes (sequence INTEGER PRIMARY KEY NOT NULL, name TEXT NOT NULL,"
    " deleted INTEGER NOT NULL)",
    "CREATE TABLE memberships (workspace_id TEXT NOT NULL, user_id TEXT NOT NULL,"
    " PRIMARY KEY (workspace_id, user_id)) WITHOUT ROWID",
    "CREATE TABLE accounts (uid TEXT PRIMARY KEY NOT NULL, created_at_us INTEGER NOT NULL,"
    " anonymous INTEGER NOT NULL) WITHOUT ROWID",
    "CREATE TABLE refresh_tokens (token_sha256 TEXT PRIMARY KEY NOT NULL,"
    " uid TEXT NOT NULL REFERENCES accounts (uid) ON DELETE CASCADE,"
    " created_at_us INTEGER NOT NULL) WITHOUT ROWID",
    "CREATE INDEX refresh_tokens_by_uid ON refresh_tokens (uid)",
    "CREATE TABLE operations (uid TEXT NOT NULL, local_operation_id TEXT NOT NULL,"
    " kind TEXT NOT NULL, result BLOB NOT NULL, PRIMARY KEY (uid, local_operation_id))"
    " WITHOUT ROWID",
    kDevicesTable,
    kEndedRefreshTokensTable,
    kInvitationsTable,
    kInvitationsIndex,
    kAccountProvidersTable,
    kAccountProvidersIndex,
    "INSERT INTO meta (key, value) VALUES ('last_stamp_us', 0), ('last_sequence', 0),"
    " ('pruned_through', 0)",
};

// From version 1: the task fields the pushes select by, the kind of each kept answer, the
// devices and the ended refresh tokens. Version
// 1 never wrote an answer, so its operations table is made anew; the new columns are filled from
// the stored bodies afterwards.
constexpr std::array<std::string_view, 8> kMigrationFrom1 = {
    "ALTER TABLE documents ADD COLUMN list_id TEXT",
    "ALTER TABLE documents ADD COLUMN order_key TEXT",
    "ALTER TABLE documents ADD COLUMN task_status TEXT",
    "CREATE INDEX documents_by_list ON documents"
    " (parent, collection, list_id, record_state, order_key)",
    "DROP TABLE operations",
    "CREATE TABLE operations (uid TEXT NOT NULL, local_operation_id TEXT NOT NULL,"
    " kind TEXT NOT NULL, result BLOB NOT NULL, PRIMARY KEY (uid, local_operation_id))"
    " WITHOUT ROWID",
    kDevicesTable,
    kEndedRefreshTokensTable,
};

// From version 2: invitations and linked providers.
constexpr std::array<std::string_view, 4> kMigrationFrom2 = {
    kInvitationsTable,
    kInvitationsIndex,
    kAccountProvidersTable,
    kAccountProvidersIndex,
};

// A missing key throws rather than counting as 0: a counter that began again at 0 would hand out
// sequences and stamps already used.
std::int64_t metaInteger(SqlConnection& sql, std::string_view key) {
    const auto row =
        sql.fetchOne("SELECT value FROM meta WHERE key = ?", {SQLiteValue::text(std::string(key))});
    if (!row) {
        throw persistence::SqlDatabaseError(0, "the store lacks its " + std::string(key));
    }
    return persistence::readIntegerColumn(*row, "value");
}

// This only updates. A key without a row changes nothing and reports nothing, so each key set here
// needs its row from the time the tables are made: the counters get theirs in kSchema, the version
// in prepareSchema.
void setMetaInteger(SqlConnection& sql, std::string_view key, std::int64_t value) {
    sql.execute("UPDATE meta SET value = ? WHERE key = ?",
                {SQLiteValue::integer(value), SQLiteValue::text(std::string(key))});
}

// The body's "updatedAt" when it is a timestamp, and its "recordState", "listId", "orderKey" and
// "status" when they are strings.
struct IndexedFields {
    // Each field starts as NULL and stays so when the body lacks it or holds another type. A NULL
    // never equals anything in SQL, so a document without a "recordState" string is in no query
    // for 'ACTIVE'.
    SQLiteValue updatedSeconds = SQLiteValue::null();
    SQLiteValue updatedNanos = SQLiteValue::null();
    SQLiteValue recordState = SQLiteValue::null();
    SQLiteValue listId = SQLiteValue::null();
    SQLiteValue orderKey = SQLiteValue::null();
    SQLiteValue status = SQLiteValue::null();
};

// An empty string is still a string and is stored as empty text; only a missing field or another
// type becomes NULL.
SQLiteValue textField(const firestore::FirestoreMap& body, std::string_view key) {
    const auto* value = body.find(key);
    const auto* text = value != nullptr ? value->getIf<std::string>() : nullptr;
    return text != nullptr ? SQLiteValue::text(*text) : SQLiteValue::null();
}

IndexedFields indexedFields(const firestore::FirestoreMap& body) {
    IndexedFields fields;
    // Seconds and nanoseconds are set together or not at all, so the two columns are either both
    // NULL or both filled.
    if (const auto* updatedAt = body.find("updatedAt")) {
        if (const auto* timestamp = updatedAt->getIf<firestore::FirestoreTimestampValue>()) {
            fields.updatedSeconds = SQLiteValue::integer(timestamp->seconds());
            fields.updatedNanos = SQLiteValue::integer(timestamp->nanoseconds());
        }
    }
    fields.recordState = textField(body, "recordState");
    fields.listId = textField(body, "listId");
    fields.orderKey = textField(body, "orderKey");
    fields.status = textField(body, "status");
    return fields;
}

// Fills the columns version 2 added from the stored bodies; a body that does not read keeps them
// NULL, as it is reported whenever it is read.
void indexStoredBodies(SqlConnection& sql) {
    // The rows are gathered first and updated after the SELECT has ended, because SQLite does not
    // define what a running scan sees of changes to its own table. Only the names and the indexed
    // fields are kept in memory, not the bodies.
    std::vector<std::pair<std::string, IndexedFields>> rows;
    sql.forEachRow("SELECT name, body FROM documents", {}, [&](SqlRow&& row) {
        const auto body =
            firestore::decodeFirestoreRawDocument(persistence::readTextColumn(row, "body"));
        if (body) {
            rows.emplace_back(persistence::readTextColumn(row, "name"), indexedFields(*body));
        }
    });
    for (auto& [name, fields] : rows) {
        sql.execute(
            "UPDATE documents SET list_id = ?, order_key = ?, task_status = ? WHERE name = ?",
            {fields.listId, fields.orderKey, fields.status, SQLiteValue::text(name)});
    }
}

// The statements come first because indexStoredBodies writes into the columns they add. The
// version becomes 2 and not the current one, so that prepareSchema goes on with migrateFrom2 in
// the same opening.
void migrateFrom1(SqlConnection& sql) {
    for (const auto statement : kMigrationFrom1) {
        sql.execute(statement);
    }
    indexStoredBodies(sql);
    setMetaInteger(sql, "schema_version", 2);
}

void migrateFrom2(SqlConnection& sql) {
    for (const auto statement : kMigrationFrom2) {
        sql.execute(statement);
    }
    setMetaInteger(sql, "schema_version", 3);
}

// Makes the tables of a new file, or brings one of an earlier version to the current one, and
// answers the store's identifier.
std::string prepareSchema(SqlConnection& sql, std::uint32_t fileOwner) {
    // An immediate transaction takes SQLite's write lock at its start, so between the look for
    // "meta" and the creation of the tables no other connection can create them.
    return sql.transaction(
        persistence::SqlTransactionMode::immediate, [fileOwner](SqlConnection& sql) {
            // The presence of "meta" alone tells a used file from a new one. A new file gets the
            // current tables and version straight away and passes over both migrations below.
            if (!sql.tableExists("meta")) {
                for (const auto statement : kSchema) {
                    sql.execute(statement);
                }
                // The identifier is 16 random bytes in hex, 32 characters. It is made only
                // together with the tables; later openings read the same one back at the end of
                // this function.
                sql.execute(
                    "INSERT INTO meta (key, value) VALUES ('schema_version', ?), ('store_id', ?)",
                    {SQLiteValue::integer(kSchemaVersion),
                     SQLiteValue::text(lowerHex(randomBytes(16)))});
            }
            // The version is read again before each step, so the steps chain: a store at 1 is
            // brought to 2 here, then to 3 by the next test.
            if (metaInteger(sql, "schema_version") == 1) {
                migrateFrom1(sql);
            }
            if (metaInteger(sql, "schema_version") == 2) {
                migrateFrom2(sql);
            }
            const auto version = metaInteger(sql, "schema_version");
            // Reached with another number by a store that no step above applies to, for instance
            // one at version 4. The throw comes before the calls below, so they do not run on such
            // a store.
            if (version != kSchemaVersion) {
                throw std::runtime_error("the store was made by another version of the server (" +
                                         std::to_string(version) + ")");
            }
            // These three run at every opening, for a new store and an old one alike, so they have
            // to cope with what an earlier opening made.
            ensureUploadTables(sql);
            ensureSignInUserTable(sql, fileOwner);
            ensureWorkspaceFigures(sql);
            const auto row = sql.fetchOne("SELECT value FROM meta WHERE key = 'store_id'");
            if (!row) {
                throw persistence::SqlDatabaseError(0, "the store lacks its identifier");
            }
            return persistence::readTextColumn(*row, "value");
        });
}

}  // namespace

namespace {

// The readers throw when a column does not hold what is asked for. forEachDocumentRow catches that
// for each row, while documentRow lets it reach its caller.
StoredDocumentRow documentRowOf(const SqlRow& row) {
    return {.path = persistence::readTextColumn(row, "name"),
            .body = persistence::readTextColumn(row, "body"),
            .createTimeMicroseconds = persistence::readIntegerColumn(row, "create_time_us"),
            .updateTimeMicroseconds = persistence::readIntegerColumn(row, "update_time_us"),
            .changeSequence = persistence::readIntegerColumn(row, "change_sequence")};
}

}  // namespace

// The body is decoded before the path is moved out, so the warning can still name the document.
// The row stays in the table; the caller gets none, which document() also answers for a path that
// does not exist.
std::optional<StoredDocument> decodeStoredDocument(StoredDocumentRow&& row) {
    auto body = firestore::decodeFirestoreRawDocument(row.body);
    if (!body) {
        qCWarning(storeLog, "the stored document %s does not read (%s); it is left as it is",
                  row.path.c_str(), body.error().message.c_str());
        return std::nullopt;
    }
    return StoredDocument{.path = std::move(row.path),
                          .body = std::move(*body),
                          .createTimeMicroseconds = row.createTimeMicroseconds,
                          .updateTimeMicroseconds = row.updateTimeMicroseconds,
                          .changeSequence = row.changeSequence};
}

std::optional<StoredDocumentRow> StoreReader::documentRow(std::string_view path) const {
    const auto row = sql_.fetchOne(
        "SELECT name, body, create_time_us, update_time_us, change_sequence FROM documents"
        " WHERE name = ?",
        {SQLiteValue::text(std::string(path))});
    if (!row) {
        return std::nullopt;
    }
    return documentRowOf(*row);
}

std::optional<StoredDocument> StoreReader::document(std::string_view path) const {
    auto row = documentRow(path);
    return row ? decodeStoredDocument(std::move(*row)) : std::nullopt;
}

// The caller's `sql` must select name, body, create_time_us, update_time_us and change_sequence,
// since documentRowOf reads these by name. The count answered includes rows that were skipped:
// with LIMIT 100 and two rows that do not read, onRow runs 98 times and the answer is 100, so a
// full page is still seen as full.
std::size_t StoreReader::forEachDocumentRow(
    std::string_view sql, const std::vector<SQLiteValue>& arguments,
    const std::function<void(StoredDocumentRow&&)>& onRow) const {
    std::size_t selected = 0;
    sql_.forEachRow(sql, arguments, [&](SqlRow&& row) {
        ++selected;
        std::optional<StoredDocumentRow> read;
        try {
            read = documentRowOf(row);
        } catch (const persistence::SqlRecordError& error) {
            qCWarning(storeLog, "a stored document row does not read (%s); it is skipped",
                      error.what());
        }
        // onRow runs outside the try, so an SqlRecordError thrown by the callback itself goes to
        // the caller and is not taken for a row that does not read.
        if (read) {
            onRow(std::move(*read));
        }
    });
    return selected;
}

// Two kinds of rows are dropped on the way: those whose columns do not read, in
// forEachDocumentRow, and those whose body does not decode, here. Each leaves a warning, but the
// caller is not told how many there were.
void StoreReader::forEachDocument(std::string_view sql, const std::vector<SQLiteValue>& arguments,
                                  const std::function<void(StoredDocument&&)>& onDocument) const {
    forEachDocumentRow(sql, arguments, [&](StoredDocumentRow&& row) {
        if (auto document = decodeStoredDocument(std::move(row))) {
            onDocument(std::move(*document));
        }
    });
}

std::vector<LoggedChange> StoreReader::changesAfter(std::int64_t sequence) const {
    // SQLite takes a negative limit for none.
    return changesAfter(sequence, -1);
}

// Only what the log still holds can be answered. With prunedThrough() at 40 and the last sequence
// at 100, asking after 30 gives 41 to 100 with no sign that 31 to 40 are gone, so a caller has to
// compare its sequence with prunedThrough() first.
std::vector<LoggedChange> StoreReader::changesAfter(std::int64_t sequence,
                                                    std::int64_t limit) const {
    std::vector<LoggedChange> changes;
    sql_.forEachRow(
        "SELECT sequence, name, deleted FROM changes WHERE sequence > ? ORDER BY sequence LIMIT ?",
        {SQLiteValue::integer(sequence), SQLiteValue::integer(limit)}, [&](SqlRow&& row) {
            changes.push_back({.sequence = persistence::readIntegerColumn(row, "sequence"),
                               .path = persistence::readTextColumn(row, "name"),
                               .deleted = persistence::readFlagColumn(row, "deleted")});
        });
    return changes;
}

// Taken from the counter in meta and not from the changes table, so the answer holds even when
// pruning has emptied the log.
std::int64_t StoreReader::lastSequence() const {
    return metaInteger(sql_, "last_sequence");
}

std::int64_t StoreReader::lastStamp() const {
    return metaInteger(sql_, "last_stamp_us");
}

// The highest sequence cut from the change log, or 0 as long as prune has cut nothing.
std::int64_t StoreReader::prunedThrough() const {
    return metaInteger(sql_, "pruned_through");
}

// The tasks come in no promised order, as the query has no ORDER BY; a caller that needs one sorts
// by orderKey. That key and the status are optional, because both columns are NULL when the body
// has no such string.
std::vector<IndexedTask> StoreReader::activeTasksOfList(std::string_view parent,
                                                        std::string_view listId) const {
    std::vector<IndexedTask> tasks;
    sql_.forEachRow(
        "SELECT name, order_key, task_status FROM documents WHERE parent = ? AND"
        " collection = 'tasks' AND list_id = ? AND record_state = 'ACTIVE'",
        {SQLiteValue::text(std::string(parent)), SQLiteValue::text(std::string(listId))},
        [&](SqlRow&& row) {
            tasks.push_back({.path = persistence::readTextColumn(row, "name"),
                             .orderKey = persistence::readOptionalTextColumn(row, "order_key"),
                             .status = persistence::readOptionalTextColumn(row, "task_status")});
        });
    return tasks;
}

std::optional<std::string> StoreReader::edgeOrderKeyOfList(std::string_view parent,
                                                           std::string_view listId,
                                                           ListEdge edge) const {
    // SQLite compares the keys byte by byte, which is the client's order for the order keys'
    // ASCII alphabet.
    constexpr std::string_view kFirstOpen =
        "SELECT order_key FROM documents WHERE parent = ? AND collection = 'tasks' AND"
        " list_id = ? AND record_state = 'ACTIVE' AND task_status = 'OPEN' AND"
        " order_key IS NOT NULL ORDER BY order_key LIMIT 1";
    // The two edges differ in more than direction: the last key counts tasks of every status, the
    // first only open ones. With an open task at "b" and finished ones at "a" and "c", firstOpen
    // gives "b" and the other edge "c".
    constexpr std::string_view kLast =
        "SELECT order_key FROM documents WHERE parent = ? AND collection = 'tasks' AND"
        " list_id = ? AND record_state = 'ACTIVE' AND order_key IS NOT NULL"
        " ORDER BY order_key DESC LIMIT 1";
    const auto row = sql_.fetchOne(
        edge == ListEdge::firstOpen ? kFirstOpen : kLast,
        {SQLiteValue::text(std::string(parent)), SQLiteValue::text(std::string(listId))});
    // No row means that no active task with an order key qualifies; a list whose tasks are all
    // finished has no first open key but still has a last one.
    if (!row) {
        return std::nullopt;
    }
    return persistence::readTextColumn(*row, "order_key");
}

// The key is the user together with the client's operation id, so two users may use the same id
// without meeting each other's answers. None means that no answer was recorded under that pair.
std::optional<StoredOperation> StoreReader::operation(std::string_view uid,
                                                      std::string_view localOperationId) const {
    const auto row = sql_.fetchOne(
        "SELECT kind, result FROM operations WHERE uid = ? AND local_operation_id = ?",
        {SQLiteValue::text(std::string(uid)), SQLiteValue::text(std::string(localOperationId))});
    if (!row) {
        return std::nullopt;
    }
    // The result column is read as a blob by hand; any other stored type is reported as an invalid
    // column rather than converted. The bytes are copied into the answer, so it does not depend on
    // the row.
    const auto* result = std::get_if<local_db::SQLiteBlob>(&row->value("result").value);
    if (result == nullptr) {
        throw persistence::SqlRecordError::invalidColumn("result");
    }
    return StoredOperation{.kind = persistence::readTextColumn(*row, "kind"),
                           .result = std::string(result->begin(), result->end())};
}

// Asks the memberships table that indexMembers fills, so no workspace body has to be decoded. A
// workspace that does not exist has no rows and thus no members.
bool StoreReader::isMember(std::string_view workspaceId, std::string_view userId) const {
    return sql_
        .fetchOne(
            "SELECT 1 AS found FROM memberships WHERE workspace_id = ? AND user_id = ?",
            {SQLiteValue::text(std::string(workspaceId)), SQLiteValue::text(std::string(userId))})
        .has_value();
}

std::vector<DeviceRegistration> StoreReader::devices(std::string_view uid) const {
    std::vector<DeviceRegistration> devices;
    sql_.forEachRow(
        "SELECT installation_id, locale, permission, token_sha256 FROM devices WHERE uid = ?"
        " ORDER BY installation_id",
        {SQLiteValue::text(std::string(uid))}, [&](SqlRow&& row) {
            devices.push_back(
                {.installationId = persistence::readTextColumn(row, "installation_id"),
                 .locale = persistence::readIntegerColumn(row, "locale"),
                 .permission = persistence::readIntegerColumn(row, "permission"),
                 .tokenSha256 = persistence::readOptionalTextColumn(row, "token_sha256")});
        });
    return devices;
}

// The reverse of isMember's question, answered from the same table, so it shows the members as of
// the last put or remove of each workspace document.
std::vector<std::string> StoreReader::workspacesOf(std::string_view uid) const {
    std::vector<std::string> workspaces;
    sql_.forEachRow("SELECT workspace_id FROM memberships WHERE user_id = ? ORDER BY workspace_id",
                    {SQLiteValue::text(std::string(uid))}, [&](SqlRow&& row) {
                        workspaces.push_back(persistence::readTextColumn(row, "workspace_id"));
                    });
    return workspaces;
}

std::vector<std::string> StoreReader::documentPathsUnder(std::string_view path) const {
    // Every name below "<path>/" sorts between it and "<path>0", '0' following '/'.
    const std::string first = std::string(path) + "/";
    const std::string past = std::string(path) + "0";
    std::vector<std::string> paths;
    sql_.forEachRow("SELECT name FROM documents WHERE name > ? AND name < ? ORDER BY name",
                    {SQLiteValue::text(first), SQLiteValue::text(past)}, [&](SqlRow&& row) {
                        paths.push_back(persistence::readTextColumn(row, "name"));
                    });
    return paths;
}

// Meant to be asked when refreshTokenOwner gives none: deleteAccount moves an account's token
// digests into this table, so a digest found here belonged to a deleted account.
bool StoreReader::refreshTokenEnded(std::string_view tokenHash) const {
    return sql_
        .fetchOne("SELECT 1 AS ended FROM ended_refresh_tokens WHERE token_sha256 = ?",
                  {SQLiteValue::text(std::string(tokenHash))})
        .has_value();
}

bool StoreReader::accountExists(std::string_view uid) const {
    return sql_
        .fetchOne("SELECT 1 AS found FROM accounts WHERE uid = ?",
                  {SQLiteValue::text(std::string(uid))})
        .has_value();
}

// An account that does not exist counts as anonymous too, so the answer true does not prove that
// there is one; accountExists tells the two apart.
bool StoreReader::accountIsAnonymous(std::string_view uid) const {
    const auto row = sql_.fetchOne("SELECT anonymous FROM accounts WHERE uid = ?",
                                   {SQLiteValue::text(std::string(uid))});
    return !row || persistence::readFlagColumn(*row, "anonymous");
}

// DISTINCT matters because the table's key is provider and subject together: one account may be
// linked to two users of the same provider, which should still be named once.
std::vector<std::string> StoreReader::linkedProviders(std::string_view uid) const {
    std::vector<std::string> providers;
    sql_.forEachRow(
        "SELECT DISTINCT provider_id FROM account_providers WHERE uid = ? ORDER BY provider_id",
        {SQLiteValue::text(std::string(uid))}, [&](SqlRow&& row) {
            providers.push_back(persistence::readTextColumn(row, "provider_id"));
        });
    return providers;
}

// Provider and subject form the primary key, so there is at most one row and the account found is
// unambiguous.
std::optional<std::string> StoreReader::accountOfProvider(std::string_view providerId,
                                                          std::string_view subject) const {
    const auto row = sql_.fetchOne(
        "SELECT uid FROM account_providers WHERE provider_id = ? AND subject = ?",
        {SQLiteValue::text(std::string(providerId)), SQLiteValue::text(std::string(subject))});
    if (!row) {
        return std::nullopt;
    }
    return persistence::readTextColumn(*row, "uid");
}

std::optional<std::string> StoreReader::invitation(std::string_view tokenSha256) const {
    const auto row = sql_.fetchOne("SELECT body FROM invitations WHERE token_sha256 = ?",
                                   {SQLiteValue::text(std::string(tokenSha256))});
    if (!row) {
        return std::nullopt;
    }
    return persistence::readTextColumn(*row, "body");
}

// Answers the digests the invitations are kept under, which is what invitation() and
// removeInvitation() take.
std::vector<std::string> StoreReader::invitationsOf(std::string_view workspaceId) const {
    std::vector<std::string> digests;
    sql_.forEachRow(
        "SELECT token_sha256 FROM invitations WHERE workspace_id = ? ORDER BY token_sha256",
        {SQLiteValue::text(std::string(workspaceId))},
        [&](SqlRow&& row) { digests.push_back(persistence::readTextColumn(row, "token_sha256")); });
    return digests;
}

// The argument is compared as it is with the stored digests; nothing here hashes it. None comes
// back for a token never issued as well as for one of a deleted account.
std::optional<std::string> StoreReader::refreshTokenOwner(std::string_view tokenHash) const {
    const auto row = sql_.fetchOne("SELECT uid FROM refresh_tokens WHERE token_sha256 = ?",
                                   {SQLiteValue::text(std::string(tokenHash))});
    if (!row) {
        return std::nullopt;
    }
    return persistence::readTextColumn(*row, "uid");
}

// Gives a stamp above all earlier ones even when the clock stands still or steps back. After 1000,
// a reading of 990 gives 1001 and a later reading of 1500 gives 1500. The last stamp is read from
// meta once per writer and written back each time, so the next writer goes on from it.
std::int64_t StoreWriter::stamp() {
    if (!lastStamp_) {
        lastStamp_ = metaInteger(sql_, "last_stamp_us");
    }
    const auto now = clock_.nowMicroseconds();
    lastStamp_ = std::max(now, *lastStamp_ + 1);
    setMetaInteger(sql_, "last_stamp_us", *lastStamp_);
    return *lastStamp_;
}

// The number and its log row are written together in the caller's transaction, so sequences grow
// by one without gaps. The counter is not derived from the log's rows, since prune removes these.
std::int64_t StoreWriter::logChange(std::string_view path, bool deleted) {
    const auto sequence = metaInteger(sql_, "last_sequence") + 1;
    setMetaInteger(sql_, "last_sequence", sequence);
    sql_.execute("INSERT INTO changes (sequence, name, deleted) VALUES (?, ?, ?)",
                 {SQLiteValue::integer(sequence), SQLiteValue::text(std::string(path)),
                  SQLiteValue::integer(deleted ? 1 : 0)});
    return sequence;
}

// The members of a workspace document are its "members" map's keys; the read rules ask for them
// on every read, so they are kept in a table of their own.
void StoreWriter::indexMembers(std::string_view path, const firestore::FirestoreMap* body) {
    const auto place = parseDocumentPath(path);
    // Only a top-level workspace document passes. "workspaces/w1" has an empty parent, while
    // "workspaces/w1/tasks/t1" has the parent "workspaces/w1" and leaves the table alone.
    if (!place || !place->parent.empty() || place->collection != "workspaces") {
        return;
    }
    // The rows are replaced as a whole: without the delete, someone taken out of the map would
    // remain a member. A null body, which remove passes, or a "members" that is no map ends with
    // no members at all.
    sql_.execute("DELETE FROM memberships WHERE workspace_id = ?", {SQLiteValue::text(place->id)});
    const auto* members = body != nullptr ? body->find("members") : nullptr;
    const auto* map = members != nullptr ? members->getIf<firestore::FirestoreMap>() : nullptr;
    if (map == nullptr) {
        return;
    }
    // Each key makes a member, whatever its value in the map is.
    for (const auto& key : map->keys()) {
        sql_.execute("INSERT OR IGNORE INTO memberships (workspace_id, user_id) VALUES (?, ?)",
                     {SQLiteValue::text(place->id), SQLiteValue::text(key)});
    }
}

// Path and body are checked before the first statement, so an invalid_argument leaves no stamp or
// sequence spent. After that the order is fixed by what the row needs: stamp, creation time and
// sequence first, then the row, then the membership index.
StoredDocument StoreWriter::put(std::string_view path, const firestore::FirestoreMap& body) {
    const auto place = parseDocumentPath(path);
    if (!place) {
        throw std::invalid_argument("not a document path: " + std::string(path));
    }
    auto text = firestore::encodeFirestoreRawDocument(body);
    if (!text) {
        throw std::invalid_argument(text.error().message);
    }
    // What every later read gives back (the tagged form keeps whole numbers as integers and
    // timestamp-shaped maps as timestamps): listeners and the index see exactly that.
    auto stored = firestore::decodeFirestoreRawDocument(*text);
    if (!stored) {
        throw std::invalid_argument(stored.error().message);
    }
    const auto updateTime = stamp();
    // A document keeps its creation time through later puts. A new one has equal creation and
    // update times, and one that was removed and is put again counts as new.
    const auto existing = sql_.fetchOne("SELECT create_time_us FROM documents WHERE name = ?",
                                        {SQLiteValue::text(std::string(path))});
    const auto createTime =
        existing ? persistence::readIntegerColumn(*existing, "create_time_us") : updateTime;
    const auto sequence = logChange(path, false);
    const auto fields = indexedFields(*stored);
    // The update branch leaves out parent, collection and create_time_us: the first two follow
    // from the name, which is the key, and the third must stay. A new indexed column has to be
    // added to the column list, the values and the update branch alike, or it keeps its old
    // content on the second put.
    sql_.execute(
        "INSERT INTO documents (name, parent, collection, body, create_time_us, update_time_us,"
        " updated_at_seconds, updated_at_nanos, record_state, change_sequence, list_id, order_key,"
        " task_status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
        " ON CONFLICT (name) DO UPDATE SET body = excluded.body,"
        " update_time_us = excluded.update_time_us,"
        " updated_at_seconds = excluded.updated_at_seconds,"
        " updated_at_nanos = excluded.updated_at_nanos, record_state = excluded.record_state,"
        " change_sequence = excluded.change_sequence, list_id = excluded.list_id,"
        " order_key = excluded.order_key, task_status = excluded.task_status",
        {SQLiteValue::text(std::string(path)), SQLiteValue::text(place->parent),
         SQLiteValue::text(place->collection), SQLiteValue::text(std::move(*text)),
         SQLiteValue::integer(createTime), SQLiteValue::integer(updateTime), fields.updatedSeconds,
         fields.updatedNanos, fields.recordState, SQLiteValue::integer(sequence), fields.listId,
         fields.orderKey, fields.status});
    indexMembers(path, &*stored);
    // The document is held by a shared pointer to const, so copies of the change list, such as the
    // one queued and the one write() returns, share one body instead of copying it.
    auto document =
        std::make_shared<const StoredDocument>(StoredDocument{.path = std::string(path),
                                                              .body = std::move(*stored),
                                                              .createTimeMicroseconds = createTime,
                                                              .updateTimeMicroseconds = updateTime,
                                                              .changeSequence = sequence});
    // Each put adds an entry of its own: a path put twice in one write appears twice, with rising
    // sequences, and the later entry is the current state.
    changes_.push_back({.sequence = sequence,
                        .path = std::string(path),
                        .document = document,
                        .stampMicroseconds = updateTime});
    return *document;
}

// Removes just the one document. Those below it stay and have to be removed one by one, for which
// documentPathsUnder gives the names.
bool StoreWriter::remove(std::string_view path) {
    sql_.execute("DELETE FROM documents WHERE name = ?", {SQLiteValue::text(std::string(path))});
    // changes() counts the rows of the latest statement, so it must be asked before any other one
    // runs. With no row deleted, nothing is logged and no stamp is taken.
    if (sql_.changes() == 0) {
        return false;
    }
    const auto sequence = logChange(path, true);
    indexMembers(path, nullptr);
    forgetFigures(path);
    // A null document marks a removal. Its stamp is in no document row, but stamp() also raises
    // the counter in meta, so a later put of the same path gets a higher update time.
    changes_.push_back({.sequence = sequence,
                        .path = std::string(path),
                        .document = nullptr,
                        .stampMicroseconds = stamp()});
    return true;
}

// A plain INSERT on purpose of the key: a second answer for the same user and operation breaks the
// primary key instead of replacing the first. Callers therefore look with operation() before they
// do the work.
void StoreWriter::recordOperation(std::string_view uid, std::string_view localOperationId,
                                  std::string_view kind, std::string_view result) {
    sql_.execute(
        "INSERT INTO operations (uid, local_operation_id, kind, result) VALUES (?, ?, ?, ?)",
        {SQLiteValue::text(std::string(uid)), SQLiteValue::text(std::string(localOperationId)),
         SQLiteValue::text(std::string(kind)),
         SQLiteValue::blob(local_db::SQLiteBlob(result.begin(), result.end()))});
}

// Answers whether anything changed, so registering the same device with the same values again
// writes nothing and gives false.
bool StoreWriter::registerDevice(std::string_view uid, const DeviceRegistration& device) {
    const auto token =
        device.tokenSha256 ? SQLiteValue::text(*device.tokenSha256) : SQLiteValue::null();
    const std::vector<SQLiteValue> key = {SQLiteValue::text(std::string(uid)),
                                          SQLiteValue::text(device.installationId)};
    // The token is compared with IS because it may be NULL: with "=", a registration without a
    // token would never match itself and would be written each time.
    const auto same = sql_.fetchOne(
        "SELECT 1 AS same FROM devices WHERE uid = ? AND installation_id = ? AND locale = ? AND"
        " permission = ? AND token_sha256 IS ?",
        {key[0], key[1], SQLiteValue::integer(device.locale),
         SQLiteValue::integer(device.permission), token});
    if (same) {
        return false;
    }
    // The key is user and installation, so a changed registration replaces the old row and a
    // device never has two for one user.
    sql_.execute(
        "INSERT OR REPLACE INTO devices (uid, installation_id, locale, permission, token_sha256)"
        " VALUES (?, ?, ?, ?, ?)",
        {key[0], key[1], SQLiteValue::integer(device.locale),
         SQLiteValue::integer(device.permission), token});
    return true;
}

// Forgets the account's tokens, devices, kept answers and provider links. Documents and
// memberships are not touched here.
void StoreWriter::deleteAccount(std::string_view uid) {
    const std::vector<SQLiteValue> user = {SQLiteValue::text(std::string(uid))};
    // This has to come before the tokens are deleted, as it copies their digests from that table.
    // OR IGNORE passes over a digest that is already recorded as ended.
    sql_.execute(
        "INSERT OR IGNORE INTO ended_refresh_tokens (token_sha256)"
        " SELECT token_sha256 FROM refresh_tokens WHERE uid = ?",
        user);
    sql_.execute("DELETE FROM refresh_tokens WHERE uid = ?", user);
    sql_.execute("DELETE FROM devices WHERE uid = ?", user);
    sql_.execute("DELETE FROM operations WHERE uid = ?", user);
    sql_.execute("DELETE FROM account_providers WHERE uid = ?", user);
    // The account goes last, after the rows in refresh_tokens and account_providers that refer to
    // it, so the deletion does not hang on the tables' cascades.
    sql_.execute("DELETE FROM accounts WHERE uid = ?", user);
}

// The creation time comes from stamp() and thus lies above every earlier stamp. No entry joins
// changes_, so a write that only creates an account is neither pruned for nor published.
void StoreWriter::createAccount(std::string_view uid, bool anonymous) {
    sql_.execute("INSERT INTO accounts (uid, created_at_us, anonymous) VALUES (?, ?, ?)",
                 {SQLiteValue::text(std::string(uid)), SQLiteValue::integer(stamp()),
                  SQLiteValue::integer(anonymous ? 1 : 0)});
}

// The account must exist already, as the link refers to it. A provider's user who is linked to
// some account breaks the primary key, so a link is never moved silently; the account stops being
// anonymous only after the insert went through.
void StoreWriter::linkProvider(std::string_view uid, std::string_view providerId,
                               std::string_view subject) {
    sql_.execute("INSERT INTO account_providers (provider_id, subject, uid) VALUES (?, ?, ?)",
                 {SQLiteValue::text(std::string(providerId)),
                  SQLiteValue::text(std::string(subject)), SQLiteValue::text(std::string(uid))});
    sql_.execute("UPDATE accounts SET anonymous = 0 WHERE uid = ?",
                 {SQLiteValue::text(std::string(uid))});
}

// Storing under a digest already there replaces workspace and body, so this serves both for a new
// invitation and for changing one.
void StoreWriter::putInvitation(std::string_view tokenSha256, std::string_view workspaceId,
                                std::string_view body) {
    sql_.execute(
        "INSERT INTO invitations (token_sha256, workspace_id, body) VALUES (?, ?, ?)"
        " ON CONFLICT (token_sha256) DO UPDATE SET workspace_id = excluded.workspace_id,"
        " body = excluded.body",
        {SQLiteValue::text(std::string(tokenSha256)), SQLiteValue::text(std::string(workspaceId)),
         SQLiteValue::text(std::string(body))});
}

// A digest that is not there is no error and is not reported.
void StoreWriter::removeInvitation(std::string_view tokenSha256) {
    sql_.execute("DELETE FROM invitations WHERE token_sha256 = ?",
                 {SQLiteValue::text(std::string(tokenSha256))});
}

// `tokenHash` must be in the form that refreshTokenOwner is asked with later, since both store and
// search use it unchanged. An account may hold several tokens at once, as only the digest is
// unique.
void StoreWriter::addRefreshToken(std::string_view tokenHash, std::string_view uid) {
    sql_.execute("INSERT INTO refresh_tokens (token_sha256, uid, created_at_us) VALUES (?, ?, ?)",
                 {SQLiteValue::text(std::string(tokenHash)), SQLiteValue::text(std::string(uid)),
                  SQLiteValue::integer(stamp())});
}

ServerStore::ServerStore(const std::filesystem::path& file, const ServerClock& clock,
                         StoreLimits limits)
    : file_(file), clock_(clock), limits_(limits) {
    ensurePrivateFile(file);
    // ensurePrivateFile has made the file by now, so there is an owner to read even for a new
    // store. prepareSchema passes it to ensureSignInUserTable.
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        throw std::filesystem::filesystem_error("the store's file cannot be read", file,
                                                std::error_code(errno, std::generic_category()));
    }
    try {
        pool_ = std::make_unique<persistence::SqlConnectionPool>(
            file,
            persistence::SqlConnectionPoolOptions{
                .readerCount = kReaders, .busyTimeoutMilliseconds = kBusyTimeoutMilliseconds});
        storeId_ = pool_->withWriter(
            [owner = status.st_uid](SqlConnection& sql) { return prepareSchema(sql, owner); });
    } catch (const persistence::SqlDatabaseError& error) {
        // A file that is no store, or a damaged one, is left as it is: a new store would quietly
        // forget every account.
        if (error.resultCode() != SQLITE_NOTADB && error.resultCode() != SQLITE_CORRUPT) {
            throw;
        }
        throw std::runtime_error("the store " + file.string() + " does not read (" + error.what() +
                                 "); move it away to start with a new store (every account it "
                                 "holds is then forgotten)");
    }
    // Started last, when pool and schema are ready: if opening throws, no thread has been started
    // that would need stopping.
    publisher_ = std::jthread([this](const std::stop_token& stop) { publishCommits(stop); });
}

// The jthread member asks its thread to stop and joins it, so destroying the store waits for the
// publisher, including an observer call that is under way.
ServerStore::~ServerStore() = default;

// Keeps the newest changeLogEntries entries. With a limit of 1000 and a last sequence of 1500 it
// deletes up to 500 and leaves 501 to 1500. With a last sequence of 800 the result is -200, not
// above the starting mark of 0, so nothing happens.
void ServerStore::prune(StoreWriter& writer, SqlConnection& sql) {
    const auto last = writer.lastSequence();
    const auto keepFrom = last - limits_.changeLogEntries;
    if (keepFrom <= writer.prunedThrough()) {
        return;
    }
    sql.execute("DELETE FROM changes WHERE sequence <= ?", {SQLiteValue::integer(keepFrom)});
    // The mark moves in the same transaction as the deletion, so a reader does not find entries
    // gone that prunedThrough() still promises.
    setMetaInteger(sql, "pruned_through", keepFrom);
}

// Runs `body` with a writer that lives only for this call, so `body` must not keep a reference to
// it. The answer lists the document changes in the order they were made; it is empty when only
// accounts, tokens, devices or invitations were written.
std::vector<DocumentChange> ServerStore::write(const std::function<void(StoreWriter&)>& body) {
    auto changes = pool_->withWriter([&](SqlConnection& writerConnection) {
        auto committed = writerConnection.transaction(
            persistence::SqlTransactionMode::immediate, [&](SqlConnection& sql) {
                StoreWriter writer(sql, clock_);
                body(writer);
                // The log and the workspace figures follow document changes, so a write without
                // any skips both.
                if (!writer.changes().empty()) {
                    prune(writer, sql);
                    markWorkspaceFiguresCurrent(sql, writer.lastSequence());
                }
                return writer.changes();
            });
        // Queued while the writer is held, so that commits reach the observer in their order.
        if (!committed.empty()) {
            const std::lock_guard lock(publishedMutex_);
            published_.push_back(committed);
        }
        return committed;
    });
    // Signalled after the writer and the mutex are free, so the woken publisher need not wait for
    // them. One signal is enough, as only one thread waits.
    if (!changes.empty()) {
        committed_.notify_one();
    }
    return changes;
}

void ServerStore::publishCommits(const std::stop_token& stop) {
    while (true) {
        std::vector<DocumentChange> next;
        {
            std::unique_lock lock(publishedMutex_);
            // When a stop is asked for, the wait still answers true while the queue holds
            // something. The commits already queued are therefore delivered before the thread
            // ends, and the observer may be called while the store is being destroyed.
            if (!committed_.wait(lock, stop, [this] { return !published_.empty(); })) {
                return;
            }
            next = std::move(published_.front());
            published_.pop_front();
        }
        // The queue's mutex is already released here, so a slow observer delays later deliveries
        // but not the writers that add to the queue.
        const std::lock_guard turn(observerTurn_);
        // Without an observer the commit is taken off the queue and dropped; one set later does
        // not receive it.
        if (observer_) {
            observer_(next);
        }
    }
}

// The body must not keep the reader, which is gone when the call returns. A database error always
// reaches the caller; the log gets it only once per SQLite result code for the life of the store,
// so a lasting fault does not fill it.
void ServerStore::read(const std::function<void(const StoreReader&)>& body) const {
    try {
        pool_->read([&](SqlConnection& sql) {
            const StoreReader reader(sql);
            body(reader);
        });
    } catch (const persistence::SqlDatabaseError& error) {
        bool first = false;
        {
            const std::lock_guard lock(reportedMutex_);
            // insert tells through `second` whether the code is new. The set needs its mutex
            // because several reads may fail at the same time.
            first = reportedFailures_.insert(error.resultCode()).second;
        }
        if (first) {
            qCWarning(storeLog, "the store %s could not be read: %s", file_.c_str(), error.what());
        }
        throw;
    }
}

void ServerStore::readDocuments(const std::function<void(const StoreReader&)>& body) const {
    // A turn is taken before a pool connection, so callers wait here without holding one. The body
    // must not call readDocuments again: the inner call would wait for a turn while the outer one
    // keeps its own.
    documentReads_.acquire();
    // The guard gives the turn back also when the read throws; otherwise each failure would cost
    // one for good.
    const auto release = qScopeGuard([this] { documentReads_.release(); });
    read(body);
}

void ServerStore::setCommitObserver(CommitObserver observer) {
    // Waits for an observer call that is running, so once this returns the old observer is not
    // called again. For the same reason an observer must not call this itself, as its turn is held
    // while it runs.
    const std::lock_guard turn(observerTurn_);
    observer_ = std::move(observer);
}

}  // namespace quorla::local_server
