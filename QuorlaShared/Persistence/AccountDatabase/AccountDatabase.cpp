/*
 * Opens, closes and deletes one user's database file. Both opens settle the path, make a pool over
 * the file and run their schema work inside `closingOnFailure`, so an `AccountDatabase` exists
 * only once that work has succeeded. They differ in what they do with the manifest: `open` runs
 * the migrations it lists, while `openForExtension` only compares it with the recorded history.
 * All paths come from `resolveDirectory` and the name made from the user id, so deletion finds the
 * same file that opening made.
 */
#include "Persistence/AccountDatabase/AccountDatabase.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Domain/Core/NumberChecks.h"
#include "LocalDBModel/Migrations/AccountDatabaseName.h"
#include "LocalDBModel/Migrations/LocalMigrationRunner.h"
#include "Persistence/Access/SqlSuspension.h"
#include "Persistence/AccountDatabase/WidgetDatabaseOpenError.h"
#include "Persistence/Migrations/SqlMigrationExecutor.h"
#include "Runtime/AppGroupContainer.h"

namespace quorla::persistence {
namespace {

// The application and the extension open the file alike.
constexpr SqlConnectionPoolOptions kAccountPoolOptions{.busyTimeoutMilliseconds = 5000,
                                                       .observesSuspension = true};

std::filesystem::path accountDatabaseFile(std::string_view userId,
                                          const std::optional<std::filesystem::path>& directory,
                                          const AccountDatabaseEnvironment& environment) {
    return AccountDatabase::resolveDirectory(directory, environment) /
           local_db::createAccountDatabaseName(userId);
}

// Runs `body` over the freshly opened pool; when it throws, the pool is closed and the body's
// failure goes on (a failure of the close itself would only hide it).
template <class Body>
auto closingOnFailure(SqlConnectionPool& pool, Body&& body) {
    try {
        return body();
    } catch (...) {
        // The inner handler swallows only what `close` throws. Once it ends, the body's exception
        // is again the one being handled, so the bare `throw` below passes that one on with its
        // type intact.
        try {
            pool.close();
        } catch (...) {
        }
        throw;
    }
}

// Floors the reading to whole milliseconds: 1234.9 becomes 1234 and -0.5 becomes -1.
std::int64_t appliedAtMilliseconds(const runtime::Clock& clock) {
    const double now = std::floor(clock.nowMilliseconds());
    // The check has to come before the cast, because converting a double that lies outside the
    // range of `std::int64_t` is undefined behaviour in C++.
    if (!domain::isIntegralWithin(now, -domain::kMaximumSafeInteger, domain::kMaximumSafeInteger)) {
        throw std::range_error("the clock reading is no time");
    }
    return static_cast<std::int64_t>(now);
}

}  // namespace

AccountDatabase::AccountDatabase(std::shared_ptr<SqlConnectionPool> pool,
                                 std::filesystem::path fileURL,
                                 local_db::LocalMigrationRun migrationRun)
    : pool_(std::move(pool)),
      fileURL_(std::move(fileURL)),
      migrationRun_(std::move(migrationRun)) {}

std::filesystem::path AccountDatabase::sharedDirectory(
    const runtime::BundleInfo& bundle, const std::filesystem::path& containersRoot) {
    const auto identifier = runtime::appGroupIdentifier(bundle);
    if (!identifier) {
        throw WidgetDatabaseOpenError::appGroupUnavailable;
    }
    const auto container = runtime::appGroupContainer(containersRoot, *identifier);
    if (!container) {
        throw WidgetDatabaseOpenError::appGroupUnavailable;
    }
    // The empty last component makes the path end in a separator, so it reads as a folder; joining
    // a file name to it adds no second separator.
    return *container / "Library" / "Application Support" / "Quorla" / "";
}

std::filesystem::path AccountDatabase::resolveDirectory(
    const std::optional<std::filesystem::path>& directory,
    const AccountDatabaseEnvironment& environment) {
    // A given directory wins before the bundle is looked at, so a caller that passes one needs no
    // application group.
    if (directory) {
        return *directory;
    }
    return sharedDirectory(environment.bundle, environment.containersRoot);
}

AccountDatabase AccountDatabase::open(std::string_view userId,
                                      const std::optional<std::filesystem::path>& directory,
                                      const AccountDatabaseEnvironment& environment) {
    const auto folder = resolveDirectory(directory, environment);
    std::filesystem::create_directories(folder);
    // The folder has to exist by now, since the marker works on the directory itself.
    // `backupExclusion` is called without a null check, so the environment must always carry one.
    environment.backupExclusion->excludeFromBackup(folder);
    auto file = folder / local_db::createAccountDatabaseName(userId);
    auto pool = std::make_shared<SqlConnectionPool>(file, kAccountPoolOptions);
    auto run = closingOnFailure(*pool, [&] {
        const auto manifest = environment.loadManifest();
        SqlMigrationExecutor executor(*pool);
        const runtime::Clock& clock = *environment.clock;
        auto migrated = local_db::runLocalMigrations(
            executor, manifest, [&clock] { return appliedAtMilliseconds(clock); });
        // The runner returns its failure as a value. Throwing it inside the closure is what lets
        // `closingOnFailure` see it and close the pool.
        if (!migrated) {
            throw migrated.error();
        }
        return *std::move(migrated);
    });
    return {std::move(pool), std::move(file), std::move(run)};
}

AccountDatabase AccountDatabase::openForExtension(
    std::string_view userId, const std::optional<std::filesystem::path>& directory,
    const AccountDatabaseEnvironment& environment) {
    auto file = accountDatabaseFile(userId, directory, environment);
    // This overload of `exists` throws when the file's status cannot be determined, so
    // `databaseMissing` is reported only for a file known to be absent.
    if (!std::filesystem::exists(file)) {
        throw WidgetDatabaseOpenError::databaseMissing;
    }
    auto pool = std::make_shared<SqlConnectionPool>(file, kAccountPoolOptions);
    auto currentVersion = closingOnFailure(*pool, [&] {
        const auto manifest = environment.loadManifest();
        std::vector<local_db::AppliedLocalMigration> expected;
        expected.reserve(manifest.size());
        for (const auto& migration : manifest) {
            expected.push_back({migration.version, migration.name, migration.checksum});
        }
        // The vectors must agree in length, order and every entry. With three migrations in the
        // manifest, a file that has recorded two of them is refused, and so is one that has
        // recorded a fourth.
        if (SqlMigrationExecutor(*pool).readHistory() != expected) {
            throw WidgetDatabaseOpenError::schemaMismatch;
        }
        return static_cast<std::int64_t>(manifest.size());
    });
    return {std::move(pool), std::move(file),
            local_db::LocalMigrationRun{.appliedVersions = {}, .currentVersion = currentVersion}};
}

void AccountDatabase::deleteFiles(std::string_view userId,
                                  const std::optional<std::filesystem::path>& directory,
                                  const AccountDatabaseEnvironment& environment) {
    const std::string file = accountDatabaseFile(userId, directory, environment).string();
    // The suffixes are appended to the path as text, since `operator/` would look for children of
    // the file instead of its siblings. The empty suffix stands for the database file itself.
    for (const char* suffix : std::array{"", "-wal", "-shm", ".watch-tasks.json"}) {
        // Answers false for a missing file and throws for a removal that fails.
        std::filesystem::remove(file + suffix);
    }
}

void AccountDatabase::suspendAll() {
    // The broadcast takes no pool: it reaches the account pools because `kAccountPoolOptions` sets
    // `observesSuspension`. A pool made without that option would not be covered by this promise.
    SqlSuspension::postSuspend();
}

void AccountDatabase::resumeAll() {
    SqlSuspension::postResume();
}

void AccountDatabase::close() {
    pool_->close();
}

}  // namespace quorla::persistence
