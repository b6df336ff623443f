/*
 * Runs a synchronous sync store through its two offloading adapters and checks that calls leave
 * the main thread while values and errors come back as the store gave them. The store here is a
 * double that appends one name per call to a shared log and notes whether it ran on the main
 * thread. The single test wraps it in both adapters and drives each returned task to its end
 * before starting the next. That strict order lets one comparison of the log, at the end, cover
 * the calls of both adapters.
 */
#include "AppLogic/LocalRepository/OffloadedInitialSyncStores.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using runtime::runToCompletion;

// Records each call with whether it ran on the main thread; reads answer from `answers`.
struct RecordingSyncStore {
    // Kept behind a shared pointer so that a copy of the store still writes to the log the test
    // reads. A mutex held directly in the store would also make the store impossible to copy.
    struct Calls {
        std::mutex mutex;
        std::vector<std::string> names;
        // Once true it stays true, so one call on the main thread is enough to fail the final
        // check.
        bool onMainThread = false;
    };
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    local_db::LocalSyncCollectionProgress progress;
    std::vector<domain::WorkspaceId> evictionWorkspaceIds;

    // Const because the store's operations are const; it changes the shared log, not the store.
    // The lock is needed because the calls arrive from worker threads.
    void record(std::string name) const {
        const std::scoped_lock lock(calls->mutex);
        calls->names.push_back(std::move(name));
        // The old value is kept in the condition so that a later call on a worker cannot hide an
        // earlier one on the main thread.
        calls->onMainThread = calls->onMainThread ||
                              QThread::currentThread() == QCoreApplication::instance()->thread();
    }
    local_db::LocalSyncWriteResult<void> applyCollectionPage(
        const local_db::ApplyLocalCollectionPageInput& input) const {
        record("page:" + input.workspaceId.value);
        return {};
    }
    // Answers a fixed workspace id, so the test can tell that this very value came through and not
    // just some success.
    local_db::LocalSyncWriteResult<local_db::ApplyLocalUserSnapshotResult> applyUserSnapshot(
        const local_db::ApplyLocalUserSnapshotInput&) const {
        record("user");
        return local_db::ApplyLocalUserSnapshotResult{{domain::WorkspaceId{"gone"}}};
    }
    // Fails on purpose, to show that a write error passes through the adapter as an error. The
    // cleanup read below does the same for the read error type.
    local_db::LocalSyncWriteResult<void> applyWorkspaceSnapshot(
        const local_db::ApplyLocalWorkspaceSnapshotInput&) const {
        record("workspace");
        return std::unexpected(local_db::LocalSyncWriteError{});
    }
    local_db::LocalSyncWriteResult<void> resetWorkspaceSync(
        const domain::WorkspaceId& workspaceId) const {
        record("reset:" + workspaceId.value);
        return {};
    }
    // The name carries both arguments, so swapped or lost ones show up in the log: workspace w1
    // with the lists collection gives "progress:w1:LISTS".
    local_db::LocalSyncReadResult<local_db::LocalSyncCollectionProgress> readCollectionProgress(
        const domain::WorkspaceId& workspaceId, sync::SyncCollection collection) const {
        record("progress:" + workspaceId.value + ":" + std::string(domain::toRawValue(collection)));
        return progress;
    }
    local_db::LocalSyncReadResult<std::vector<local_db::LocalAttachmentCacheEvictionRecord>>
    readPendingAttachmentCacheEvictions(const domain::WorkspaceId& workspaceId) const {
        record("evictions:" + workspaceId.value);
        return std::vector<local_db::LocalAttachmentCacheEvictionRecord>{};
    }
    local_db::LocalSyncWriteResult<void> completePendingAttachmentCacheEviction(
        const local_db::LocalAttachmentCacheEvictionRecord&) const {
        record("eviction done");
        return {};
    }
    local_db::LocalSyncReadResult<std::vector<domain::WorkspaceId>>
    readPendingAttachmentCacheEvictionWorkspaceIds() const {
        record("eviction workspaces");
        return evictionWorkspaceIds;
    }
    local_db::LocalSyncReadResult<std::vector<local_db::PendingWorkspaceArtifactCleanupRecord>>
    readPendingWorkspaceArtifactCleanups(const domain::UserId& userId) const {
        record("cleanups:" + userId.value);
        return std::unexpected(local_db::LocalSyncReadError{});
    }
    local_db::LocalSyncWriteResult<void> completePendingWorkspaceArtifactCleanup(
        const domain::UserId& userId, const domain::WorkspaceId& workspaceId) const {
        record("cleanup done:" + userId.value + "/" + workspaceId.value);
        return {};
    }
    local_db::LocalSyncWriteResult<void> applyUserConfigSnapshot(
        const local_db::ApplyLocalUserConfigSnapshotInput&) const {
        record("user config");
        return {};
    }
};

