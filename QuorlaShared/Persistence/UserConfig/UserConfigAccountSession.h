// A signed-in user's account database opened for an account session: its drivers and
// repositories, with derived data brought up to date and the stored user configuration re-applied.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "LocalDBModel/OutboxRepository/LocalListOutboxRepository.h"
#include "LocalDBModel/OutboxRepository/LocalTaskOutboxRepository.h"
#include "LocalDBModel/Repository/LocalMutationRepositories.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/SyncStore/UserConfig/LocalUserConfigSyncRepository.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/AccountDatabase/AccountDatabase.h"
#include "Persistence/AccountDatabase/DamagedAccountDatabase.h"
#include "Persistence/UserConfig/UserConfigDatabaseDriver.h"
#include "Runtime/Clock.h"

namespace quorla::persistence {

// What an opening did with a damaged file before it started the account again.
struct DamagedAccountDatabaseRecovery {
    // Where the damaged file was kept.
    std::filesystem::path asideFile;
    // The queued task and list changes copied from it into the new file.
    std::size_t carriedOverChanges = 0;

    bool operator==(const DamagedAccountDatabaseRecovery&) const = default;
};

// Made only by `open`; copies share every object. Everything handed out stops working once the
// session is closed. Blocking: the session factory runs `open` off the main thread.
class UserConfigAccountSession {
public:
    // Opens and migrates the user's database (`AccountDatabase::open`), then, in this order:
    // refolds the task-search columns when their folding changed, queues again the list outbox's
    // in-flight entries and then the task outbox's, rebuilds from the stored documents through
    // `converter` what of the projection is stale (`ProjectionFreshness.h`; user-configuration
    // documents are never among them), and re-applies the stored
    // user-configuration documents (`recoverUserConfigs`). The first failing step's error is
    // thrown unchanged (a `LocalOutboxError` or `LocalSyncWriteError` for a failed result), after
    // the pool is closed; nothing stays open, and the failure is logged with the file's path (and
    // SQLite's code). A stored row that does not read (a task outbox row the repair could not
    // decode included) is reported through the driver and skipped. A file SQLite reports as no
    // database or corrupt is set aside instead (`setDamagedDatabaseAside`, nothing deleted) and
    // the opening starts again on a new file holding the queued changes that still read, so the
    // account loads again from the server; `recovery` then says so.
    [[nodiscard]] static UserConfigAccountSession open(
        std::string_view userId, const std::optional<std::filesystem::path>& directory,
        const AccountDatabaseEnvironment& environment,
        const local_db::LocalProjectionRebuildConverter& converter);

    // Closes the pool.
    void close();

    // Set when the opening found the file damaged and started again on a new one.
    [[nodiscard]] const std::optional<DamagedAccountDatabaseRecovery>& recovery() const {
        return recovery_;
    }

    // How many stored rows the opening found unreadable: each was logged, left as stored and
    // skipped (the driver's `unreadableRows` names them).
    [[nodiscard]] std::size_t unreadableRowCount() const { return unreadableRowCount_; }

    [[nodiscard]] const AccountDatabase& database() const { return database_; }
    // Writes run no check of their own before them.
    [[nodiscard]] const std::shared_ptr<SqlAccountDriver>& driver() const { return driver_; }
    // Over the account driver, whose page read leaves the user-configuration documents out.
    [[nodiscard]] const local_db::LocalInitialSyncRepository& initialSyncRepository() const {
        return initialSyncRepository_;
    }
    // Has a change registry of its own: its writes wake none of the account driver's subscribers.
    [[nodiscard]] const std::shared_ptr<UserConfigDatabaseDriver>& userConfigDriver() const {
        return userConfigDriver_;
    }
    [[nodiscard]] const local_db::LocalUserConfigSyncRepository& userConfigRepository() const {
        return userConfigRepository_;
    }

    // New repositories over the account driver on every call. The task outbox reads the
    // environment's clock in whole milliseconds.
    [[nodiscard]] local_db::LocalTaskOutboxRepository taskOutboxRepository() const;
    [[nodiscard]] local_db::LocalListOutboxRepository listOutboxRepository() const;
    [[nodiscard]] local_db::LocalTaskMutationRepository taskMutationRepository() const;
    [[nodiscard]] local_db::LocalListMutationRepository listMutationRepository() const;
    [[nodiscard]] local_db::LocalCommentMutationRepository commentMutationRepository() const;

private:
    UserConfigAccountSession(AccountDatabase database, std::shared_ptr<runtime::Clock> clock);
    // The opening's steps on the file as it is; with `carried`, those rows go into its outboxes
    // first.
    [[nodiscard]] static UserConfigAccountSession openSteps(
        std::string_view userId, const std::optional<std::filesystem::path>& directory,
        const AccountDatabaseEnvironment& environment,
        const local_db::LocalProjectionRebuildConverter& converter, const SalvagedOutbox* carried);

    AccountDatabase database_;
    std::shared_ptr<runtime::Clock> clock_;
    std::shared_ptr<SqlAccountDriver> driver_;
    local_db::LocalInitialSyncRepository initialSyncRepository_;
    std::shared_ptr<UserConfigDatabaseDriver> userConfigDriver_;
    local_db::LocalUserConfigSyncRepository userConfigRepository_;
    std::size_t unreadableRowCount_ = 0;
    std::optional<DamagedAccountDatabaseRecovery> recovery_;
};

}  // namespace quorla::persistence
