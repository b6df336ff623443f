/*
 * Reads, changes, observes and deletes a user's stored configuration through the account
 * database's connection pool. Direct reads and the live query share one helper, so they give the
 * same record and differ in how an error comes out. Writes commit through the pool first and then
 * notify the registry, which makes live queries read again.
 */
#include "Persistence/UserConfig/UserConfigDatabaseDriver.h"

#include <expected>
#include <filesystem>
#include <utility>

#include "Domain/Core/RawValue.h"
#include "LocalDBModel/Migrations/AccountDatabaseName.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/AccountDatabase/AccountDatabase.h"
#include "Persistence/Rows/UserConfigRowDecoder.h"
#include "Persistence/UserConfig/UserConfigDatabaseTransaction.h"

namespace quorla::persistence {
namespace {

std::optional<local_db::UserConfigProjectionRecord> readUserConfigRow(
    SqlConnectionPool& pool, const domain::UserId& userId) {
    return pool.read([&](SqlConnection& reader) {
        const auto row =
            reader.fetchOne("SELECT * FROM user_configs WHERE uid = ?", {boundText(userId.value)});
        return row ? std::optional(decodeUserConfigRow(*row)) : std::nullopt;
    });
}

}  // namespace

UserConfigDatabaseDriver::UserConfigDatabaseDriver(std::shared_ptr<SqlConnectionPool> pool)
    : pool_(std::move(pool)) {}

std::optional<local_db::UserConfigProjectionRecord> UserConfigDatabaseDriver::readUserConfig(
    const domain::UserId& userId) {
    return readUserConfigRow(*pool_, userId);
}

local_db::ReactiveQuerySubscription UserConfigDatabaseDriver::subscribe(
    local_db::LocalSyncChangeCallback onChange) {
    return invalidations_->subscribe(std::move(onChange));
}

void UserConfigDatabaseDriver::transaction(
    const std::function<void(local_db::LocalUserConfigSyncTransaction&)>& body) {
    pool_->write([&](SqlConnection& writer) {
        // Lives just as long as this closure, so `body` must not keep the reference it is given.
        UserConfigDatabaseTransaction transaction(writer);
        body(transaction);
    });
    // A throw from `write` skips this line. Standing after the write, it lets a callback that
    // reads again find the committed data.
    invalidations_->notifyCommitted({});
}

// The returned query pairs a reader with a subscriber on the registry that `transaction` and
// `purge` notify. The user id is copied into the reader, since the caller's reference may be gone
// by a later read.
UserConfigDatabaseDriver::ProjectionQuery UserConfigDatabaseDriver::observeUserConfigProjection(
    const domain::UserId& userId) {
    // The closures share the pool and the registry: a query may outlive the driver.
    return ProjectionQuery{
        .reader = [pool = pool_, userId]() -> ProjectionQuery::Result {
            try {
                return readUserConfigRow(*pool, userId);
            } catch (...) {
                return std::unexpected(local_db::LocalRepositoryReadError::queryFailed);
            }
        },
        .subscriber =
            [invalidations = invalidations_](std::function<void()> onChange) {
                return invalidations->subscribe(std::move(onChange));
            }};
}

void UserConfigDatabaseDriver::purge(const std::string& userId) {
    // The three deletions belong in one write: a raw document left behind without its row would be
    // applied again by the next session opening, bringing the configuration back.
    pool_->write([&](SqlConnection& writer) {
        writer.execute("DELETE FROM user_configs WHERE uid = ?", {boundText(userId)});
        // The configuration document is stored under the user's id. The kind is matched as well,
        // so a document of another kind with the same id stays.
        writer.execute(
            "DELETE FROM firestore_raw_documents WHERE entity_kind = 'USER_CONFIG' AND "
            "document_id = ?",
            {boundText(userId)});
        writer.execute(
            "DELETE FROM sync_failures WHERE entity_kind = 'USER_CONFIG' AND document_id = ?",
            {boundText(userId)});
    });
    invalidations_->notifyCommitted({});
}

void UserConfigDatabaseDriver::purgeStoredAccount(const std::string& userId,
                                                  const AccountDatabaseEnvironment& environment) {
    const auto directory = AccountDatabase::resolveDirectory(std::nullopt, environment);
    // Checked before opening, which would otherwise create a database for a user who has none. The
    // same resolved directory is passed on, so check and opening concern the same file.
    if (!std::filesystem::exists(directory / local_db::createAccountDatabaseName(userId))) {
        return;
    }
    auto database = AccountDatabase::open(userId, directory, environment);
    // A failing purge leaves through the destruction of the database and this driver, the only
    // holders of the pool, which closes it before the failure reaches the caller.
    UserConfigDatabaseDriver(database.pool()).purge(userId);
    // The temporary driver is already gone at the end of the statement above, so no driver made
    // here still uses the pool.
    database.close();
}

}  // namespace quorla::persistence
