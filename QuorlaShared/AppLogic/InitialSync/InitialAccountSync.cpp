/*
 * Runs one sync session at a time: it listens to a user's remote documents, turns what arrives
 * into events and applies these one by one from a queue. start and fullSync share synchronize,
 * which joins a matching pending session or replaces the current one. Each session has a
 * generation number, which isLive compares after waits, so that leftovers of a replaced session
 * cannot act on the new one. Waiters receive the outcome of the initial sync; a failure after that
 * goes to the onError callback instead.
 */
#include "AppLogic/InitialSync/InitialAccountSync.h"

#include <cmath>
#include <utility>

#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"
#include "AppLogic/InitialSync/NextRemoteResult.h"
#include "Runtime/BrokenPromiseError.h"
#include "Runtime/CancellationError.h"
#include "Runtime/FreedMemory.h"

namespace quorla::app_logic {

namespace {

InitialAccountSyncResult failureOf(InitialAccountSyncError::Reason reason) {
    return std::unexpected(InitialAccountSyncError{reason});
}

// Takes the waiters out of a pending session before answering them, so each is answered once.
void answerWaiters(std::vector<runtime::Promise<InitialAccountSyncResult>> waiters,
                   const InitialAccountSyncResult& result) {
    for (const auto& waiter : waiters) {
        waiter.resolve(result);
    }
}

}  // namespace

// The object has to be owned by a shared_ptr, because listeners, the retry timer and the queue's
// drain take shared_from_this().
std::shared_ptr<InitialAccountSync> InitialAccountSync::create(Dependencies dependencies) {
    return std::shared_ptr<InitialAccountSync>(new InitialAccountSync(std::move(dependencies)));
}

InitialAccountSync::InitialAccountSync(Dependencies dependencies)
    : dependencies_(std::move(dependencies)) {}

QCoro::Task<InitialAccountSyncResult> InitialAccountSync::start(domain::UserId userId) {
    return synchronize(std::move(userId), false);
}

QCoro::Task<InitialAccountSyncResult> InitialAccountSync::fullSync(domain::UserId userId) {
    return synchronize(std::move(userId), true);
}

// Waiters are answered with stopped while the session still exists. Raising the generation then
// makes every coroutine and callback that still carries the old number fail isLive.
void InitialAccountSync::stop() {
    cancelSessionWork();
    ++generation_;
    session_.reset();
    discardQueue();
    drainingGeneration_.reset();
}

// False in three cases: a newer generation has begun, there is no session, or failSession has made
// it inactive. session_ may be dereferenced only after this holds, and must be checked again after
// each co_await, during which the session can be replaced.
bool InitialAccountSync::isLive(std::int64_t generation) const {
    return generation == generation_ && session_ && session_->active;
}

std::optional<std::int64_t> InitialAccountSync::receiptMilliseconds() const {
    // 2^63 is exact as a double, so `< 2^63` keeps the conversion in range.
    constexpr double kTwoToThe63 = 9223372036854775808.0;
    const double now = dependencies_.clock->nowMilliseconds();
    // Converting NaN or an out-of-range double to an integer is undefined, so these give no time
    // at all. The lower bound itself, -2^63, fits and is accepted; a fraction is cut off, 1500.9
    // becoming 1500.
    if (!std::isfinite(now) || now < -kTwoToThe63 || now >= kTwoToThe63) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(now);
}

// On a bad clock reading the session has already been failed when this returns none, so the caller
// only has to stop.
QCoro::Task<std::optional<std::int64_t>> InitialAccountSync::receiptTimeOrFail(
    std::int64_t generation) {
    const auto received = receiptMilliseconds();
    if (!received) {
        auto failing = failSession(InitialAccountSyncError::Reason::syncFailed, generation);
        co_await std::move(failing);
    }
    co_return received;
}

// One bad clock reading voids the whole list, so no partial set of documents is passed on. With no
// documents the clock is never read and the result is an empty list, not none. This only reports
// the problem; failing the session is left to the caller.
std::optional<std::vector<local_db::LocalCollectionDocumentInput>>
InitialAccountSync::collectionInputs(const domain::WorkspaceId& workspaceId,
                                     sync::SyncCollection collection,
                                     const std::vector<RemoteDocumentSnapshot>& documents) const {
    std::vector<local_db::LocalCollectionDocumentInput> inputs;
    inputs.reserve(documents.size());
    for (const auto& document : documents) {
        const auto received = receiptMilliseconds();
        if (!received) {
            return std::nullopt;
        }
        inputs.push_back(InitialSyncDocumentMapper::toCollectionInput(workspaceId, collection,
                                                                      document, *received));
    }
    return inputs;
}

// The common gate after a store call: true means the caller may go on. Liveness comes first, so an
// answer for a replaced session is dropped without failing the new one. A store failure outranks a
// conversion failure: stored false gives localDatabase whatever converted says, and stored true
// with converted false gives invalidDocument.
QCoro::Task<bool> InitialAccountSync::acceptStoreAnswer(bool stored, std::int64_t generation,
                                                        bool converted) {
    if (!isLive(generation)) {
        co_return false;
    }
    if (stored && converted) {
        co_return true;
    }
    auto failing = failSession(stored ? InitialAccountSyncError::Reason::invalidDocument
                                      : InitialAccountSyncError::Reason::localDatabase,
                               generation);
    co_await std::move(failing);
    co_return false;
}

QCoro::Task<InitialAccountSyncResult> InitialAccountSync::synchronize(domain::UserId userId,
                                                                      bool fullSync) {
    runtime::Promise<InitialAccountSyncResult> waiter;
    // Only the session holds the promise: should the actor go, the wait ends broken, not never.
    auto answer = waiter.wait();
    // A call joins only while the initial sync is still pending, for the same user and the same
    // mode. A start during a pending fullSync, or any call once the initial sync has been
    // answered, replaces the session instead.
    if (session_ && session_->pending && session_->userId == userId &&
        session_->fullSync == fullSync) {
        session_->waiters.push_back(std::move(waiter));
    } else {
        // The old session's waiters must be answered and its tasks cancelled before reset destroys
        // them. The generation rises before the new session is emplaced, so old work never sees it
        // as its own.
        cancelSessionWork();
        ++generation_;
        session_.reset();
        discardQueue();
        drainingGeneration_.reset();
        session_.emplace(Session{.userId = userId, .fullSync = fullSync});
        // Stored before the listeners start, so that whatever ends the session from here on finds
        // this waiter to answer.
        session_->waiters.push_back(std::move(waiter));
        startUserListener(userId, generation_);
        startUserConfigListener(userId, generation_);
    }
    try {
        co_return co_await std::move(answer);
    } catch (const runtime::BrokenPromiseError&) {
        co_return failureOf(InitialAccountSyncError::Reason::stopped);
    }
}

void InitialAccountSync::startUserListener(const domain::UserId& userId, std::int64_t generation) {
    if (!isLive(generation)) {
        return;
    }
    listenToUser(userId, generation);
    // Evictions still pending in the store go through the same queue as the snapshots, so they
    // never run alongside another event of this session. They are queued here and not in
    // listenToUser, which a retry calls again.
    enqueue(PendingEvictionsEvent{}, generation);
}

void InitialAccountSync::listenToUser(const domain::UserId& userId, std::int64_t generation) {
    auto channel = dependencies_.source.user(userId.value);
    // The lambda holds a strong reference to the actor and owns the stream. It moves the stream
    // out when called, so it can run only once.
    auto body = [self = shared_from_this(), stream = std::move(channel.stream),
                 generation](runtime::CancellationToken token) mutable {
        return self->consumeUserStream(std::move(stream), generation, std::move(token));
    };
    session_->userStream = runtime::spawn(std::move(body));
}

// Decides whether a failed user listener gets another try, and schedules it if so. Only a pending
// initial sync is retried, and accessDenied never is. The caller must have checked isLive, since
// session_ is dereferenced at once.
bool InitialAccountSync::retriesUserListener(const InitialSyncRemoteError& error,
                                             std::int64_t generation) {
    auto& session = *session_;
    // The count of retries so far is also the index of the next delay: the first failure uses
    // entry 0 and stores 1. Once the count equals the number of delays, the failure is final.
    const auto attempts = session.userListenerRetries;
    if (!session.pending || error.reason == InitialSyncRemoteError::Reason::accessDenied ||
        attempts >= static_cast<std::int64_t>(retryMilliseconds.size())) {
        return false;
    }
    session.userListenerRetries = attempts + 1;
    session.userListenerRetry =
        afterRetryDelay(retryMilliseconds[static_cast<std::size_t>(attempts)],
                        [self = shared_from_this(), generation] {
                            // The session may have been stopped or replaced during the delay, and
                            // listening then would attach an old user's stream to the new session.
                            if (self->isLive(generation)) {
                                self->listenToUser(self->session_->userId, generation);
                            }
                        });
    return true;
}

void InitialAccountSync::startUserConfigListener(const domain::UserId& userId,
                                                 std::int64_t generation) {
    // Without a store for the user configuration there is nowhere to put it, so no listener is
    // opened and the sync runs without one.
    if (!dependencies_.userConfigStore || !isLive(generation)) {
        return;
    }
    auto channel = dependencies_.source.userConfig(userId.value);
    auto body = [self = shared_from_this(), stream = std::move(channel.stream),
                 generation](runtime::CancellationToken token) mutable {
        return self->consumeUserConfigStream(std::move(stream), generation, std::move(token));
    };
    session_->userConfigStream = runtime::spawn(std::move(body));
}

QCoro::Task<void> InitialAccountSync::consumeUserStream(
    runtime::AsyncStream<InitialSyncRemoteResult<RemoteDocumentSnapshot>> stream,
    std::int64_t generation, runtime::CancellationToken token) {
    while (true) {
        auto receiving = nextRemoteResult(stream, token);
        auto result = co_await std::move(receiving);
        if (!result) {
            co_return;
        }
        // Results for a dead session are taken and dropped until the stream reports its end, which
        // is what finishes this coroutine.
        if (!isLive(generation)) {
            continue;
        }
        if (result->has_value()) {
            enqueue(UserEvent{std::move(**result)}, generation);
        } else if (retriesUserListener(result->error(), generation)) {
            // This listener ends; another one listens after the delay.
            co_return;
        } else {
            auto failing = failSession(InitialAccountSyncError::fromRemote(result->error()).reason,
                                       generation);
            co_await std::move(failing);
        }
    }
}

QCoro::Task<void> InitialAccountSync::consumeUserConfigStream(
    runtime::AsyncStream<InitialSyncRemoteResult<std::optional<RemoteDocumentSnapshot>>> stream,
    std::int64_t generation, runtime::CancellationToken token) {
    while (true) {
        auto receiving = nextRemoteResult(stream, token);
        auto result = co_await std::move(receiving);
        if (!result) {
            co_return;
        }
        if (!isLive(generation)) {
            continue;
        }
        if (result->has_value()) {
            enqueue(UserConfigEvent{std::move(**result)}, generation);
        } else {
            // Unlike an error on the user stream, this one is only reported: the session stays
            // alive and the loop goes on receiving.
            auto onUserConfigErrorCall = dependencies_.onUserConfigError(result->error());
            co_await std::move(onUserConfigErrorCall);
        }
    }
}

// Ends the session's tasks and answers its waiters, but leaves the generation, the active flag and
// the queue alone. Each caller must deal with those itself, or the session would still count as
// live.
void InitialAccountSync::cancelSessionWork() {
    if (!session_) {
        return;
    }
    auto& session = *session_;
    if (session.pending) {
        // Cleared before the waiters are answered, and the list is swapped out, so that a call
        // arriving in between neither joins this session nor answers anyone twice.
        session.pending = false;
        answerWaiters(std::exchange(session.waiters, {}),
                      failureOf(InitialAccountSyncError::Reason::stopped));
    }
    if (session.userStream) {
        session.userStream->cancel();
    }
    if (session.userListenerRetry) {
        session.userListenerRetry->cancel();
    }
    if (session.userConfigStream) {
        session.userConfigStream->cancel();
    }
    const auto cancelAll = [](const TaskMap& tasks) {
        for (const auto& [workspaceId, task] : tasks) {
            task.cancel();
        }
    };
    cancelAll(session.workspaceStreams);
    for (const auto& [workspaceId, listeners] : session.collectionStreams) {
        for (const auto& [collection, task] : listeners) {
            task.cancel();
        }
    }
    cancelAll(session.recurrenceRepairObservations);
    cancelAll(session.purgeTasks);
    cancelAll(session.backgroundTasks);
    cancelAll(session.retryTasks);
    session.workspaceStreams.clear();
    session.collectionStreams.clear();
    session.listenedDocuments.clear();
    session.recurrenceRepairObservations.clear();
    session.purgeTasks.clear();
    session.backgroundTasks.clear();
    session.retryTasks.clear();
}

// Does nothing for a dead session or one already answered, so the first outcome wins. The session
// stays active afterwards and its listeners keep running.
void InitialAccountSync::finishInitialSync(const InitialAccountSyncResult& result,
                                           std::int64_t generation) {
    if (!isLive(generation) || !session_->pending) {
        return;
    }
    session_->pending = false;
    answerWaiters(std::exchange(session_->waiters, {}), result);
}

QCoro::Task<void> InitialAccountSync::failSession(InitialAccountSyncError::Reason reason,
                                                  std::int64_t generation) {
    if (!isLive(generation)) {
        co_return;
    }
    // Remembered now because the next steps clear the flag, and it decides who learns of the
    // failure: the waiters if the initial sync was pending, otherwise onError.
    const bool wasPending = session_->pending;
    if (wasPending) {
        finishInitialSync(failureOf(reason), generation);
    }
    // Has to follow finishInitialSync, as it would answer waiters that are still pending with
    // stopped and hide the real reason.
    cancelSessionWork();
    // The session object remains but is no longer live. The generation is unchanged, so this flag
    // alone keeps later events of this generation out.
    session_->active = false;
    discardQueue();
    if (!wasPending) {
        auto onErrorCall = dependencies_.onError(InitialAccountSyncError{reason});
        co_await std::move(onErrorCall);
    }
}

void InitialAccountSync::enqueue(Event event, std::int64_t generation) {
    if (!isLive(generation)) {
        // The sender of a background page waits on its promise, so a page that is turned away must
        // still be answered, with false.
        if (const auto* page = std::get_if<BackgroundPageEvent>(&event)) {
            page->applied.resolve(false);
        }
        return;
    }
    queue_.push_back(std::move(event));
    // One drain per generation is enough, as a running one will reach the new event. If a drain of
    // generation 3 is still suspended when generation 4 queues its first event, the numbers differ
    // and a second drain starts.
    if (drainingGeneration_ == generation) {
        return;
    }
    drainingGeneration_ = generation;
    auto body = [self = shared_from_this(), generation] { return self->drainQueue(generation); };
    runtime::spawn(std::move(body));
}

// Each event is awaited to its end before the next is taken, which is what keeps handlers of one
// session from overlapping. Liveness is checked again before each event, so handlers begin with a
// session present.
QCoro::Task<void> InitialAccountSync::drainQueue(std::int64_t generation) {
    while (isLive(generation) && !queue_.empty()) {
        auto event = std::move(queue_.front());
        queue_.pop_front();
        auto handleEventCall = handleEvent(std::move(event), generation);
        co_await std::move(handleEventCall);
    }
    // A drain that outlived its session must not clear the mark of its successor, or a further
    // event would start a second drain for the same generation.
    if (drainingGeneration_ == generation) {
        drainingGeneration_.reset();
    }
}

QCoro::Task<void> InitialAccountSync::handleEvent(Event event, std::int64_t generation) {
    if (auto* user = std::get_if<UserEvent>(&event)) {
        auto handleUserSnapshotCall = handleUserSnapshot(std::move(user->snapshot), generation);
        co_await std::move(handleUserSnapshotCall);
    } else if (auto* userConfig = std::get_if<UserConfigEvent>(&event)) {
        auto handleUserConfigSnapshotCall =
            handleUserConfigSnapshot(std::move(userConfig->snapshot), generation);
        co_await std::move(handleUserConfigSnapshotCall);
    } else if (auto* workspace = std::get_if<WorkspaceEvent>(&event)) {
        auto handleWorkspaceSnapshotCall = handleWorkspaceSnapshot(
            std::move(workspace->workspaceId), std::move(workspace->snapshot), generation);
        co_await std::move(handleWorkspaceSnapshotCall);
    } else if (auto* collection = std::get_if<CollectionEvent>(&event)) {
        auto handleCollectionSnapshotCall =
            handleCollectionSnapshot(std::move(collection->workspaceId), collection->collection,
                                     std::move(collection->documents), generation);
        // What the old listener kept is gone by now, and the applied documents with it.
        if (co_await std::move(handleCollectionSnapshotCall)) {
            runtime::releaseFreedMemory();
        }
    } else if (auto* page = std::get_if<BackgroundPageEvent>(&event)) {
        auto applyBackgroundPageCall = applyBackgroundPage(std::move(*page), generation);
        co_await std::move(applyBackgroundPageCall);
    } else if (auto* retry = std::get_if<EvictionRetryEvent>(&event)) {
        auto drainAttachmentCacheEvictionsCall =
            drainAttachmentCacheEvictions(std::move(retry->workspaceId), generation);
        co_await std::move(drainAttachmentCacheEvictionsCall);
    } else {
        auto drainPendingEvictionsCall = drainPendingEvictions(generation);
        co_await std::move(drainPendingEvictionsCall);
    }
}

QCoro::Task<void> InitialAccountSync::applyBackgroundPage(BackgroundPageEvent event,
                                                          std::int64_t generation) {
    // The workspace may have stopped being listened to while the page sat in the queue; its
    // documents are then not written, and the sender is told so.
    if (!session_->workspaceStreams.contains(event.workspaceId)) {
        event.applied.resolve(false);
        co_return;
    }
    auto applyCollectionPageCall = dependencies_.store->applyCollectionPage(std::move(event.input));
    const auto applied = co_await std::move(applyCollectionPageCall);
    // Answered before a failed page fails the session, so its run ends on the page's answer.
    event.applied.resolve(isLive(generation) && applied.has_value());
    auto accepting = acceptStoreAnswer(applied.has_value(), generation);
    co_await std::move(accepting);
}

QCoro::Task<void> InitialAccountSync::drainPendingEvictions(std::int64_t generation) {
    auto readPendingAttachmentCacheEvictionWorkspaceIdsCall =
        dependencies_.store->readPendingAttachmentCacheEvictionWorkspaceIds();
    const auto workspaceIds =
        co_await std::move(readPendingAttachmentCacheEvictionWorkspaceIdsCall);
    // Checked before the list is read: a failed read has failed the session, and a dead session
    // has no use for the list.
    auto accepting = acceptStoreAnswer(workspaceIds.has_value(), generation);
    if (!co_await std::move(accepting)) {
        co_return;
    }
    for (const auto& workspaceId : *workspaceIds) {
        auto drainAttachmentCacheEvictionsCall =
            drainAttachmentCacheEvictions(workspaceId, generation);
        // A false answer ends the whole pass, so the remaining workspaces are not tried.
        if (!co_await std::move(drainAttachmentCacheEvictionsCall)) {
            co_return;
        }
    }
}

// Every queued page gets its answer before it is dropped. The queue is swapped out first, so the
// loop walks a list that nothing else can change.
void InitialAccountSync::discardQueue() {
    for (const auto& event : std::exchange(queue_, {})) {
        if (const auto* page = std::get_if<BackgroundPageEvent>(&event)) {
            page->applied.resolve(false);
        }
    }
}

}  // namespace quorla::app_logic
