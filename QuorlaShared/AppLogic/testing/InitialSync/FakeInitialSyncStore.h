// An in-memory sync store and user-configuration store for initial-sync tests.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "AppLogic/InitialSync/InitialSyncStoreAPI.h"
#include "Runtime/Promise.h"
#include "SyncContract/Cursor/CursorLogic.h"

namespace quorla::app_logic::testing {

// Keeps collection progress (a page moves the cursor only forward), pending evictions and pending
// cleanups in memory and records every call in `calls`, in order. An operation named by `fail`
// answers its failure (still recorded); one named by `hold` waits, once recorded, until `release`.
// Main thread only.
class FakeInitialSyncStore final : public LocalInitialSyncStoreAPI,
                                   public LocalUserConfigSyncStoreAPI {
public:
    // The names by which tests count, fail and hold calls. Each override passes its own enumerator
    // to `enter`, directly or through `answerWrite`; a new override needs one too, or it escapes
    // recording, failing and holding.
    enum class Operation {
        applyCollectionPage,
        applyUserSnapshot,
        applyWorkspaceSnapshot,
        resetWorkspaceSync,
        readCollectionProgress,
        readPendingAttachmentCacheEvictions,
        completePendingAttachmentCacheEviction,
        readPendingAttachmentCacheEvictionWorkspaceIds,
        readPendingWorkspaceArtifactCleanups,
        completePendingWorkspaceArtifactCleanup,
        applyUserConfigSnapshot,
    };
    using ProgressKey = std::pair<std::string, sync::SyncCollection>;

    // Counts attempts, not successes: an operation is added before it waits or fails.
    std::vector<Operation> calls;
    // Only pages that were applied; a failed or still held one is missing here though it is in
    // `calls`.
    std::vector<local_db::ApplyLocalCollectionPageInput> pages;
    // This list, the two snapshot lists below and `resets` are filled before the operation can
    // wait or fail, so they also hold inputs whose write failed.
    std::vector<local_db::ApplyLocalUserSnapshotInput> userSnapshots;
    std::vector<local_db::ApplyLocalWorkspaceSnapshotInput> workspaceSnapshots;
    std::vector<local_db::ApplyLocalUserConfigSnapshotInput> userConfigSnapshots;
    std::vector<domain::WorkspaceId> resets;
    // Completions, here and in `completedCleanups`, are added only after the operation succeeds.
    std::vector<local_db::LocalAttachmentCacheEvictionRecord> completedEvictions;
    std::vector<local_db::PendingWorkspaceArtifactCleanupRecord> completedCleanups;

    // A test may fill this beforehand to start from a partly synced workspace; a key that is
    // absent reads as default progress.
    std::map<ProgressKey, local_db::LocalSyncCollectionProgress> progress;
    // Pending evictions by workspace identifier, answered as stored.
    std::map<std::string, std::vector<local_db::LocalAttachmentCacheEvictionRecord>> evictions;
    // Holds the records of all users together; the read filters them by user.
    std::vector<local_db::PendingWorkspaceArtifactCleanupRecord> cleanups;

    // Stays in force for every later call until `succeed`, rather than failing just the next one.
    void fail(Operation operation) { failing_.insert(operation); }
    void succeed(Operation operation) { failing_.erase(operation); }
    // Holding an operation that is already held changes nothing: emplace keeps the existing
    // promise, so calls waiting on it can still be released.
    void hold(Operation operation) { holds_.emplace(operation, runtime::Promise<void>()); }
    // Does nothing when the operation is not held. Otherwise the promise is resolved before its
    // entry goes, and later calls pass without waiting until the next `hold`.
    void release(Operation operation) {
        if (const auto found = holds_.find(operation); found != holds_.end()) {
            found->second.resolve();
            holds_.erase(found);
        }
    }
    [[nodiscard]] std::size_t callCount(Operation operation) const {
        return static_cast<std::size_t>(std::ranges::count(calls, operation));
    }

    QCoro::Task<local_db::LocalSyncWriteResult<void>> applyCollectionPage(
        local_db::ApplyLocalCollectionPageInput input) override {
        auto entering = enter(Operation::applyCollectionPage);
        // On failure the method leaves before touching `progress`, so a failed page changes
        // neither the cursor nor the flags.
        if (!co_await std::move(entering)) {
            co_return std::unexpected(local_db::LocalSyncWriteError{});
        }
        // Creates default progress on a workspace and collection's first page, even when that page
        // carries no cursor.
        auto& stored = progress[{input.workspaceId.value, input.collection}];
        // A page without a cursor, or with one equal to or earlier than the stored cursor, leaves
        // the stored one alone. If the store is at a later position and an older page arrives, its
        // flags still count but the position does not move back.
        if (input.cursor && (!stored.cursor || sync::CursorLogic::compareSyncCursors(
                                                   *input.cursor, *stored.cursor) > 0)) {
            stored.cursor = input.cursor;
        }
        // Once true this stays true: a later page with the flag false does not undo completion.
        stored.initialSyncCompleted = stored.initialSyncCompleted || input.initialSyncCompleted;
        // A page can clear a pending reread but not start one; a test sets the flag through
        // `progress`. Pending true with `completesReread` false stays true, and with it true
        // becomes false.
        stored.rereadPending = stored.rereadPending && !input.completesReread;
        // Comes last because it moves the input that the lines above read.
        pages.push_back(std::move(input));
        co_return local_db::LocalSyncWriteResult<void>{};
    }
    QCoro::Task<local_db::LocalSyncWriteResult<local_db::ApplyLocalUserSnapshotResult>>
    applyUserSnapshot(local_db::ApplyLocalUserSnapshotInput input) override {
        // Recorded ahead of `enter`, so a test can inspect the snapshot while the call is still
        // held.
        userSnapshots.push_back(std::move(input));
        auto entering = enter(Operation::applyUserSnapshot);
        if (!co_await std::move(entering)) {
            co_return std::unexpected(local_db::LocalSyncWriteError{});
        }
        co_return local_db::ApplyLocalUserSnapshotResult{};
    }
    QCoro::Task<local_db::LocalSyncWriteResult<void>> applyWorkspaceSnapshot(
        local_db::ApplyLocalWorkspaceSnapshotInput input) override {
        workspaceSnapshots.push_back(std::move(input));
        // Nothing is stored beyond the recorded input, so the shared helper supplies the whole
        // answer.
        auto answering = answerWrite(Operation::applyWorkspaceSnapshot);
        co_return co_await std::move(answering);
    }
    QCoro::Task<local_db::LocalSyncWriteResult<void>> resetWorkspaceSync(
        domain::WorkspaceId workspaceId) override {
        resets.push_back(workspaceId);
        auto entering = enter(Operation::resetWorkspaceSync);
        if (!co_await std::move(entering)) {
            co_return std::unexpected(local_db::LocalSyncWriteError{});
        }
        // Drops the progress of every collection of this workspace and keeps other workspaces. The
        // key is a pair, so `entry.first.first` is the workspace identifier. The next progress
        // read then finds no entry and starts from defaults.
        std::erase_if(progress, [&workspaceId](const auto& entry) {
            return entry.first.first == workspaceId.value;
        });
        co_return local_db::LocalSyncWriteResult<void>{};
    }
    QCoro::Task<local_db::LocalSyncReadResult<local_db::LocalSyncCollectionProgress>>
    readCollectionProgress(domain::WorkspaceId workspaceId,
                           sync::SyncCollection collection) override {
        auto entering = enter(Operation::readCollectionProgress);
        if (!co_await std::move(entering)) {
            co_return std::unexpected(local_db::LocalSyncReadError{});
        }
        // Uses find rather than the subscript operator so that reading does not add an entry to
        // the map tests inspect.
        const auto found = progress.find({workspaceId.value, collection});
        co_return found == progress.end() ? local_db::LocalSyncCollectionProgress{} : found->second;
    }
    QCoro::Task<
        local_db::LocalSyncReadResult<std::vector<local_db::LocalAttachmentCacheEvictionRecord>>>
    readPendingAttachmentCacheEvictions(domain::WorkspaceId workspaceId) override {
        auto entering = enter(Operation::readPendingAttachmentCacheEvictions);
        if (!co_await std::move(entering)) {
            co_return std::unexpected(local_db::LocalSyncReadError{});
        }
        // The pending list is copied into the answer, so completing evictions while walking
        // through it does not disturb the caller's list.
        const auto found = evictions.find(workspaceId.value);
        co_return found == evictions.end()
            ? std::vector<local_db::LocalAttachmentCacheEvictionRecord>{}
            : found->second;
    }
    QCoro::Task<local_db::LocalSyncWriteResult<void>> completePendingAttachmentCacheEviction(
        local_db::LocalAttachmentCacheEvictionRecord record) override {
        auto entering = enter(Operation::completePendingAttachmentCacheEviction);
        if (!co_await std::move(entering)) {
            co_return std::unexpected(local_db::LocalSyncWriteError{});
        }
        // Removes every stored record equal to this one. An unknown workspace gains an empty list,
        // which the workspace identifier read below skips. The completion is recorded and succeeds
        // even if nothing matched.
        std::erase(evictions[record.workspaceId().value], record);
        completedEvictions.push_back(std::move(record));
        co_return local_db::LocalSyncWriteResult<void>{};
    }
    QCoro::Task<local_db::LocalSyncReadResult<std::vector<domain::WorkspaceId>>>
    readPendingAttachmentCacheEvictionWorkspaceIds() override {
        auto entering = enter(Operation::readPendingAttachmentCacheEvictionWorkspaceIds);
        if (!co_await std::move(entering)) {
            co_return std::unexpected(local_db::LocalSyncReadError{});
        }
        std::vector<domain::WorkspaceId> workspaceIds;
        for (const auto& [workspaceId, pending] : evictions) {
            // A workspace whose evictions are all completed keeps its map key with an empty list,
            // so the key alone does not mean work is pending. Identifiers come out once each, in
            // the map's ascending order.
            if (!pending.empty()) {
                workspaceIds.push_back(domain::WorkspaceId{workspaceId});
            }
        }
        co_return workspaceIds;
    }
    QCoro::Task<
        local_db::LocalSyncReadResult<std::vector<local_db::PendingWorkspaceArtifactCleanupRecord>>>
    readPendingWorkspaceArtifactCleanups(domain::UserId userId) override {
        auto entering = enter(Operation::readPendingWorkspaceArtifactCleanups);
        if (!co_await std::move(entering)) {
            co_return std::unexpected(local_db::LocalSyncReadError{});
        }
        std::vector<local_db::PendingWorkspaceArtifactCleanupRecord> records;
        std::ranges::copy_if(cleanups, std::back_inserter(records),
                             [&userId](const auto& record) { return record.userId == userId; });
        // Makes the answer independent of the order in which the test added records. The order is
        // that of text, so "w10" comes before "w2".
        std::ranges::sort(records, {}, [](const auto& record) { return record.workspaceId.value; });
        co_return records;
    }
    QCoro::Task<local_db::LocalSyncWriteResult<void>> completePendingWorkspaceArtifactCleanup(
        domain::UserId userId, domain::WorkspaceId workspaceId) override {
        auto entering = enter(Operation::completePendingWorkspaceArtifactCleanup);
        if (!co_await std::move(entering)) {
            co_return std::unexpected(local_db::LocalSyncWriteError{});
        }
        // Rebuilt from the two identifiers so it can be matched by equality with the stored
        // records; it is moved into `completedCleanups` only after the erase has used it.
        local_db::PendingWorkspaceArtifactCleanupRecord record{std::move(userId),
                                                               std::move(workspaceId)};
        std::erase(cleanups, record);
        completedCleanups.push_back(std::move(record));
        co_return local_db::LocalSyncWriteResult<void>{};
    }
    QCoro::Task<local_db::LocalSyncWriteResult<void>> applyUserConfigSnapshot(
        local_db::ApplyLocalUserConfigSnapshotInput input) override {
        userConfigSnapshots.push_back(std::move(input));
        auto answering = answerWrite(Operation::applyUserConfigSnapshot);
        co_return co_await std::move(answering);
    }

private:
    // Records the call, waits while it is held, and answers whether it succeeds.
    QCoro::Task<bool> enter(Operation operation) {
        // Added before any wait, so a test can see that a held call has arrived before releasing
        // it.
        calls.push_back(operation);
        if (const auto found = holds_.find(operation); found != holds_.end()) {
            // The iterator must not be used after the wait, because `release` erases the entry it
            // points to.
            auto released = found->second.wait();
            co_await std::move(released);
        }
        // Checked after the wait, so the outcome of a held call can still be chosen: `hold`, then
        // `fail`, then `release` makes the waiting call fail.
        co_return !failing_.contains(operation);
    }
    // Serves the writes that keep no state beyond their recorded input, turning the result of
    // `enter` into a write result.
    QCoro::Task<local_db::LocalSyncWriteResult<void>> answerWrite(Operation operation) {
        auto entering = enter(operation);
        if (!co_await std::move(entering)) {
            co_return std::unexpected(local_db::LocalSyncWriteError{});
        }
        co_return local_db::LocalSyncWriteResult<void>{};
    }

    std::set<Operation> failing_;
    // An entry exists only while its operation is held; its absence is what lets a call through.
    std::map<Operation, runtime::Promise<void>> holds_;
};

}  // namespace quorla::app_logic::testing
