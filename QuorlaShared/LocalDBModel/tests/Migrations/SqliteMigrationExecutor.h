// A small migration executor over one SQLite connection, for applying the shipped manifest to real
// database files in tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "LocalDBModel/Migrations/LocalMigrationRunner.h"

namespace quorla::local_db::testing {

class SqliteMigrationExecutor : public LocalMigrationExecutor {
public:
    explicit SqliteMigrationExecutor(const std::filesystem::path& file);
    ~SqliteMigrationExecutor() override;
    SqliteMigrationExecutor(const SqliteMigrationExecutor&) = delete;
    SqliteMigrationExecutor& operator=(const SqliteMigrationExecutor&) = delete;

    std::vector<AppliedLocalMigration> readHistory() override;
    void apply(const LocalMigration& migration, const std::vector<std::string>& statements,
               std::int64_t recordedAt) override;

    // Runs `sql` without results; throws std::runtime_error with SQLite's message on failure.
    void execute(const std::string& sql);
    // The rows of `sql`, every column as text ("NULL" for null).
    std::vector<std::vector<std::string>> query(const std::string& sql);

    sqlite3* connection() const { return database_; }

private:
    sqlite3* database_ = nullptr;
};

}  // namespace quorla::local_db::testing
