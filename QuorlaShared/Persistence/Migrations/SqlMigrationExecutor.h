// The account database's migration executor: reads the applied history and applies one migration
// with its history row atomically.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LocalDBModel/Migrations/LocalMigrationRunner.h"
#include "Persistence/Access/SqlConnectionPool.h"

namespace quorla::persistence {

// Works on a pool it does not own (it neither opens nor closes it) and holds no other state.
class SqlMigrationExecutor : public local_db::LocalMigrationExecutor {
public:
    explicit SqlMigrationExecutor(SqlConnectionPool& pool) : pool_(pool) {}

    // The rows of `local_schema_migrations` by version, read on a reader; empty while the table
    // does not exist. A row whose version is no integer or whose name or checksum is no text throws
    // `SqlRecordError` naming the column, and nothing is returned.
    std::vector<local_db::AppliedLocalMigration> readHistory() override;

    // On the writer: turns the legacy rename setting off, runs `statements` in order and inserts
    // the history row in one exclusive transaction, and puts the setting back as it was. On
    // failure the transaction is rolled back, the setting is put back once more outside it, and
    // the first failure is thrown (the restore's own failure instead, when that fails too).
    void apply(const local_db::LocalMigration& migration,
               const std::vector<std::string>& statements, std::int64_t recordedAt) override;

private:
    SqlConnectionPool& pool_;
};

}  // namespace quorla::persistence
