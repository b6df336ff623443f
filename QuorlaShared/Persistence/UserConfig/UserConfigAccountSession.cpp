#include "Persistence/UserConfig/UserConfigAccountSession.h"

#include <cmath>
#include <utility>

#include "LocalDBModel/OutboxRepository/LocalOutboxOutcome.h"
#include "Persistence/UserConfig/UserConfigRecovery.h"

namespace quorla::persistence {
namespace {

// A failed repository result leaves `open` as its error.
template <class Result>
void throwIfFailed(const Result& result) {
    if (!result) {
        throw result.error();
    }
}

}  // namespace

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
    auto database = AccountDatabase::open(userId, directory, environment);
    try {
        UserConfigAccountSession session(database, environment.clock);
        session.driver_->reindexTaskSearchProjections();
        throwIfFailed(session.listOutboxRepository().retryInFlight());
        const auto tasksRetried = session.taskOutboxRepository().retryInFlight();
        throwIfFailed(tasksRetried);
        for (const auto& row : tasksRetried->corruptRows) {
            session.driver_->reportUnreadableRow(local_db::unreadableOutboxRow("outbox", row));
        }
        throwIfFailed(session.initialSyncRepository_.rebuildProjections(converter));
        recoverUserConfigs(session.database_, session.userConfigRepository_);
        session.unreadableRowCount_ = session.driver_->unreadableRows().size();
        return session;
    } catch (...) {
        database.close();
        throw;
    }
}

void UserConfigAccountSession::close() {
    database_.close();
}

local_db::LocalTaskOutboxRepository UserConfigAccountSession::taskOutboxRepository() const {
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
