/*
 * Opens a user's account database and prepares it for use, starting over on a new file at most
 * once when the old one proves damaged. `open` makes that choice: it runs `openSteps` on the file
 * as it stands and, on damage, moves the file aside and runs `openSteps` again with the queued
 * changes salvaged from it. Both drivers of a session work on the one pool of `database_`, and the
 * outbox and mutation repositories are small values built over the account driver on request.
 * `close` comes last, because it closes that pool under all of them.
 */
#include "Persistence/UserConfig/UserConfigAccountSession.h"

#include <cmath>
#include <utility>

#include <QLoggingCategory>

#include "LocalDBModel/Migrations/AccountDatabaseName.h"
#include "LocalDBModel/OutboxRepository/LocalOutboxOutcome.h"
#include "Persistence/Access/SqlDatabaseError.h"
#include "Persistence/AccountDatabase/ProjectionFreshness.h"
#include "Persistence/UserConfig/UserConfigRecovery.h"

namespace quorla::persistence {
namespace {

Q_LOGGING_CATEGORY(sessionLog, "quorla.persistence.session")

// SQLITE_NOTADB, which SQLite would answer for such a file.
constexpr int kNotADatabaseCode = 26;

// The one trace of a failed opening: the file, and SQLite's code when SQLite refused it.
void logOpenFailure(const std::filesystem::path& file, const std::exception_ptr& failure) {
    // Rethrowing is how the stored exception's type is found out. The handler with SQLite's code
    // stands first so that the code reaches the log, and the last one takes whatever is left, so
    // the failure ends here whatever its type.
    try {
        std::rethrow_exception(failure);
    } catch (const SqlDatabaseError& error) {
        qCWarning(sessionLog, "the account database %s could not be opened: SQLite code %d: %s",
                  file.c_str(), error.resultCode(), error.what());
    } catch (const std::exception& error) {
        qCWarning(sessionLog, "the account database %s could not be opened: %s", file.c_str(),
                  error.what());
    } catch (...) {
        qCWarning(sessionLog, "the account database %s could not be opened", file.c_str());
    }
}

// Whether the failure comes from the file itself: SQLite said so, or its check finds it damaged
// (a fault met by a step that reports it in its own terms).
bool meansDamage(const std::filesystem::path& file, const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const SqlDatabaseError& error) {
        // A code that does not mean damage is not the final answer: control leaves the handler and
        // the file check below decides, as it does for any other failure.
        if (isDamagedDatabaseCode(error.resultCode())) {
            return true;
        }
    } catch (...) {
        // Any other step's failure: the file decides below.
    }
    return isDamagedDatabaseFile(file);
}

// A failed repository result leaves `open` as its error.
template <class Result>
void throwIfFailed(const Result& result) {
    if (!result) {
        throw result.error();
    }
}

}  // namespace

// Members are initialized in their declared order, which this list depends on: `database_` is
// filled first because the parameter is moved from and the pool is then taken from the member, and
// `driver_` precedes the repository that shares it.
UserConfigAccountSession::UserConfigAccountSession(AccountDatabase database,
                                                   std::shared_ptr<runtime::Clock> clock)
    : database_(std::move(database)),
      clock_(std::move(clock)),
      driver_(std::make_shared<SqlAccountDriver>(database_.pool(), [] {})),
      initialSyncRepository_{.driver = driver_},
      userConfigDriver_(std::make_shared<UserConfigDatabaseDriver>(database_.pool())),
      userConfigRepository_(userConfigDriver_) {}

