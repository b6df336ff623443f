// The user-configuration store over the account database: the projection row, its raw document and
// its sync failure, with a change registry of its own.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuery.h"
#include "LocalDBModel/SyncStore/UserConfig/LocalUserConfigSyncDriver.h"
#include "Persistence/Access/SqlConnectionPool.h"
#include "Persistence/Account/SqlInvalidations.h"
#include "Persistence/AccountDatabase/AccountDatabaseEnvironment.h"

namespace quorla::persistence {

// Works on an opened account database's pool, which it never closes. Any thread may call it.
// Its subscribers hear only of its own commits and purges: a write of the account driver wakes
// none of them, and one of this driver wakes none of the account driver's. A throwing write rolls
// back and notifies nobody; callbacks run after the commit, on the committing thread, outside any
// lock.
class UserConfigDatabaseDriver final : public local_db::LocalUserConfigSyncDriver {
public:
    using ProjectionQuery =
        local_db::ReactiveQuery<std::optional<local_db::UserConfigProjectionRecord>,
                                local_db::LocalRepositoryReadError>;

    explicit UserConfigDatabaseDriver(std::shared_ptr<SqlConnectionPool> pool);

    // None without a row. A visibility text outside the known cases throws
    // `LocalRepositoryReadError::queryFailed`; other storage and decoding errors are thrown as
    // they come.
    std::optional<local_db::UserConfigProjectionRecord> readUserConfig(
        const domain::UserId& userId) override;
    local_db::ReactiveQuerySubscription subscribe(
        local_db::LocalSyncChangeCallback onChange) override;
    void transaction(
        const std::function<void(local_db::LocalUserConfigSyncTransaction&)>& body) override;

    // The user's row as a live query: reads again after every commit and purge of this driver;
    // any read error comes back as `queryFailed`, never thrown. The query may outlive the driver.
    [[nodiscard]] ProjectionQuery observeUserConfigProjection(const domain::UserId& userId);

    // Deletes the user's row, raw documents and failures of the kind "USER_CONFIG" in one write,
    // then notifies, also when nothing was stored. A failure rolls back and notifies nobody.
    void purge(const std::string& userId);

    // `purge` for a user whose database no session holds: in the account directory of the
    // environment's application group (`WidgetDatabaseOpenError::appGroupUnavailable` without
    // one), no database file returns at once and creates nothing; otherwise the file is opened
    // with `AccountDatabase::open` (migrating it), purged through a driver of its own and closed,
    // also when the purge fails. The open's and the purge's failures are thrown. Blocks its caller.
    static void purgeStoredAccount(const std::string& userId,
                                   const AccountDatabaseEnvironment& environment);

private:
    std::shared_ptr<SqlConnectionPool> pool_;
    std::shared_ptr<SqlInvalidations> invalidations_ = std::make_shared<SqlInvalidations>();
};

}  // namespace quorla::persistence