TEST(OffloadedInitialSyncStoresTest, RunEachOperationOffTheMainThreadAndAnswerTheStoresResult) {
    RecordingSyncStore store;
    // The answers are filled in before the adapters are built, so they are in place whether an
    // adapter copies the store or refers to it.
    store.progress = {.cursor = std::nullopt, .initialSyncCompleted = true, .rereadPending = true};
    store.evictionWorkspaceIds = {domain::WorkspaceId{"w2"}};
    OffloadedLocalInitialSyncStore<RecordingSyncStore> sync(store);
    OffloadedLocalUserConfigSyncStore<RecordingSyncStore> userConfig(store);
    const domain::WorkspaceId workspace{"w1"};
    const domain::UserId user{"u1"};

    // For a result without a value, success is all there is to check here; the log entry "page:w1"
    // shows that the input arrived.
    EXPECT_TRUE(runToCompletion(sync.applyCollectionPage({.collection = sync::SyncCollection::tasks,
                                                          .cursor = std::nullopt,
                                                          .documents = {},
                                                          .initialSyncCompleted = true,
                                                          .workspaceId = workspace,
                                                          .completesReread = false})));
    EXPECT_EQ(runToCompletion(sync.applyUserSnapshot({})),
              local_db::ApplyLocalUserSnapshotResult{{domain::WorkspaceId{"gone"}}});
    // Expected to be false because the double answers this call with an error.
    EXPECT_FALSE(runToCompletion(sync.applyWorkspaceSnapshot({})));
    EXPECT_TRUE(runToCompletion(sync.resetWorkspaceSync(workspace)));
    EXPECT_EQ(runToCompletion(sync.readCollectionProgress(workspace, sync::SyncCollection::lists)),
              store.progress);
    // True although the list is empty: the check asks whether the read succeeded, not whether it
    // found anything.
    EXPECT_TRUE(runToCompletion(sync.readPendingAttachmentCacheEvictions(workspace)));
    EXPECT_TRUE(runToCompletion(sync.completePendingAttachmentCacheEviction({})));
    EXPECT_EQ(runToCompletion(sync.readPendingAttachmentCacheEvictionWorkspaceIds()),
              store.evictionWorkspaceIds);
    EXPECT_FALSE(runToCompletion(sync.readPendingWorkspaceArtifactCleanups(user)));
    EXPECT_TRUE(runToCompletion(sync.completePendingWorkspaceArtifactCleanup(user, workspace)));
    EXPECT_TRUE(runToCompletion(userConfig.applyUserConfigSnapshot({})));

    // Every task has finished by now, so the log is read without taking the lock. The user config
    // entry comes last because its adapter is called last, and it lands in the same log.
    EXPECT_EQ(
        store.calls->names,
        (std::vector<std::string>{"page:w1", "user", "workspace", "reset:w1", "progress:w1:LISTS",
                                  "evictions:w1", "eviction done", "eviction workspaces",
                                  "cleanups:u1", "cleanup done:u1/w1", "user config"}));
    EXPECT_FALSE(store.calls->onMainThread);
}

}  // namespace
}  // namespace quorla::app_logic
