/*
 * Opens a connection pool on a file and runs the migrations through it before the pool is handed
 * out.
 */
#include "Persistence/testing/MigratedPool.h"

#include <cstdint>
#include <stdexcept>

#include "LocalDBModel/Migrations/LocalMigrationRunner.h"
#include "LocalDBModel/Migrations/LocalSchemaManifest.h"
#include "Persistence/Migrations/SqlMigrationExecutor.h"

namespace quorla::persistence::testing {

std::shared_ptr<SqlConnectionPool> openMigratedPool(const std::filesystem::path& file) {
    auto pool = std::make_shared<SqlConnectionPool>(file);
    SqlMigrationExecutor executor(*pool);
    // The callback returns 1 on each call, so nothing the runner takes from it varies between
    // runs.
    if (!local_db::runLocalMigrations(executor, local_db::LocalSchemaManifest::load(),
                                      [] { return std::int64_t{1}; })) {
        throw std::runtime_error("the account database did not migrate");
    }
    return pool;
}

}  // namespace quorla::persistence::testing
