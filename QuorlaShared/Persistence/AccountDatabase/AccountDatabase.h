// One user's database file in the application group's folder: where it lives, opening it for the
// application (migrating) or for an extension (never migrating), closing and deleting it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "LocalDBModel/Migrations/LocalMigration.h"
#include "Persistence/Access/SqlConnectionPool.h"
#include "Persistence/AccountDatabase/AccountDatabaseEnvironment.h"
#include "Runtime/BundleInfo.h"

namespace quorla::persistence {

// An opened file: its pool (every statement of the account runs through it), its path and what
// the opening migrated. Open from construction until `close()`; copies share the pool. Every
// operation blocks its caller; coroutines offload them. `directory`, when given, is the account
// directory itself; when absent, the environment's application group decides it
// (`sharedDirectory`). Pools observe the suspend and resume broadcasts and wait up to 5 s on a
// file another process has locked.
class AccountDatabase {
public:
    // `<container>/Library/Application Support/Quorla/` of the group `bundle` names, containers
    // under `containersRoot`. `WidgetDatabaseOpenError::appGroupUnavailable` when the bundle names
    // no usable group or the group has no container there.
    [[nodiscard]] static std::filesystem::path sharedDirectory(
        const runtime::BundleInfo& bundle, const std::filesystem::path& containersRoot);

    // `directory` when given, else the shared directory of the environment; creates nothing.
    [[nodiscard]] static std::filesystem::path resolveDirectory(
        const std::optional<std::filesystem::path>& directory,
        const AccountDatabaseEnvironment& environment);

    // The application's open: creates the directory, marks it excluded from backups (a failure of
    // either is thrown before any pool opens), opens the user's file and brings its schema up to
    // the manifest before anything else touches it, recording each migration at the floor of the
    // clock's milliseconds. A manifest or migration failure closes the pool and is thrown
    // (`LocalSchemaManifestError`, `local_db::LocalMigrationError`, ...).
    [[nodiscard]] static AccountDatabase open(std::string_view userId,
                                              const std::optional<std::filesystem::path>& directory,
                                              const AccountDatabaseEnvironment& environment);

    // An extension's open of an existing file whose applied history equals the manifest entry by
    // entry (version, name, checksum). No file: `databaseMissing`, nothing created. Another
    // history: the pool is closed, `schemaMismatch`. Never migrates; the run reports nothing
    // applied and the manifest's length as current version.
    [[nodiscard]] static AccountDatabase openForExtension(
        std::string_view userId, const std::optional<std::filesystem::path>& directory,
        const AccountDatabaseEnvironment& environment);

    // Removes the database file, then its "-wal", "-shm" and ".watch-tasks.json" siblings, in this
    // order; missing ones are skipped. The first removal that fails is thrown and the later files
    // stay. Closes nothing: a holder of the database closes it first.
    static void deleteFiles(std::string_view userId,
                            const std::optional<std::filesystem::path>& directory,
                            const AccountDatabaseEnvironment& environment);

    // Suspends or resumes database access of every account database pool open in the process.
    // Any thread may call them.
    static void suspendAll();
    static void resumeAll();

    // Closes the pool; later operations on it throw the access layer's closed-database error.
    void close();

    [[nodiscard]] const std::shared_ptr<SqlConnectionPool>& pool() const { return pool_; }
    [[nodiscard]] const std::filesystem::path& fileURL() const { return fileURL_; }
    [[nodiscard]] const local_db::LocalMigrationRun& migrationRun() const { return migrationRun_; }

private:
    AccountDatabase(std::shared_ptr<SqlConnectionPool> pool, std::filesystem::path fileURL,
                    local_db::LocalMigrationRun migrationRun);

    std::shared_ptr<SqlConnectionPool> pool_;
    std::filesystem::path fileURL_;
    local_db::LocalMigrationRun migrationRun_;
};

}  // namespace quorla::persistence
