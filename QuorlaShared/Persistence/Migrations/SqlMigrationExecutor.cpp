/*
 * Reads which migrations the account database has recorded and applies one more, so that a
 * migration's statements and its history row are committed together or not at all. Reading goes
 * through a pooled reader, applying through the writer. Because legacy_alter_table belongs to the
 * connection and not to the transaction, the writer's earlier value is remembered first and put
 * back on success as well as on failure.
 */
#include "Persistence/Migrations/SqlMigrationExecutor.h"

#include <variant>

#include <sqlite3.h>

#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlDatabaseError.h"

namespace quorla::persistence {
namespace {

using local_db::SQLiteValue;

// Only the existence check uses this constant; the SELECT and the INSERT below spell the name out,
// so all three have to change together.
constexpr char kHistoryTable[] = "local_schema_migrations";

// The connection's legacy rename setting as one integer.
std::int64_t readLegacyAlterTable(SqlConnection& writer) {
    const auto row = writer.fetchOne("PRAGMA legacy_alter_table");
    const auto* setting = row && !row->values().empty()
                              ? std::get_if<std::int64_t>(&row->values().front().value)
                              : nullptr;
    if (setting == nullptr) {
        throw SqlDatabaseError(SQLITE_ERROR, "PRAGMA legacy_alter_table returned no value");
    }
    return *setting;
}

}  // namespace

std::vector<local_db::AppliedLocalMigration> SqlMigrationExecutor::readHistory() {
    return pool_.read([](SqlConnection& reader) {
        std::vector<local_db::AppliedLocalMigration> history;
        if (!reader.tableExists(kHistoryTable)) {
            return history;
        }
        for (const auto& row : reader.fetchAll("SELECT version, name, checksum\n"
                                               "FROM local_schema_migrations\n"
                                               "ORDER BY version ASC")) {
            history.push_back({.version = readIntegerColumn(row, "version"),
                               .name = readTextColumn(row, "name"),
                               .checksum = readTextColumn(row, "checksum")});
        }
        return history;
    });
}

void SqlMigrationExecutor::apply(const local_db::LocalMigration& migration,
                                 const std::vector<std::string>& statements,
                                 std::int64_t recordedAt) {
    pool_.withWriter([&](SqlConnection& writer) {
        const std::string restore =
            "PRAGMA legacy_alter_table = " + std::to_string(readLegacyAlterTable(writer));
        try {
            // Off, table renames also rewrite the references that triggers and views hold.
            writer.execute("PRAGMA legacy_alter_table = OFF");
            writer.transaction(SqlTransactionMode::exclusive, [&](SqlConnection& connection) {
                for (const auto& statement : statements) {
                    connection.execute(statement);
                }
                // Comes after the statements, so a migration that creates the history table itself
                // can still be recorded in it.
                connection.execute(
                    "INSERT INTO local_schema_migrations (\n"
                    "    version, name, checksum, applied_at_milliseconds\n"
                    ") VALUES (?, ?, ?, ?)",
                    {SQLiteValue::integer(migration.version), SQLiteValue::text(migration.name),
                     SQLiteValue::text(migration.checksum), SQLiteValue::integer(recordedAt)});
                connection.execute(restore);
            });
        } catch (...) {
            writer.execute(restore);
            throw;
        }
    });
}

}  // namespace quorla::persistence
