// The sync actor's attachment-cache eviction drains with their timed retries, and the cleanup of
// the artifacts of workspaces the user has lost.
#include <cstdlib>
#include <limits>
#include <utility>

#include "AppLogic/InitialSync/InitialAccountSync.h"
#include "AppLogic/Maintenance/AttachmentCacheEvictionDrain.h"
#include "Runtime/CancellationError.h"

namespace quorla::app_logic {

// True means the workspace sync may go on, even if evictions are left over for a retry. False
// means the generation has ended or the session has been failed.
QCoro::Task<bool> InitialAccountSync::drainAttachmentCacheEvictions(domain::WorkspaceId workspaceId,
                                                                    std::int64_t generation) {
    if (!isLive(generation)) {
        co_return false;
    }
    auto drainCall =
        AttachmentCacheEvictionDrain::drain(session_->userId, workspaceId, *dependencies_.store,
                                            *dependencies_.attachmentCacheEvictions);
    const auto drained = co_await std::move(drainCall);
    // The session may have been replaced during the drain, so nothing of it is touched before this
    // second check.
    if (!isLive(generation)) {
        co_return false;
    }
    if (drained) {
        clearEvictionRetry(workspaceId);
        co_return true;
    }
    // A local database error fails the whole session, while other drain errors just postpone the
    // evictions.
    if (drained.error() == DrainAttachmentCacheEvictionsError::localDatabase) {
        auto failing = failSession(InitialAccountSyncError::Reason::localDatabase, generation);
        co_await std::move(failing);
        co_return false;
    }
    scheduleEvictionRetry(workspaceId, generation);
    co_return true;
}

// Needs a live session and keeps at most one timer per workspace. The attempt count selects the
// delay: the first failure uses entry 0 of retryMilliseconds, the second entry 1. Once the count
// equals the table size no timer is set until clearEvictionRetry removes the count.
void InitialAccountSync::scheduleEvictionRetry(const domain::WorkspaceId& workspaceId,
                                               std::int64_t generation) {
    auto& session = *session_;
    if (session.retryTasks.contains(workspaceId)) {
        return;
    }
    // A workspace without an entry gets one here with the value zero.
    const auto attempts = session.retryAttempts[workspaceId];
    if (attempts >= static_cast<std::int64_t>(retryMilliseconds.size())) {
        return;
    }
    session.retryAttempts[workspaceId] = attempts + 1;
    // Incrementing past the maximum would be signed overflow, so the process stops instead. Ids
    // are unique across workspaces and sessions of this actor.
    if (nextRetryID_ == std::numeric_limits<std::int64_t>::max()) {
        std::abort();
    }
    const auto retryID = ++nextRetryID_;
    session.retryIDs[workspaceId] = retryID;
    session.retryTasks.emplace(
        workspaceId, afterRetryDelay(retryMilliseconds[static_cast<std::size_t>(attempts)],
                                     [self = shared_from_this(), workspaceId, retryID, generation] {
                                         self->evictionRetryFired(workspaceId, retryID, generation);
                                     }));
}

runtime::TaskHandle<void> InitialAccountSync::afterRetryDelay(double delayMilliseconds,
                                                              std::function<void()> fired) {
    // The deadline is fixed before the task is spawned, so a late start does not lengthen the
    // wait. At 1000 ms with a delay of 500 the clock sleeps until 1500.
    const double deadline = dependencies_.retryClock->nowMilliseconds() + delayMilliseconds;
    auto body = [clock = dependencies_.retryClock, deadline,
                 fired = std::move(fired)](runtime::CancellationToken token) -> QCoro::Task<void> {
        try {
            auto sleepCall = clock->sleep(deadline, token);
            co_await std::move(sleepCall);
        } catch (const runtime::CancellationError&) {
            co_return;
        }
        // Covers a cancellation that arrives as the sleep ends normally and so raises no
        // exception.
        if (!token.isCancelled()) {
            fired();
        }
    };
    return runtime::spawn(std::move(body));
}

// Unlike a timer that fires, this also drops the attempt count, so the next failure begins with
// the shortest history.
void InitialAccountSync::clearEvictionRetry(const domain::WorkspaceId& workspaceId) {
    if (!session_) {
        return;
    }
    if (const auto found = session_->retryTasks.find(workspaceId);
        found != session_->retryTasks.end()) {
        const auto task = found->second;
        session_->retryTasks.erase(found);
        task.cancel();
    }
    session_->retryIDs.erase(workspaceId);
    session_->retryAttempts.erase(workspaceId);
}

void InitialAccountSync::evictionRetryFired(const domain::WorkspaceId& workspaceId,
                                            std::int64_t retryID, std::int64_t generation) {
    if (!isLive(generation)) {
        return;
    }
    // A timer that was replaced or cleared finds another id or none and does nothing. If timer 4
    // was cleared and timer 5 set, a late 4 is ignored.
    const auto scheduled = session_->retryIDs.find(workspaceId);
    if (scheduled == session_->retryIDs.end() || scheduled->second != retryID) {
        return;
    }
    // The entry has to go before the event is handled, because scheduleEvictionRetry refuses to
    // set a timer while one is present. The attempt count stays, so a further failure moves on to
    // the next delay.
    session_->retryTasks.erase(workspaceId);
    session_->retryIDs.erase(scheduled);
    enqueue(EvictionRetryEvent{workspaceId}, generation);
}

// A record is marked complete after its purge has succeeded. One that fails stays in the store and
// is tried again on a later run, without holding up the records after it.
QCoro::Task<void> InitialAccountSync::runPendingWorkspaceArtifactCleanups(std::int64_t generation) {
    if (!isLive(generation)) {
        co_return;
    }
    auto readPendingWorkspaceArtifactCleanupsCall =
        dependencies_.store->readPendingWorkspaceArtifactCleanups(session_->userId);
    const auto records = co_await std::move(readPendingWorkspaceArtifactCleanupsCall);
    auto accepting = acceptStoreAnswer(records.has_value(), generation);
    if (!co_await std::move(accepting)) {
        co_return;
    }
    for (const auto& record : *records) {
        if (!isLive(generation)) {
            co_return;
        }
        bool purged = false;
        try {
            auto purgeWorkspaceArtifactsCall =
                dependencies_.workspaceArtifacts->purgeWorkspaceArtifacts(record.userId,
                                                                          record.workspaceId);
            const auto result = co_await std::move(purgeWorkspaceArtifactsCall);
            purged = result.isSuccess();
        } catch (...) {
            purged = false;
        }
        // Checked before the outcome is used, so a purge that outlasts its generation leaves its
        // record pending, even if it succeeded.
        if (!isLive(generation)) {
            co_return;
        }
        if (!purged) {
            continue;
        }
        auto completePendingWorkspaceArtifactCleanupCall =
            dependencies_.store->completePendingWorkspaceArtifactCleanup(record.userId,
                                                                         record.workspaceId);
        const auto completed = co_await std::move(completePendingWorkspaceArtifactCleanupCall);
        auto acceptingRemoval = acceptStoreAnswer(completed.has_value(), generation);
        if (!co_await std::move(acceptingRemoval)) {
            co_return;
        }
    }
}

}  // namespace quorla::app_logic
