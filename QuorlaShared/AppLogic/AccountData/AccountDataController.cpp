/*
 * Opens, synchronises and observes the local data of one account at a time and publishes the
 * resulting state. `connect` raises `generation_`, detaches the former account and spawns
 * `openSession`, which disposes of that account, opens the new one and loads its local state;
 * `complete` then runs a synchronisation, awaited or in the background. Another call may replace
 * the account during any await, so work carries the generation it began with and compares it
 * afterwards. Work that finds a different generation drops its outcome or throws `stopped`. New
 * states leave through `publish`, to the callback and to the streams.
 */
#include "AppLogic/AccountData/AccountDataController.h"

#include <utility>

#include "AppLogic/AccountData/AccountDataLogic.h"
#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "Domain/Core/RawValue.h"
#include "Runtime/MainQueue.h"

namespace quorla::app_logic {
namespace {

using Reason = InitialAccountSyncError::Reason;

InitialAccountSyncError connectionFailure(Reason reason) {
    return InitialAccountSyncError{.reason = reason};
}

// The callbacks are plain lambdas over these coroutines, so nothing a coroutine uses lives in the
// std::function that the session's workers hold.
QCoro::Task<void> reportSyncFailure(std::weak_ptr<AccountDataController> weak,
                                    std::uint64_t generation, InitialAccountSyncError error) {
    // Yields first, so the report is not handled inside the worker's own call. The controller is
    // locked only afterwards; if it has gone by then, the report is dropped.
    co_await runtime::yieldToLoop();
    if (auto self = weak.lock()) {
        self->recordSyncError(std::make_exception_ptr(error), generation);
    }
}

QCoro::Task<void> reportPushFailure(std::weak_ptr<AccountDataController> weak,
                                    std::uint64_t generation) {
    co_await runtime::yieldToLoop();
    if (auto self = weak.lock()) {
        self->recordPushError(generation);
    }
}

QCoro::Task<void> reportPermanentRejection(std::weak_ptr<AccountDataController> weak,
                                           std::uint64_t generation) {
    co_await runtime::yieldToLoop();
    if (auto self = weak.lock()) {
        self->permanentRejection(generation);
    }
}

QCoro::Task<void> reportListDeletionLimit(std::weak_ptr<AccountDataController> weak,
                                          std::uint64_t generation) {
    co_await runtime::yieldToLoop();
    auto self = weak.lock();
    // The generation is compared here because the handler takes none; the other reports leave that
    // check to the controller method they call.
    if (self && self->generation() == generation && self->onListDeletionLimitExceeded) {
        self->onListDeletionLimitExceeded();
    }
}

}  // namespace

std::shared_ptr<AccountDataController> AccountDataController::create(
    std::shared_ptr<AppLifecycleSource> lifecycle, CurrentUserID currentUserID,
    std::shared_ptr<AccountWorkspaceSelectionPersistence> workspaceSelection,
    SessionOpener openAccount) {
    return std::shared_ptr<AccountDataController>(
        new AccountDataController(std::move(lifecycle), std::move(currentUserID),
                                  std::move(workspaceSelection), std::move(openAccount)));
}

// `lifecycle` must not be null. `active_` is read through `lifecycle_`, so that member has to be
// declared before it; any phase other than background counts as active.
AccountDataController::AccountDataController(
    std::shared_ptr<AppLifecycleSource> lifecycle, CurrentUserID currentUserID,
    std::shared_ptr<AccountWorkspaceSelectionPersistence> workspaceSelection,
    SessionOpener openAccount)
    : lifecycle_(std::move(lifecycle)),
      currentUserID_(std::move(currentUserID)),
      workspaceSelection_(std::move(workspaceSelection)),
      openDatabase_(std::move(openAccount)),
      active_(lifecycle_->currentPhase() != AppLifecyclePhase::background) {}

// An empty `local` keeps the local state. `failure` has two levels: `std::nullopt` keeps the
// recorded failure, an empty inner optional clears it, and a value replaces it. So
// `publish(std::nullopt, failed)` keeps the tasks on show and adds the failure, while
// `publish(state, std::nullopt)` changes the tasks and leaves an earlier failure standing.
void AccountDataController::publish(std::optional<local_db::LocalInitialTaskListState> local,
                                    FailureUpdate failure) {
    if (local) {
        state_.local = std::move(*local);
    }
    if (failure) {
        state_.syncFailure = *failure;
    }
    if (onStateChange) {
        onStateChange(state_);
    }
    for (const auto& [key, observer] : stateObservers_) {
        observer.yield(state_);
    }
}

// Takes the account out of the controller without awaiting anything and hands its session to the
// caller, who must dispose of it. Returns nothing when no account was open.
std::optional<OpenedAccountDataSession> AccountDataController::detachAccount() {
    for (const auto& [key, observer] : workspaceSelectionObservers_) {
        observer.finish();
    }
    workspaceSelectionObservers_.clear();
    cancelAll(synchronizationTasks_);
    cancelAll(backgroundFlushTasks_);
    auto account = std::exchange(account_, std::nullopt);
    if (subscription_) {
        subscription_->unsubscribe();
        subscription_.reset();
    }
    // The next account must earn this by its own pass; otherwise its still empty database would be
    // shown as having no workspaces.
    hasCompletedInitialSync_ = false;
    if (!account) {
        return std::nullopt;
    }
    return std::move(account->session);
}

void AccountDataController::cancelAll(std::map<std::uint64_t, runtime::TaskHandle<void>>& tasks) {
    for (const auto& [key, task] : tasks) {
        task.cancel();
    }
    // A cancelled task may still reach its own `erase` later; keys come from a rising sequence, so
    // it then finds nothing and cannot remove a newer task.
    tasks.clear();
}

bool AccountDataController::isOpenFor(const domain::UserId& userID) const {
    return account_ && account_->userID == userID;
}

// Asks for the current user at each call, so the answer turns false once that source names someone
// else or nobody.
bool AccountDataController::signedInAs(const domain::UserId& userID) const {
    const auto current = currentUserID_();
    return current && *current == userID.value;
}

QCoro::Task<void> AccountDataController::connect(std::string userID, bool waitForInitialSync) {
    return connect(std::move(userID), waitForInitialSync, false);
}

// Takes one of three ways: joins an opening of the same user, synchronises the account when it is
// already open, or replaces the current account with a new opening.
QCoro::Task<void> AccountDataController::connect(std::string userID, bool waitForInitialSync,
                                                 bool full) {
    const auto self = shared_from_this();
    if (beforeConnect) {
        // Called through a copy, so replacing the member while the hook is suspended does not
        // destroy it. The checks below come after this await and so see the state as it is then.
        auto hook = beforeConnect;
        co_await hook(userID);
    }
    const auto user = domain::Identifiers::createUserId(userID);
    if (!user) {
        throw connectionFailure(Reason::localDatabase);
    }
    // Refused before `generation_` is raised, so the current account or opening is left as it is.
    if (purgingUserID_ == *user) {
        throw connectionFailure(Reason::stopped);
    }
    if (openingAccount_ && openingAccount_->userID == *user &&
        openingAccount_->generation == generation_) {
        // Copied because `openingAccount_` may be cleared or replaced during the await. Each
        // joined caller then goes through `complete` with its own `waitForInitialSync` and `full`.
        const Opening joined = *openingAccount_;
        auto session = co_await joined.task.value();
        if (generation_ != joined.generation) {
            throw connectionFailure(Reason::stopped);
        }
        co_await complete(std::move(session), joined.generation, waitForInitialSync, full);
        co_return;
    }
    if (isOpenFor(*user)) {
        // With the account already open, the pass is awaited whatever `waitForInitialSync` says,
        // and its failure reaches the caller. While inactive the call returns at once.
        if (active_) {
            auto passing =
                runSynchronization(weak_from_this(), account_->session, generation_, full, {});
            co_await std::move(passing);
        }
        co_return;
    }

    // Raised before the account is detached, so reports and reads of the former account are stale
    // from here on.
    const std::uint64_t opened = ++generation_;
    auto previous = detachAccount();
    // Spawned as a task of its own so that several callers can await the same opening. It takes
    // over the former session, whose disposal has to come before the new opening.
    auto task = runtime::spawn(
        [weak = weak_from_this(), user = *user, opened, previous = std::move(previous)] {
            return openSession(weak, user, opened, previous);
        });
    openingAccount_ = Opening{.userID = *user, .generation = opened, .task = task};
    std::optional<OpenedAccountDataSession> session;
    std::exception_ptr openingFailure;
    try {
        session = co_await task.value();
    } catch (...) {
        openingFailure = std::current_exception();
    }
    // Clears only its own entry. If this opening is number 5 and a call for another user has
    // meanwhile stored number 6, number 6 stays. The exception is held back until here so that a
    // failed opening is cleared too.
    if (openingAccount_ && openingAccount_->generation == opened) {
        openingAccount_.reset();
    }
    if (openingFailure) {
        std::rethrow_exception(openingFailure);
    }
    if (generation_ != opened) {
        throw connectionFailure(Reason::stopped);
    }
    co_await complete(std::move(*session), opened, waitForInitialSync, full);
}

QCoro::Task<void> AccountDataController::openLocalAccount(std::string userID) {
    const auto self = shared_from_this();
    if (const auto user = domain::Identifiers::createUserId(userID)) {
        // Its opener starts the opening's synchronisation; joining it starts none more.
        if (openingAccount_ && openingAccount_->userID == *user &&
            openingAccount_->generation == generation_) {
            const Opening joined = *openingAccount_;
            static_cast<void>(co_await joined.task.value());
            co_return;
        }
        // Unlike `connect`, this starts no pass for an account that is already open.
        if (isOpenFor(*user)) {
            co_return;
        }
    }
    // An invalid identifier also ends up here, and `connect` throws for it.
    co_await connect(std::move(userID), false, false);
}

// While inactive it returns with the account open but not synchronised. Otherwise
// `waitForInitialSync` decides whether the caller sees the pass fail: an awaited pass throws, a
// started one keeps its exception to itself.
QCoro::Task<void> AccountDataController::complete(OpenedAccountDataSession session,
                                                  std::uint64_t generation, bool waitForInitialSync,
                                                  bool full) {
    if (!active_) {
        co_return;
    }
    if (waitForInitialSync) {
        auto passing =
            runSynchronization(weak_from_this(), std::move(session), generation, full, {});
        co_await std::move(passing);
        co_return;
    }
    startSynchronization(session, generation, full);
}

// Holds the controller weakly while the old session is disposed of and the new one opened, so
// neither wait keeps it alive. After each of these waits it locks the controller again and
// compares the generation.
QCoro::Task<OpenedAccountDataSession> AccountDataController::openSession(
    std::weak_ptr<AccountDataController> weak, domain::UserId userID, std::uint64_t generation,
    std::optional<OpenedAccountDataSession> previous) {
    // Comes before the generation check, so the former session is disposed of even when this
    // opening has already been replaced.
    if (previous) {
        co_await previous->dispose();
    }
    auto self = weak.lock();
    if (!self || self->generation_ != generation) {
        throw connectionFailure(Reason::stopped);
    }
    self->publish(local_db::LocalInitialTaskListState::loading(),
                  std::optional<AccountDataSyncFailure>{});
    auto callbacks = self->callbacksFor(generation);
    auto opener = self->openDatabase_;
    // The callbacks and the opener were taken out above, so the controller can be let go while the
    // database opens.
    self.reset();

    std::optional<OpenedAccountDataSession> opened;
    try {
        opened = co_await opener(userID, std::move(callbacks));
    } catch (...) {
        opened.reset();
    }
    self = weak.lock();
    if (!opened) {
        // The caller gets `localDatabase` whatever the opener threw, but the failure is published
        // only if this opening is still the current one.
        if (self && self->generation_ == generation) {
            self->publish(std::nullopt, AccountDataSyncFailure::failed);
        }
        throw connectionFailure(Reason::localDatabase);
    }
    // The session was never stored in `account_`, so no later `detachAccount` would find it; it
    // has to be disposed of here.
    if (!self || self->generation_ != generation) {
        self.reset();
        co_await opened->dispose();
        throw connectionFailure(Reason::stopped);
    }

    self->account_ = OpenAccount{.userID = userID, .session = *opened};
    if (opened->activate) {
        opened->activate();
    }
    // The remembered workspace is used only when none is selected. The list selection is dropped
    // with it, as a list chosen earlier need not belong to that workspace.
    if (!self->selectedWorkspaceID_) {
        if (auto last = self->workspaceSelection_->lastWorkspaceID(userID)) {
            self->selectedWorkspaceID_ = std::move(last);
            self->selectedListID_.reset();
        }
    }
    self->purgingUserID_.reset();
    // Subscribed before the first read, so a change that falls between the two causes another
    // reload instead of being missed.
    self->observeLocalState(generation);
    co_await self->reloadLocalState(generation, self->selectionGeneration_);
    if (self->generation_ != generation) {
        throw connectionFailure(Reason::stopped);
    }
    if (self->active_) {
        auto startPush = opened->startPush;
        co_await startPush();
    }
    co_return std::move(*opened);
}

// The callbacks hold the controller weakly and carry their generation, so a worker that reports
// after its account was replaced does not affect the next one.
AccountDataSessionCallbacks AccountDataController::callbacksFor(std::uint64_t generation) {
    const std::weak_ptr<AccountDataController> weak = weak_from_this();
    return {
        .syncFailed =
            [weak, generation](InitialAccountSyncError error) {
                return reportSyncFailure(weak, generation, error);
            },
        .pushFailed =
            [weak, generation](PushWorkerError /*error*/) {
                return reportPushFailure(weak, generation);
            },
        .permanentlyRejected = [weak,
                                generation] { return reportPermanentRejection(weak, generation); },
        .listDeletionLimitExceeded =
            [weak, generation] { return reportListDeletionLimit(weak, generation); },
    };
}

QCoro::Task<void> AccountDataController::runSynchronization(
    std::weak_ptr<AccountDataController> weak, OpenedAccountDataSession session,
    std::uint64_t generation, bool full, runtime::CancellationToken token) {
    // A pass may wait for the server as long as it likes: it holds the controller only once it
    // has ended, so a controller let go meanwhile goes and ends its account.
    std::exception_ptr passFailure;
    try {
        co_await session.synchronize(full, token);
    } catch (...) {
        passFailure = std::current_exception();
    }
    const auto self = weak.lock();
    // Checked before the outcome is looked at: a stale or cancelled pass neither marks the initial
    // synchronisation as complete nor records a failure, and ends in `stopped` even if it
    // succeeded.
    if (!self || self->generation_ != generation || token.isCancelled()) {
        throw connectionFailure(Reason::stopped);
    }
    if (!passFailure) {
        // Set before the reload, which samples it at its start to tell an account without
        // workspaces from one not yet synchronised.
        self->hasCompletedInitialSync_ = true;
        co_await self->reloadLocalState(generation, self->selectionGeneration_);
        co_return;
    }
    self->recordSyncError(passFailure, generation);
    // Reloads after a failure too, so anything the pass stored before it failed is shown, and only
    // then passes the error on.
    co_await self->reloadLocalState(generation, self->selectionGeneration_);
    std::rethrow_exception(passFailure);
}

void AccountDataController::startSynchronization(const OpenedAccountDataSession& session,
                                                 std::uint64_t generation, bool full) {
    const std::uint64_t key = ++synchronizationSequence_;
    // The lambda captures nothing and takes everything as parameters, which a coroutine keeps in
    // its frame. Captures would live in the lambda object, which may be gone when the coroutine
    // resumes.
    auto body = [](std::weak_ptr<AccountDataController> weak, std::uint64_t generation,
                   std::uint64_t key, OpenedAccountDataSession session, bool full,
                   runtime::CancellationToken token) -> QCoro::Task<void> {
        // The locked pointer ends with this `if`, so the pass below does not hold the controller.
        if (const auto self = weak.lock();
            !self || self->generation_ != generation || token.isCancelled()) {
            co_return;
        }
        try {
            auto passing = runSynchronization(weak, std::move(session), generation, full, token);
            co_await std::move(passing);
        } catch (...) {
            // A failure of the current generation has been recorded by now.
        }
        if (const auto self = weak.lock()) {
            self->synchronizationTasks_.erase(key);
        }
    };
    synchronizationTasks_.emplace(
        key, runtime::spawn([body, weak = weak_from_this(), generation, key, session,
                             full](runtime::CancellationToken token) {
            return body(weak, generation, key, session, full, std::move(token));
        }));
}

void AccountDataController::observeLocalState(std::uint64_t generation) {
    if (subscription_) {
        subscription_->unsubscribe();
        subscription_.reset();
    }
    if (!account_) {
        return;
    }
    // The query is fixed to the selection of this moment, so a changed selection needs a new call.
    const auto query = account_->session.store->observeTaskListContext(
        account_->userID, selectedListID_, selectedWorkspaceID_);
    subscription_ =
        query.subscribe([weak = weak_from_this(), generation, selection = selectionGeneration_] {
            // The reload works on the controller's members, so it is moved to the main thread. The
            // captured numbers let it recognise that the account or the selection has changed
            // since.
            runtime::runOnMainThread([weak, generation, selection] {
                runtime::spawn([weak, generation, selection] {
                    return reloadAfterChange(weak, generation, selection);
                });
            });
        });
}

QCoro::Task<void> AccountDataController::reloadAfterChange(
    std::weak_ptr<AccountDataController> weak, std::uint64_t generation,
    std::uint64_t selectionGeneration) {
    if (auto self = weak.lock()) {
        co_await self->reloadLocalState(generation, selectionGeneration);
    }
}

// Returns true when the read succeeded for the current account and selection, even if a newer read
// was published first. Returns false without an account, after a change of account or selection,
// or when the read fails.
QCoro::Task<bool> AccountDataController::reloadLocalState(std::uint64_t generation,
                                                          std::uint64_t selectionGeneration) {
    const auto self = shared_from_this();
    if (!account_) {
        co_return false;
    }
    const std::uint64_t token = ++refreshGeneration_;
    // Sampled before the read: a read begun before the first pass ended may hold the data from
    // before it, even if the pass ends while the read is suspended.
    const bool completedSync = hasCompletedInitialSync_;
    auto reading = read(account_->session.store->observeTaskListContext(
        account_->userID, selectedListID_, selectedWorkspaceID_));
    auto result = co_await std::move(reading);
    if (generation_ != generation || selectionGeneration_ != selectionGeneration) {
        co_return false;
    }
    if (!result) {
        publish(std::nullopt, AccountDataSyncFailure::failed);
        co_return false;
    }
    // Overlapping reads may finish out of order. If reads 7 and 8 are running and 8 is published
    // first, 7 is dropped here because 7 < 8; if 7 finishes first, both are published in turn.
    if (token < publishedRefreshGeneration_) {
        co_return true;
    }
    publishedRefreshGeneration_ = token;
    // Before the first completed pass, an empty database says nothing about the server, so it is
    // shown as loading.
    if (std::holds_alternative<local_db::LocalInitialTaskListState::NoWorkspaces>(result->value) &&
        !completedSync) {
        publish(local_db::LocalInitialTaskListState::loading(), std::nullopt);
    } else {
        publish(std::move(*result), std::nullopt);
    }
    co_return true;
}

// Without an expected generation the error is recorded unconditionally. An
// `InitialAccountSyncError` passes its own reason on; anything else counts as `kSyncFailed`.
void AccountDataController::recordSyncError(const std::exception_ptr& error,
                                            std::optional<std::uint64_t> expectedGeneration) {
    if (expectedGeneration && *expectedGeneration != generation_) {
        return;
    }
    std::string_view reason = kSyncFailed;
    try {
        std::rethrow_exception(error);
    } catch (const InitialAccountSyncError& syncError) {
        reason = domain::toRawValue(syncError.reason);
    } catch (...) {
        reason = kSyncFailed;
    }
    // A reason that maps to no failure publishes nothing, so the state shown before stays.
    if (const auto mapped = AccountDataLogic::syncFailure(reason)) {
        publish(std::nullopt, *mapped);
    }
}

void AccountDataController::recordPushError(std::optional<std::uint64_t> expectedGeneration) {
    if (!expectedGeneration || *expectedGeneration == generation_) {
        publish(std::nullopt, AccountDataSyncFailure::failed);
    }
}

// Starts a full pass in the background, and only for an account that is open; a rejection reported
// during an opening starts none.
void AccountDataController::permanentRejection(std::optional<std::uint64_t> expectedGeneration) {
    if ((!expectedGeneration || *expectedGeneration == generation_) && account_) {
        startSynchronization(account_->session, generation_, true);
    }
}

QCoro::Task<void> AccountDataController::retry() {
    const auto self = shared_from_this();
    const auto user = currentUserID_();
    if (!user) {
        publish(local_db::LocalInitialTaskListState::noAccount(), std::nullopt);
        co_return;
    }
    // Read before the next line clears it. After `failed` the new pass is a full one; after
    // `offline`, or with no failure recorded, it is an ordinary one.
    const bool full = state_.syncFailure == AccountDataSyncFailure::failed;
    publish(std::nullopt, std::optional<AccountDataSyncFailure>{});
    try {
        co_await connect(*user, false, full);
    } catch (...) {
        // Failures reach the published state through the recording paths.
    }
}

runtime::AsyncStream<AccountDataState> AccountDataController::stateStream() {
    const std::uint64_t key = ++stateObserverSequence_;
    // The buffer keeps only the newest state, so a slow reader skips intermediate ones.
    auto [stream, continuation] =
        runtime::AsyncStream<AccountDataState>::create(runtime::StreamBuffering::newestOnly);
    continuation.onTermination([weak = weak_from_this(), key] {
        runtime::runOnMainThread([weak, key] {
            if (auto self = weak.lock()) {
                self->stateObservers_.erase(key);
            }
        });
    });
    // A new stream starts with the current state, so a reader need not wait for the next change.
    continuation.yield(state_);
    stateObservers_.emplace(key, std::move(continuation));
    // A structured binding is not moved implicitly on return, hence the explicit move.
    return std::move(stream);
}

// Returns once the published state shows this user and throws if that can no longer happen for
// this opening. A `connect` that returns is not enough, since it does so without a pass while the
// application is inactive.
QCoro::Task<void> AccountDataController::prepareInitialAccount(std::string userID) {
    const auto self = shared_from_this();
    publish(std::nullopt, std::optional<AccountDataSyncFailure>{});
    std::exception_ptr connectFailure;
    try {
        co_await connect(userID, true, false);
    } catch (...) {
        connectFailure = std::current_exception();
    }
    const auto user = domain::Identifiers::createUserId(userID);
    if (connectFailure) {
        bool waitsInBackground = false;
        try {
            std::rethrow_exception(connectFailure);
        } catch (const InitialAccountSyncError& error) {
            // `stopped` is tolerated only in the background, with this user's account still open
            // and the user still signed in; the loop below then waits for a later state. Other
            // failures are rethrown.
            waitsInBackground = error.reason == Reason::stopped &&
                                lifecycle_->currentPhase() == AppLifecyclePhase::background &&
                                user && isOpenFor(*user) && signedInAs(*user);
        } catch (...) {
            waitsInBackground = false;
        }
        if (!waitsInBackground) {
            std::rethrow_exception(connectFailure);
        }
    }

    // `user` holds a value from here on: for an invalid identifier `connect` throws
    // `localDatabase`, which was rethrown above.
    const std::uint64_t generation = generation_;
    auto states = stateStream();
    while (true) {
        auto next = co_await states.next();
        if (!next) {
            throw connectionFailure(Reason::stopped);
        }
        // Checked for each state, so a change of account or a sign-out during the wait ends it
        // instead of accepting another user's data.
        if (generation_ != generation || !signedInAs(*user) || !isOpenFor(*user)) {
            throw connectionFailure(Reason::stopped);
        }
        const auto shown = next->local.user();
        // Comes before the failure checks, so local data is enough: a state that shows the user
        // and also carries `offline` returns normally. With neither the user nor a failure, the
        // loop waits for the next state.
        if (shown && shown->id == *user) {
            co_return;
        }
        if (next->syncFailure == AccountDataSyncFailure::offline) {
            throw connectionFailure(Reason::offline);
        }
        if (next->syncFailure == AccountDataSyncFailure::failed) {
            throw connectionFailure(Reason::invalidDocument);
        }
    }
}

}  // namespace quorla::app_logic
