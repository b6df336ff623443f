// The codes of the account database's migration failures.
#pragma once

namespace quorla::local_db {

// Fixed texts that identify the migration failures, returned by LocalMigrationError::code().
inline constexpr char kInvalidLocalMigrationHistory[] = "INVALID_LOCAL_MIGRATION_HISTORY";
inline constexpr char kInvalidLocalMigrationManifest[] = "INVALID_LOCAL_MIGRATION_MANIFEST";
inline constexpr char kLocalMigrationExecutionFailed[] = "LOCAL_MIGRATION_EXECUTION_FAILED";
// The history is longer than the manifest, as when a database has 4 entries and the build ships 3.
inline constexpr char kLocalMigrationHistoryAhead[] = "LOCAL_MIGRATION_HISTORY_AHEAD";
inline constexpr char kLocalMigrationHistoryMismatch[] = "LOCAL_MIGRATION_HISTORY_MISMATCH";
// The names are compared before the checksums, so this code wins when both differ.
inline constexpr char kLocalMigrationHistoryNameMismatch[] =
    "LOCAL_MIGRATION_HISTORY_NAME_MISMATCH";
inline constexpr char kLocalMigrationReadFailed[] = "LOCAL_MIGRATION_READ_FAILED";

}  // namespace quorla::local_db
