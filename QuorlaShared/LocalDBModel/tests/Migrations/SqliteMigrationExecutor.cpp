/*
 * Runs SQL over one SQLite connection, opened in the constructor and closed in the destructor.
 * Reading the history and applying a migration both go through query, which turns SQLite errors
 * into std::runtime_error. A migration relies on those exceptions to undo its transaction when a
 * statement fails.
 */
#include "SqliteMigrationExecutor.h"

#include <stdexcept>

namespace quorla::local_db::testing {

SqliteMigrationExecutor::SqliteMigrationExecutor(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &database_) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(database_));
    }
}

SqliteMigrationExecutor::~SqliteMigrationExecutor() {
    sqlite3_close(database_);
}

void SqliteMigrationExecutor::execute(const std::string& sql) {
    query(sql);
}

std::vector<std::vector<std::string>> SqliteMigrationExecutor::query(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    // The tail pointer is null, so only the first statement in the text is compiled; pass one
    // statement per call.
    if (sqlite3_prepare_v2(database_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(database_));
    }
    std::vector<std::vector<std::string>> rows;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            // SQLite owns this text and may drop it at the next step, so it is copied into the row
            // at once.
            const auto* text = sqlite3_column_text(statement, column);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
        rows.push_back(std::move(row));
    }
    // Finalizing before the result check releases the statement on the failure path too.
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) {
        throw std::runtime_error(sqlite3_errmsg(database_));
    }
    return rows;
}

std::vector<AppliedLocalMigration> SqliteMigrationExecutor::readHistory() {
    // A new database has no history table, and selecting from it would throw, so look it up first
    // and report an empty history.
    if (query("SELECT name FROM sqlite_master WHERE type = 'table' AND "
              "name = 'local_schema_migrations'")
            .empty()) {
        return {};
    }
    std::vector<AppliedLocalMigration> history;
    for (const auto& row :
         query("SELECT version, name, checksum FROM local_schema_migrations ORDER BY version")) {
        history.push_back({std::stoll(row[0]), row[1], row[2]});
    }
    return history;
}

void SqliteMigrationExecutor::apply(const LocalMigration& migration,
                                    const std::vector<std::string>& statements,
                                    std::int64_t recordedAt) {
    // Begun outside the try block, so a failed BEGIN does not trigger a ROLLBACK.
    execute("BEGIN EXCLUSIVE");
    try {
        for (const auto& statement : statements) {
            execute(statement);
        }
        // Prepared after the statements have run, so a migration may itself create the history
        // table.
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(database_,
                           "INSERT INTO local_schema_migrations (version, name, checksum, "
                           "applied_at_milliseconds) VALUES (?, ?, ?, ?)",
                           -1, &insert, nullptr);
        sqlite3_bind_int64(insert, 1, migration.version);
        sqlite3_bind_text(insert, 2, migration.name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, migration.checksum.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 4, recordedAt);
        const int step = sqlite3_step(insert);
        sqlite3_finalize(insert);
        if (step != SQLITE_DONE) {
            throw std::runtime_error(sqlite3_errmsg(database_));
        }
        execute("COMMIT");
    } catch (...) {
        execute("ROLLBACK");
        throw;
    }
}

}  // namespace quorla::local_db::testing
