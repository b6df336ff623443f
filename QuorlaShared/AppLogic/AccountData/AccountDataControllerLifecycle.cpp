// The controller's lifecycle: start, phase changes, stop, the background widget refresh,
// disconnection and the purge of an account's data.
#include <algorithm>
#include <utility>

#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "Runtime/Offload.h"

namespace quorla::app_logic {
namespace {

InitialAccountSyncError lifecycleFailure(InitialAccountSyncError::Reason reason) {
    return InitialAccountSyncError{.reason = reason};
}

}  // namespace

QCoro::Task<void> AccountDataController::start() {
    // The coroutine frame holds a strong reference, so the controller outlives each suspension
    // below even if its last outside owner lets go meanwhile. The other member coroutines here do
    // the same.
    const auto self = shared_from_this();
    if (lifecycleTask_) {
        co_return;
    }
    auto phases = lifecycle_->phases();
    // Set before the first suspension, so a second start arriving while `connect` is still waiting
    // returns at the check above.
    lifecycleTask_ =
        runtime::spawn([weak = weak_from_this(),
                        phases = std::make_shared<runtime::AsyncStream<AppLifecyclePhase>>(
                            std::move(phases))](runtime::CancellationToken token) {
            return followLifecycle(weak, phases, std::move(token));
        });
    if (const auto user = currentUserID_()) {
        try {
            co_await connect(*user, false, false);
        } catch (...) {
            // Failures reach the published state through the recording paths.
        }
    }
}

// Handles phases strictly one at a time: the next is requested only after `receive` has finished
// with the last. Between phases only the weak reference is held, so waiting for a phase does not
// keep the controller alive.
QCoro::Task<void> AccountDataController::followLifecycle(
    std::weak_ptr<AccountDataController> weak,
    std::shared_ptr<runtime::AsyncStream<AppLifecyclePhase>> phases,
    runtime::CancellationToken token) {
    while (true) {
        std::optional<AppLifecyclePhase> phase;
        try {
            phase = co_await phases->next(token);
        } catch (const runtime::CancellationError&) {
            co_return;
        }
        if (!phase) {
            co_return;
        }
        if (auto self = weak.lock()) {
            co_await self->receive(*phase);
        }
    }
}

QCoro::Task<void> AccountDataController::receive(AppLifecyclePhase phase) {
    const auto self = shared_from_this();
    // `inactive` leaves `active_` as it was: through active, inactive, background it turns false
    // only at the third phase.
    if (phase == AppLifecyclePhase::inactive) {
        co_return;
    }
    // Changed before anything suspends, because a background flush still running reads it to
    // decide whether to stop push.
    active_ = phase == AppLifecyclePhase::active;
    const std::uint64_t generation = generation_;
    if (account_) {
        // A copy, since `account_` may be closed or replaced during the awaits below. The
        // generation taken above lets work started afterwards notice that.
        const auto session = account_->session;
        if (phase == AppLifecyclePhase::background) {
            // Passes are cancelled before the session's sync is stopped, and the flush starts last
            // as a task of its own, so the phase change does not wait for the push to finish.
            cancelAll(synchronizationTasks_);
            co_await session.stopSync();
            startBackgroundFlush(session, generation);
        } else {
            // The typed empty optional becomes an engaged `FailureUpdate` holding no failure; a
            // plain `std::nullopt` would be a disengaged one.
            publish(std::nullopt, std::optional<AccountDataSyncFailure>{});
            co_await session.startPush();
            startSynchronization(session, generation, false);
        }
        co_return;
    }
    if (phase != AppLifecyclePhase::active) {
        co_return;
    }
    const auto user = currentUserID_();
    // Coming to the foreground must not reopen an account whose data is being purged.
    if (!user || (purgingUserID_ && purgingUserID_->value == *user)) {
        co_return;
    }
    try {
        co_await connect(*user, false, false);
    } catch (...) {
        // Failures reach the published state through the recording paths.
    }
}

void AccountDataController::startBackgroundFlush(const OpenedAccountDataSession& session,
                                                 std::uint64_t generation) {
    // The key lets the task remove its own handle from the map when it ends.
    const std::uint64_t key = ++backgroundFlushSequence_;
    backgroundFlushTasks_.emplace(key, runtime::spawn([weak = weak_from_this(), key, generation,
                                                       session](runtime::CancellationToken token) {
                                      return flushInBackground(weak, key, generation, session,
                                                               std::move(token));
                                  }));
}

QCoro::Task<void> AccountDataController::flushInBackground(
    std::weak_ptr<AccountDataController> weak, std::uint64_t key, std::uint64_t generation,
    OpenedAccountDataSession session, runtime::CancellationToken token) {
    auto self = weak.lock();
    if (!self) {
        co_return;
    }
    // The account was closed or replaced, or the flush cancelled, before it began: nothing is
    // pushed.
    if (self->generation_ != generation || token.isCancelled()) {
        self->backgroundFlushTasks_.erase(key);
        co_return;
    }
    co_await session.flushPush();
    // Checked again after the flush. If the app became active meanwhile, `receive` has already
    // restarted push, and stopping it here would leave the foreground without it.
    if (self->generation_ == generation && !self->active_ && !token.isCancelled()) {
        co_await session.stopPush();
    }
    self->backgroundFlushTasks_.erase(key);
}

QCoro::Task<void> AccountDataController::flushPush() {
    const auto self = shared_from_this();
    if (!account_) {
        co_return;
    }
    const auto session = account_->session;
    co_await session.flushPush();
}

AccountDataController::~AccountDataController() {
    if (lifecycleTask_) {
        lifecycleTask_->cancel();
    }
    for (const auto& [key, observer] : stateObservers_) {
        observer.finish();
    }
    // A destructor cannot await, so disposal runs as a separate task that owns the session and
    // uses no member of the controller.
    if (auto session = detachAccount()) {
        (void)runtime::spawn([session = std::move(*session)] { return session.dispose(); });
    }
}

QCoro::Task<void> AccountDataController::stop() {
    const auto self = shared_from_this();
    if (lifecycleTask_) {
        lifecycleTask_->cancel();
        lifecycleTask_.reset();
    }
    // Advanced before anything is closed, so results still under way for the old generation count
    // as stale.
    ++generation_;
    // The map is emptied first, so a waiter that reacts to its end cannot disturb this loop by
    // changing the member.
    auto observers = std::exchange(stateObservers_, {});
    for (const auto& [key, observer] : observers) {
        observer.finish();
    }
    if (auto session = detachAccount()) {
        co_await session->dispose();
    }
}

QCoro::Task<void> AccountDataController::prepareForBackgroundWidgetRefresh() {
    const auto self = shared_from_this();
    active_ = false;
    if (openingAccount_) {
        // The handle is copied because `openingAccount_` may change during the wait.
        const auto task = openingAccount_->task;
        try {
            co_await task.value();
        } catch (...) {
            // Only its end matters here.
        }
    }
    cancelAll(synchronizationTasks_);
    // A cancelled flush skips its own `stopPush`, so push is stopped below instead.
    cancelAll(backgroundFlushTasks_);
    if (account_) {
        const auto session = account_->session;
        co_await session.stopSync();
        co_await session.stopPush();
    }
}

QCoro::Task<void> AccountDataController::disconnect() {
    const auto self = shared_from_this();
    ++generation_;
    auto session = detachAccount();
    selectedListID_.reset();
    selectedWorkspaceID_.reset();
    // Makes local reads started for the old selection stale.
    ++selectionGeneration_;
    // Published before the disposal is awaited, so observers need not wait for the session to
    // close.
    publish(local_db::LocalInitialTaskListState::noAccount(),
            std::optional<AccountDataSyncFailure>{});
    if (session) {
        co_await session->dispose();
    }
}

QCoro::Task<std::vector<domain::WorkspaceId>> AccountDataController::workspaceIdsForPurge(
    std::string userID) {
    const auto self = shared_from_this();
    const auto shown = state_.local.user();
    // The open account and the published state must both name this user.
    if (!account_ || account_->userID.value != userID || !shown || shown->id.value != userID) {
        throw lifecycleFailure(InitialAccountSyncError::Reason::localDatabase);
    }
    std::vector<domain::WorkspaceId> workspaceIds = shown->workspaceIds;
    const std::uint64_t generation = generation_;
    // The work captures the store and user by value, so it reads no controller member while
    // offloaded.
    auto work = [store = account_->session.store, user = account_->userID] {
        return store->readPendingWorkspaceArtifactCleanups(user);
    };
    const auto cleanups = co_await runtime::offload(std::move(work));
    if (!cleanups) {
        throw cleanups.error();
    }
    // The account may have changed during the read; a list gathered for an earlier opening is
    // refused, not returned.
    if (generation_ != generation || !account_ || account_->userID.value != userID) {
        throw lifecycleFailure(InitialAccountSyncError::Reason::stopped);
    }
    // Workspaces A and B with clean-ups for B, C and C give A, B, C: each search also sees the
    // identifiers just added.
    for (const auto& cleanup : *cleanups) {
        if (std::ranges::find(workspaceIds, cleanup.workspaceId) == workspaceIds.end()) {
            workspaceIds.push_back(cleanup.workspaceId);
        }
    }
    co_return workspaceIds;
}

QCoro::Task<void> AccountDataController::disconnectForPurge(std::string userID) {
    const auto self = shared_from_this();
    auto user = domain::Identifiers::createUserId(std::move(userID));
    if (!user) {
        throw lifecycleFailure(InitialAccountSyncError::Reason::localDatabase);
    }
    // Marked before `disconnect` can suspend, so a phase change in between cannot reconnect the
    // user. An invalid identifier has already thrown, leaving the account open.
    purgingUserID_ = std::move(*user);
    std::optional<runtime::TaskHandle<OpenedAccountDataSession>> opening;
    if (openingAccount_) {
        // Taken before `disconnect`, then awaited after it, so the purge does not go on while an
        // opening is still running.
        opening = openingAccount_->task;
    }
    co_await disconnect();
    if (opening) {
        try {
            co_await opening->value();
        } catch (...) {
            // The opening closed what it opened, or disconnect() did.
        }
    }
}

void AccountDataController::completeAccountExit(const std::string& userID) {
    // Finishing one user's exit leaves another user's purge mark in place.
    if (purgingUserID_ && purgingUserID_->value == userID) {
        purgingUserID_.reset();
    }
}

void AccountDataController::completeSignOut() {
    // Clears the mark whoever it names, but only once nobody is signed in.
    if (!currentUserID_()) {
        purgingUserID_.reset();
    }
}

}  // namespace quorla::app_logic
