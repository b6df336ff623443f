/*
 * Turns an opened account database into a working session and prepares it for use. The
 * application's path opens the file on the background pool, assembles the driver and repositories,
 * then awaits the preparation steps one after another; an extension's path stops after assembling.
 * All repositories share one driver, and that driver shares the database's pool, so closing the
 * pool ends them all. Failures that the repositories return as values are thrown, which gives the
 * opening one place to catch them and close the pool.
 */
#include "Persistence/AccountDatabase/AccountDatabaseSession.h"

#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "LocalDBModel/OutboxRepository/LocalOutboxOutcome.h"
#include "LocalDBModel/Repository/LocalOutboxError.h"
#include "Persistence/AccountDatabase/ProjectionFreshness.h"
#include "Runtime/Offload.h"

namespace quorla::persistence {
namespace {

// A row the repair could not decode stays as stored: the push reports it, and refusing to open
// over it would lock the user out of every other row for good.
void reportUndecodableOutboxRows(SqlAccountDriver& driver,
                                 const std::vector<local_db::LocalOutboxCorruptError>& rows) {
    // The table name is fixed to the task outbox, so rows of the list outbox must not be passed
    // here.
    for (const auto& row : rows) {
        driver.reportUnreadableRow(local_db::unreadableOutboxRow("outbox", row));
    }
}

}  // namespace

QCoro::Task<AccountDatabaseSession> AccountDatabaseSession::open(
    std::string userId, std::optional<std::filesystem::path> directory,
    AccountDatabaseEnvironment environment, local_db::LocalProjectionRebuildConverter converter) {
    // The closure holds copies of its arguments because it runs on another thread, while
    // `environment` is still needed here for its clock.
    auto opening = [userId, directory, environment] {
        return AccountDatabase::open(userId, directory, environment);
    };
    AccountDatabaseSession session =
        assemble(co_await runtime::offload(std::move(opening)), environment.clock);
    // C++ allows no `co_await` inside a catch handler. The exception is therefore kept in a
    // pointer, and the offloaded close and the rethrow happen after the handler has ended.
    std::exception_ptr failure;
    try {
        co_await prepare(session, std::move(converter));
        // Read only after the preparation, so that the rows reported by its steps are included in
        // the count.
        session.unreadableRowCount = session.driver->unreadableRows().size();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Closed here rather than by the session's destruction, which would checkpoint the log
        // on the main thread; the preparation's failure is the one to report, not the close's.
        auto closing = [pool = session.database.pool()] {
            try {
                pool->close();
            } catch (...) {
            }
        };
        co_await runtime::offload(std::move(closing));
        std::rethrow_exception(failure);
    }
    co_return std::move(session);
}

AccountDatabaseSession AccountDatabaseSession::openForExtension(
    std::string_view userId, const std::optional<std::filesystem::path>& directory,
    const AccountDatabaseEnvironment& environment) {
    return assemble(AccountDatabase::openForExtension(userId, directory, environment),
                    environment.clock);
}

AccountDatabaseSession AccountDatabaseSession::assemble(AccountDatabase database,
                                                        std::shared_ptr<runtime::Clock> clock) {
    // The driver takes the pool before the next statement moves `database` into the session; after
    // that move the local object no longer holds it.
    auto driver = std::make_shared<SqlAccountDriver>(database.pool(), [] {});
    return {.database = std::move(database),
            .driver = driver,
            .initialSyncRepository = {driver},
            .taskOutboxRepository = {.driver = driver,
                                     .nowMilliseconds =
                                         [clock = std::move(clock)] {
                                             // Gives the outbox whole milliseconds, still as a
                                             // double: 1234.9 becomes 1234.
                                             return std::floor(clock->nowMilliseconds());
                                         }},
            .listOutboxRepository = {driver},
            .taskMutationRepository = {driver},
            .listMutationRepository = {driver},
            .commentMutationRepository = {driver}};
}

QCoro::Task<void> AccountDatabaseSession::prepare(
    const AccountDatabaseSession& session, local_db::LocalProjectionRebuildConverter converter) {
    auto reindex = [driver = session.driver] { refoldStaleSearchTexts(*driver); };
    auto retryLists = [outbox = session.listOutboxRepository] { return outbox.retryInFlight(); };
    auto retryTasks = [outbox = session.taskOutboxRepository] { return outbox.retryInFlight(); };
    const local_db::LocalInitialSyncRepository syncStore = session.initialSyncRepository;

    // Each step is awaited before the next begins, so they never run side by side, and the first
    // failure ends the preparation with the later steps not started.
    co_await runtime::offload(std::move(reindex));
    const auto listsRetried = co_await runtime::offload(std::move(retryLists));
    // A retry reports failure in its result rather than by throwing. Without this check the
    // preparation would go on as if the list outbox had been repaired.
    if (!listsRetried) {
        throw listsRetried.error();
    }
    const auto tasksRetried = co_await runtime::offload(std::move(retryTasks));
    if (!tasksRetried) {
        throw tasksRetried.error();
    }
    reportUndecodableOutboxRows(*session.driver, tasksRetried->corruptRows);

    auto rebuild = [driver = session.driver, syncStore, converter] {
        rebuildStaleProjections(*driver, syncStore, converter);
    };
    co_await runtime::offload(std::move(rebuild));
}

void AccountDatabaseSession::close() {
    // The record goes through the driver, whose pool must still be open, so it has to come before
    // `database.close()`.
    if (driver) {
        recordDocumentsToRebuildAtClose(*driver);
    }
    database.close();
}

}  // namespace quorla::persistence
