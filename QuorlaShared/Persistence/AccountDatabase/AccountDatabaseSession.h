// An account database opened with its driver and the local repositories over it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QCoro/QCoroTask>

#include "LocalDBModel/OutboxRepository/LocalListOutboxRepository.h"
#include "LocalDBModel/OutboxRepository/LocalTaskOutboxRepository.h"
#include "LocalDBModel/Repository/LocalMutationRepositories.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncStore.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/AccountDatabase/AccountDatabase.h"
#include "Persistence/AccountDatabase/AccountDatabaseEnvironment.h"
#include "Runtime/Clock.h"

namespace quorla::persistence {

// Owns the database, one driver over its pool (with a write hook that does nothing) and the six
// repositories over that driver; the task outbox reads the environment's clock, floored to whole
// milliseconds. After `close()` the driver's operations fail as the closed pool does.
struct AccountDatabaseSession {
    AccountDatabase database;
    std::shared_ptr<SqlAccountDriver> driver;
    local_db::LocalInitialSyncRepository initialSyncRepository;
    local_db::LocalTaskOutboxRepository taskOutboxRepository;
    local_db::LocalListOutboxRepository listOutboxRepository;
    local_db::LocalTaskMutationRepository taskMutationRepository;
    local_db::LocalListMutationRepository listMutationRepository;
    local_db::LocalCommentMutationRepository commentMutationRepository;
    // How many stored rows the opening found unreadable: each was logged, left as stored and
    // skipped (`SqlAccountDriver::unreadableRows` names them). 0 for an extension's opening.
    std::size_t unreadableRowCount = 0;

    // The application's opening: `AccountDatabase::open`, the session, then the preparation
    // (`prepare`), every blocking step on the background pool. A failure of the preparation
    // closes the pool and is thrown unchanged.
    [[nodiscard]] static QCoro::Task<AccountDatabaseSession> open(
        std::string userId, std::optional<std::filesystem::path> directory,
        AccountDatabaseEnvironment environment,
        local_db::LocalProjectionRebuildConverter converter);

    // An extension's opening: `AccountDatabase::openForExtension` and the session, with no
    // preparation. Blocks its caller.
    [[nodiscard]] static AccountDatabaseSession openForExtension(
        std::string_view userId, const std::optional<std::filesystem::path>& directory,
        const AccountDatabaseEnvironment& environment);

    // The session over an opened database, nothing run yet.
    [[nodiscard]] static AccountDatabaseSession assemble(AccountDatabase database,
                                                         std::shared_ptr<runtime::Clock> clock);

    // Refolds the search columns when their folding changed, queues again what earlier runs left
    // in flight (list outbox first, then the task outbox), then rebuilds from the stored documents
    // with `converter` what of the projection is stale (`ProjectionFreshness.h`), on the
    // background pool. Throws a storage failure of the
    // reindexing, the `LocalOutboxError` of a repair or the `LocalSyncWriteError` of the rebuild;
    // closes nothing. A row or document that does not read (an outbox row a repair could not
    // decode included) stays as stored, is reported through the driver and skipped. Reads
    // `session` before its first suspension only.
    [[nodiscard]] static QCoro::Task<void> prepare(
        const AccountDatabaseSession& session, local_db::LocalProjectionRebuildConverter converter);

    // Closes the database's pool.
    void close();
};

}  // namespace quorla::persistence
