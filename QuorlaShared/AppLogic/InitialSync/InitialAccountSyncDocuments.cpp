// The user, user-configuration and workspace document handlers of the sync actor, and the
// workspace listeners that follow the user's workspaces.
#include <algorithm>
#include <utility>

#include "AppLogic/InitialSync/InitialAccountSync.h"
#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"
#include "AppLogic/InitialSync/NextRemoteResult.h"
#include "Runtime/CancellationError.h"

namespace quorla::app_logic {

namespace {

using Reason = InitialAccountSyncError::Reason;

// The workspace document carries no retention of its own yet, so the purge is told to keep
// every completed task.
WorkspaceMaintenanceSnapshot maintenanceOf(const domain::Workspace& workspace) {
    return {.workspace = workspace,
            .completedTaskRetentionDays = domain::RetentionDaysLimit::unlimited()};
}

}  // namespace

// Works in a fixed order: store the user, stop workspaces the document no longer lists, clean up
// the artifacts of lost ones, judge an earlier access denial, then start listeners. Other work can
// run at each co_await, so liveness is established again before session_ is used.
QCoro::Task<void> InitialAccountSync::handleUserSnapshot(RemoteDocumentSnapshot snapshot,
                                                         std::int64_t generation) {
    // A snapshot from the cache is dropped, since the ids in it decide which workspaces are
    // stopped and started.
    if (!isLive(generation) || snapshot.fromCache) {
        co_return;
    }
    auto receiving = receiptTimeOrFail(generation);
    const auto received = co_await std::move(receiving);
    if (!received) {
        co_return;
    }
    auto input = InitialSyncDocumentMapper::toUserSnapshotInput(snapshot, *received);
    const auto* user = local_db::activeEntity(input.conversion);
    const bool converted = user != nullptr;
    // The ids are copied out because `user` points into `input`, which is moved into the store on
    // the next line. Neither may be read after that.
    const auto workspaceIds = converted ? user->workspaceIds : std::vector<domain::WorkspaceId>{};
    auto applying = dependencies_.store->applyUserSnapshot(std::move(input));
    const auto applied = co_await std::move(applying);
    // A user that did not convert has still been handed to the store with its raw row. `converted`
    // is passed along so that the failure is judged after the store has answered.
    auto accepting = acceptStoreAnswer(applied.has_value(), generation, converted);
    if (!co_await std::move(accepting)) {
        co_return;
    }
    const auto listed = [&workspaceIds](const domain::WorkspaceId& workspaceId) {
        return std::ranges::find(workspaceIds, workspaceId) != workspaceIds.end();
    };
    // Ids are collected first because stopWorkspace erases from workspaceStreams, which would
    // invalidate the iterator of this loop. With streams for A and B and a document listing B and
    // C, A is stopped here, B keeps its listener and C gets one at the end.
    std::vector<domain::WorkspaceId> dropped;
    for (const auto& [workspaceId, task] : session_->workspaceStreams) {
        if (!listed(workspaceId)) {
            dropped.push_back(workspaceId);
        }
    }
    for (const auto& workspaceId : dropped) {
        stopWorkspace(workspaceId);
    }
    auto runPendingWorkspaceArtifactCleanupsCall = runPendingWorkspaceArtifactCleanups(generation);
    co_await std::move(runPendingWorkspaceArtifactCleanupsCall);
    if (!isLive(generation)) {
        co_return;
    }
    // The exchange empties the set, so a denial is weighed against one user document and then
    // forgotten. After A was denied, a fresh document listing A and B fails the session, because A
    // should have been readable; one listing just B means access to A was withdrawn, and the sync
    // goes on.
    const auto denied = std::exchange(session_->accessDeniedWorkspaceIds, {});
    if (std::ranges::any_of(denied, listed)) {
        auto failing = failSession(Reason::accessDenied, generation);
        co_await std::move(failing);
        co_return;
    }
    // Without workspaces no workspace snapshot will arrive to finish the initial sync, so it is
    // finished here.
    if (workspaceIds.empty()) {
        finishInitialSync({}, generation);
        co_return;
    }
    // Workspaces that already have a listener are passed over by startWorkspaceListener, so a
    // repeated user document opens no second stream.
    for (const auto& workspaceId : workspaceIds) {
        startWorkspaceListener(workspaceId, generation);
    }
}

// An empty `snapshot` stands for a configuration document that does not exist. It has no cache
// flag to test, so it passes the guard and is stored as a deletion.
QCoro::Task<void> InitialAccountSync::handleUserConfigSnapshot(
    std::optional<RemoteDocumentSnapshot> snapshot, std::int64_t generation) {
    if (!isLive(generation) || (snapshot && snapshot->fromCache) ||
        !dependencies_.userConfigStore) {
        co_return;
    }
    auto receiving = receiptTimeOrFail(generation);
    const auto received = co_await std::move(receiving);
    if (!received) {
        co_return;
    }
    auto input =
        InitialSyncDocumentMapper::toUserConfigSnapshotInput(snapshot, session_->userId, *received);
    auto applyUserConfigSnapshotCall =
        dependencies_.userConfigStore->applyUserConfigSnapshot(std::move(input));
    const auto applied = co_await std::move(applyUserConfigSnapshotCall);
    auto accepting = acceptStoreAnswer(applied.has_value(), generation);
    co_await std::move(accepting);
}

// The steps build on each other, and a false answer from one ends the handler: store the
// workspace, drain its evictions, reset it if a full sync asks for that, then synchronize lists
// and tasks. Maintenance starts last, on data that has been synchronized.
QCoro::Task<void> InitialAccountSync::handleWorkspaceSnapshot(domain::WorkspaceId workspaceId,
                                                              RemoteDocumentSnapshot snapshot,
                                                              std::int64_t generation) {
    // isLive comes first so that session_ is read for a live generation. The stream check drops a
    // snapshot that was still queued when stopWorkspace removed its workspace.
    if (!isLive(generation) || !session_->workspaceStreams.contains(workspaceId) ||
        snapshot.fromCache) {
        co_return;
    }
    auto receiving = receiptTimeOrFail(generation);
    const auto received = co_await std::move(receiving);
    if (!received) {
        co_return;
    }
    auto input =
        InitialSyncDocumentMapper::toWorkspaceSnapshotInput(workspaceId, snapshot, *received);
    const auto* workspace = local_db::activeEntity(input.conversion);
    // Built before `input` is moved into the store, because `workspace` points into it. An empty
    // value records that the document did not convert.
    const auto maintenance = workspace ? std::optional(maintenanceOf(*workspace)) : std::nullopt;
    auto applyWorkspaceSnapshotCall = dependencies_.store->applyWorkspaceSnapshot(std::move(input));
    const auto applied = co_await std::move(applyWorkspaceSnapshotCall);
    auto accepting = acceptStoreAnswer(applied.has_value(), generation, maintenance.has_value());
    if (!co_await std::move(accepting)) {
        co_return;
    }
    // A new workspace snapshot cancels a waiting retry and sets the attempt count back, so a
    // failing drain starts again from the first delay.
    clearEvictionRetry(workspaceId);
    auto drainAttachmentCacheEvictionsCall = drainAttachmentCacheEvictions(workspaceId, generation);
    if (!co_await std::move(drainAttachmentCacheEvictionsCall)) {
        co_return;
    }
    // A full sync resets a workspace once, ahead of its collections. Without the set, each later
    // snapshot of the workspace would reset it again. The id is added after the store has accepted
    // the reset, so a failed one is not counted as done.
    if (session_->fullSync && !session_->resetWorkspaces.contains(workspaceId)) {
        auto resetWorkspaceSyncCall = dependencies_.store->resetWorkspaceSync(workspaceId);
        const auto reset = co_await std::move(resetWorkspaceSyncCall);
        auto acceptingReset = acceptStoreAnswer(reset.has_value(), generation);
        if (!co_await std::move(acceptingReset)) {
            co_return;
        }
        session_->resetWorkspaces.insert(workspaceId);
    }
    // Lists are completed before tasks, and a failure in lists leaves tasks untouched. Comments
    // are not waited for; they are synchronized by a background task that
    // startWorkspaceMaintenance spawns.
    for (const auto collection : {sync::SyncCollection::lists, sync::SyncCollection::tasks}) {
        auto synchronizeCollectionCall =
            synchronizeCollection(workspaceId, collection, generation, {});
        if (!co_await std::move(synchronizeCollectionCall)) {
            co_return;
        }
    }
    // Later snapshots and other workspaces reach this line too, so finishInitialSync has to accept
    // repeated calls within one generation.
    finishInitialSync({}, generation);
    // The dereference relies on acceptStoreAnswer having returned false above when `maintenance`
    // was empty.
    startWorkspaceMaintenance(workspaceId, *maintenance, generation);
}

void InitialAccountSync::startWorkspaceMaintenance(const domain::WorkspaceId& workspaceId,
                                                   const WorkspaceMaintenanceSnapshot& maintenance,
                                                   std::int64_t generation) {
    // An existing entry blocks a second spawn, so a later snapshot of the same workspace leaves
    // the running tasks with the maintenance data they captured at first.
    const auto startOnce = [&workspaceId](TaskMap& tasks, auto body) {
        if (!tasks.contains(workspaceId)) {
            tasks.emplace(workspaceId, runtime::spawn(std::move(body)));
        }
    };
    startOnce(
        session_->recurrenceRepairObservations,
        [observe = dependencies_.observeRecurrenceRepair, maintenance](
            runtime::CancellationToken token) { return observe(maintenance, std::move(token)); });
    startOnce(session_->purgeTasks, [purge = dependencies_.purgeExpiredCompletedTasks,
                                     maintenance](runtime::CancellationToken token) {
        return purge(maintenance, std::move(token));
    });
    // Holding shared_from_this keeps the actor alive for as long as the task body exists.
    startOnce(session_->backgroundTasks, [self = shared_from_this(), workspaceId,
                                          generation](runtime::CancellationToken token) {
        return self->synchronizeCommentsInBackground(workspaceId, generation, std::move(token));
    });
}

void InitialAccountSync::startWorkspaceListener(const domain::WorkspaceId& workspaceId,
                                                std::int64_t generation) {
    // The map is checked before a channel is requested, so a workspace with a listener does not
    // open another one.
    if (!isLive(generation) || session_->workspaceStreams.contains(workspaceId)) {
        return;
    }
    auto channel = dependencies_.source.workspace(workspaceId.value);
    // The lambda owns the stream and is mutable because it moves the stream on into the coroutine,
    // which makes the body good for a single run.
    auto body = [self = shared_from_this(), stream = std::move(channel.stream), workspaceId,
                 generation](runtime::CancellationToken token) mutable {
        return self->consumeWorkspaceStream(std::move(stream), workspaceId, generation,
                                            std::move(token));
    };
    session_->workspaceStreams.emplace(workspaceId, runtime::spawn(std::move(body)));
}

// Parameters are taken by value because the coroutine outlives the call that starts it. Snapshots
// are queued as events, while failures are handled here at once; after either, the loop reads on
// until nextRemoteResult yields nothing.
QCoro::Task<void> InitialAccountSync::consumeWorkspaceStream(
    runtime::AsyncStream<InitialSyncRemoteResult<RemoteDocumentSnapshot>> stream,
    domain::WorkspaceId workspaceId, std::int64_t generation, runtime::CancellationToken token) {
    while (true) {
        auto receiving = nextRemoteResult(stream, token);
        auto result = co_await std::move(receiving);
        if (!result) {
            co_return;
        }
        if (!result->has_value()) {
            auto handleWorkspaceStreamFailureCall =
                handleWorkspaceStreamFailure(workspaceId, result->error(), generation);
            co_await std::move(handleWorkspaceStreamFailureCall);
        } else if (isLive(generation)) {
            enqueue(WorkspaceEvent{workspaceId, std::move(**result)}, generation);
        }
    }
}

// Forgets all that the session holds for one workspace. `workspaceId` must not refer to a key
// inside these maps, as it is still read after the first entries have been erased.
void InitialAccountSync::stopWorkspace(const domain::WorkspaceId& workspaceId) {
    if (!session_) {
        return;
    }
    auto& session = *session_;
    const auto removeAndCancel = [&workspaceId](TaskMap& tasks) {
        if (const auto found = tasks.find(workspaceId); found != tasks.end()) {
            // The handle is copied out before the erase, which would destroy the stored one, and
            // cancelled afterwards, so code set off by the cancellation no longer finds the entry.
            const auto task = found->second;
            tasks.erase(found);
            task.cancel();
        }
    };
    removeAndCancel(session.workspaceStreams);
    if (const auto found = session.collectionStreams.find(workspaceId);
        found != session.collectionStreams.end()) {
        const auto listeners = std::move(found->second);
        session.listenedDocuments.erase(workspaceId);
        session.collectionStreams.erase(found);
        for (const auto& [collection, task] : listeners) {
            task.cancel();
        }
    }
    removeAndCancel(session.recurrenceRepairObservations);
    removeAndCancel(session.purgeTasks);
    removeAndCancel(session.backgroundTasks);
    removeAndCancel(session.retryTasks);
    // With its id gone, a retry timer that fires late is turned away by evictionRetryFired.
    session.retryIDs.erase(workspaceId);
    session.retryAttempts.erase(workspaceId);
}

QCoro::Task<void> InitialAccountSync::handleWorkspaceStreamFailure(domain::WorkspaceId workspaceId,
                                                                   InitialSyncRemoteError reason,
                                                                   std::int64_t generation) {
    if (!isLive(generation) || !session_->workspaceStreams.contains(workspaceId)) {
        co_return;
    }
    // A denial may just mean that the user has lost this workspace, so the session restarts and
    // lets a fresh user document decide. Other errors fail the session.
    if (reason.reason == InitialSyncRemoteError::Reason::accessDenied) {
        restartAfterAccessDenied(workspaceId);
        co_return;
    }
    auto failing = failSession(InitialAccountSyncError::fromRemote(reason).reason, generation);
    co_await std::move(failing);
}

void InitialAccountSync::restartAfterAccessDenied(const domain::WorkspaceId& workspaceId) {
    auto& old = *session_;
    // Waiters and the pending flag are taken out of the old session before its work is cancelled,
    // so they carry over to the new one. The reset workspaces come along too, which spares them a
    // second reset in a full sync. Streams and tasks are not copied.
    Session restarted{.userId = old.userId,
                      .fullSync = old.fullSync,
                      .pending = old.pending,
                      .waiters = std::exchange(old.waiters, {}),
                      .accessDeniedWorkspaceIds = {workspaceId},
                      .resetWorkspaces = old.resetWorkspaces};
    old.pending = false;
    cancelSessionWork();
    // Handlers and timers still holding the former number fail their isLive checks from here on.
    ++generation_;
    discardQueue();
    drainingGeneration_.reset();
    // `old` refers to the session replaced here and must not be used below.
    session_ = std::move(restarted);
    const auto userId = session_->userId;
    // The new user listener leads back to handleUserSnapshot, which checks the denied workspace
    // against the ids it receives.
    startUserListener(userId, generation_);
    startUserConfigListener(userId, generation_);
}

}  // namespace quorla::app_logic
