// Bringing an account database's schema up to the manifest, through a storage-agnostic executor.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <vector>

#include "LocalDBModel/Migrations/LocalMigration.h"
#include "LocalDBModel/Migrations/LocalMigrationError.h"

namespace quorla::local_db {

// What the storage layer does for the runner. Both operations report failure by throwing.
class LocalMigrationExecutor {
public:
    virtual ~LocalMigrationExecutor() = default;
    // The recorded history in ascending version order; empty for a database without history.
    virtual std::vector<AppliedLocalMigration> readHistory() = 0;
    // Runs `statements` in order and records the migration with `recordedAt` (milliseconds since
    // 1970), all in one transaction: everything is committed or nothing remains.
    virtual void apply(const LocalMigration& migration, const std::vector<std::string>& statements,
                       std::int64_t recordedAt) = 0;
};

// Checks the manifest (versions 1, 2, 3 ... before anything is read), reads the history and
// checks each entry against its position and the manifest (version, not ahead, name, checksum,
// compared as bytes), then applies the missing migrations in order, asking the clock (which may
// throw) just before each one. The first failure ends the run; migrations applied before it stay.
[[nodiscard]] std::expected<LocalMigrationRun, LocalMigrationError> runLocalMigrations(
    LocalMigrationExecutor& executor, const std::vector<LocalMigration>& manifest,
    const std::function<std::int64_t()>& getAppliedAtMilliseconds);

}  // namespace quorla::local_db