UserConfigAccountSession UserConfigAccountSession::open(
    std::string_view userId, const std::optional<std::filesystem::path>& directory,
    const AccountDatabaseEnvironment& environment,
    const local_db::LocalProjectionRebuildConverter& converter) {
    const std::filesystem::path file = AccountDatabase::resolveDirectory(directory, environment) /
                                       local_db::createAccountDatabaseName(userId);
    if (lacksDatabaseHeader(file)) {
        // Told before SQLite opens it: its opening would drop the log beside it.
        qCWarning(sessionLog,
                  "the account database %s could not be opened: SQLite code %d: no SQLite "
                  "database header",
                  file.c_str(), kNotADatabaseCode);
    } else {
        try {
            return openSteps(userId, directory, environment, converter, nullptr);
        } catch (...) {
            // Kept as a pointer so that both the log and the damage test can look at it, while the
            // plain `throw` below still passes on the original exception.
            const std::exception_ptr failure = std::current_exception();
            logOpenFailure(file, failure);
            // A failure without damage leaves here and the file stays in place; damage falls out
            // of the handler to the fresh start below.
            if (!meansDamage(file, failure)) {
                throw;
            }
        }
    }
    // The file is moved with no pool from the first attempt open on it: either the header check
    // came before any opening, or `openSteps` closed its database before throwing.
    const DamagedDatabaseSetAside aside = setDamagedDatabaseAside(file, *environment.clock);
    // Runs outside the `try`, so a second failure goes to the caller and the new file is not set
    // aside in turn. `aside` must outlive the call, which gets a pointer into it.
    UserConfigAccountSession session =
        openSteps(userId, directory, environment, converter, &aside.outbox);
    // The dereference relies on `openSteps` having set `recovery_`, which it does whenever
    // `carried` is not null; it leaves the path empty for this line to fill.
    session.recovery_->asideFile = aside.asideFile;
    return session;
}

UserConfigAccountSession UserConfigAccountSession::openSteps(
    std::string_view userId, const std::optional<std::filesystem::path>& directory,
    const AccountDatabaseEnvironment& environment,
    const local_db::LocalProjectionRebuildConverter& converter, const SalvagedOutbox* carried) {
    auto database = AccountDatabase::open(userId, directory, environment);
    try {
        // Gets a copy, so `database` can still be closed in the handler below once unwinding has
        // destroyed the session.
        UserConfigAccountSession session(database, environment.clock);
        // Comes before the retries so that they work on the carried rows as on any others in the
        // outboxes.
        if (carried != nullptr) {
            const std::size_t restored = database.pool()->write([carried](SqlConnection& writer) {
                return restoreSalvagedOutbox(writer, *carried);
            });
            session.recovery_ =
                DamagedAccountDatabaseRecovery{.asideFile = {}, .carriedOverChanges = restored};
        }
        refoldStaleSearchTexts(*session.driver_);
        throwIfFailed(session.listOutboxRepository().retryInFlight());
        const auto tasksRetried = session.taskOutboxRepository().retryInFlight();
        throwIfFailed(tasksRetried);
        // Corrupt rows do not make the retry fail; it succeeds and lists them, and reporting them
        // here puts them among the driver's unreadable rows counted below.
        for (const auto& row : tasksRetried->corruptRows) {
            session.driver_->reportUnreadableRow(local_db::unreadableOutboxRow("outbox", row));
        }
        rebuildStaleProjections(*session.driver_, session.initialSyncRepository_, converter);
        recoverUserConfigs(session.database_, session.userConfigRepository_);
        // Taken after the last step to include what every step reported to the driver. It is a
        // snapshot: rows found unreadable later do not change it.
        session.unreadableRowCount_ = session.driver_->unreadableRows().size();
        return session;
    } catch (...) {
        database.close();
        throw;
    }
}

void UserConfigAccountSession::close() {
    // Must precede closing the pool, which the driver works on. `driver_` is null in a session
    // that has been moved from.
    if (driver_) {
        recordDocumentsToRebuildAtClose(*driver_);
    }
    database_.close();
}

local_db::LocalTaskOutboxRepository UserConfigAccountSession::taskOutboxRepository() const {
    // The closure holds its own share of the clock and nothing of the session, so the repository
    // may outlive the session object. A reading of 1234.9 is given out as 1234.
    return {.driver = driver_,
            .nowMilliseconds = [clock = clock_] { return std::floor(clock->nowMilliseconds()); }};
}

local_db::LocalListOutboxRepository UserConfigAccountSession::listOutboxRepository() const {
    return {.driver = driver_};
}

local_db::LocalTaskMutationRepository UserConfigAccountSession::taskMutationRepository() const {
    return {.driver = driver_};
}

local_db::LocalListMutationRepository UserConfigAccountSession::listMutationRepository() const {
    return {.driver = driver_};
}

local_db::LocalCommentMutationRepository UserConfigAccountSession::commentMutationRepository()
    const {
    return {.driver = driver_};
}

}  // namespace quorla::persistence
