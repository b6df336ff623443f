/*
 * Builds the operations through which one open account is synchronised, pushed and closed. The
 * session factory wraps the sync actor and the two push workers in lambdas that share ownership of
 * them and start the coroutines above it. Those coroutines take their shared pointers by value, so
 * a running operation outlives the session that started it. Disposal awaits the two stops first
 * and the teardown last.
 */
#include "AppLogic/AccountData/OpenedAccountDataSession.h"

#include <utility>

namespace quorla::app_logic {
namespace {

// The operations are plain lambdas over these coroutines: a coroutine lambda's captures would die
// with the std::function that holds it while its coroutine still runs.
QCoro::Task<void> synchronizeAccount(std::shared_ptr<InitialAccountSync> sync,
                                     domain::UserId userId, bool full) {
    auto pass = full ? sync->fullSync(std::move(userId)) : sync->start(std::move(userId));
    const auto result = co_await std::move(pass);
    if (!result) {
        // Turns the error value into an exception, since the operation's task carries no result.
        throw result.error();
    }
}

QCoro::Task<void> stopAccountSync(std::shared_ptr<InitialAccountSync> sync) {
    // Stopping is synchronous; the coroutine only gives it the awaitable shape the session
    // expects.
    sync->stop();
    co_return;
}

// The member pointer lets one body serve both start and stop; the second worker's turn comes only
// after the first has finished.
QCoro::Task<void> onListThenTask(std::shared_ptr<MutationPushWorking> first,
                                 std::shared_ptr<MutationPushWorking> second,
                                 QCoro::Task<void> (MutationPushWorking::*operation)()) {
    co_await ((*first).*operation)();
    co_await ((*second).*operation)();
}

QCoro::Task<void> flushBoth(std::shared_ptr<MutationPushWorking> list,
                            std::shared_ptr<MutationPushWorking> task) {
    // Both flushes start here; the awaits only collect them.
    auto listFlush = list->flushNow();
    auto taskFlush = task->flushNow();
    co_await std::move(listFlush);
    co_await std::move(taskFlush);
}

}  // namespace

QCoro::Task<void> OpenedAccountDataSession::dispose() const {
    // Copies, so the session may go away while this runs.
    auto stopPushing = stopPush;
    auto stopSyncing = stopSync;
    auto closing = close;
    co_await stopPushing();
    co_await stopSyncing();
    // Last, because it closes the database that the workers and the sync may use until they have
    // stopped.
    co_await closing();
}

OpenedAccountDataSession makeAccountDataSession(AccountDataSessionComponents components) {
    auto sync = std::move(components.sync);
    auto list = std::move(components.listPush);
    auto task = std::move(components.taskPush);
    return {
        .actions = std::move(components.actions),
        .store = std::move(components.store),
        .activate = std::move(components.activate),
        .synchronize =
            [sync, userId = std::move(components.userId)](bool full, runtime::CancellationToken) {
                // The user id is copied for each call, not moved, so the operation can run again.
                // The token is unnamed because this pass does not use it.
                return synchronizeAccount(sync, userId, full);
            },
        .stopSync = [sync] { return stopAccountSync(sync); },
        .startPush = [list,
                      task] { return onListThenTask(list, task, &MutationPushWorking::start); },
        .flushPush = [list, task] { return flushBoth(list, task); },
        .stopPush = [list, task] { return onListThenTask(list, task, &MutationPushWorking::stop); },
        .close = std::move(components.close),
    };
}

}  // namespace quorla::app_logic
