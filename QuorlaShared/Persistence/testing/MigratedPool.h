// A pool over a database file migrated to the shipped schema, for tests.
#pragma once

#include <filesystem>
#include <memory>

#include "Persistence/Access/SqlConnectionPool.h"

namespace quorla::persistence::testing {

// Opens (creating) the file and applies every shipped migration; throws when one fails.
[[nodiscard]] std::shared_ptr<SqlConnectionPool> openMigratedPool(
    const std::filesystem::path& file);

}  // namespace quorla::persistence::testing
