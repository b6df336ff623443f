/*
 * Wraps a sync store so that successful applies are counted in the account's sync analytics. The
 * three apply operations start the inner store's task and pass it to recordedOnSuccess with a
 * callback that records the document count. The remaining operations hand back the inner store's
 * task directly and touch no analytics. The wrapper keeps no state between calls beyond its two
 * shared pointers.
 */
#include "AppLogic/AccountSession/AnalyticsInitialSyncStore.h"

#include <cstdint>
#include <utility>

#include "AppLogic/AccountSession/SuccessRecording.h"

namespace quorla::app_logic {
namespace {

// Records `count` applied documents; holds the analytics itself, as the recording runs after the
// apply and so may outlive the decorator's call.
auto recordingApplied(std::shared_ptr<AccountSyncAnalytics> metrics, std::int64_t count) {
    // The callback owns its pointer and count, so it needs neither this wrapper nor the input that
    // the store has consumed.
    return [metrics = std::move(metrics), count] { metrics->recordApplied(count); };
}

}  // namespace

AnalyticsInitialSyncStore::AnalyticsInitialSyncStore(
    std::shared_ptr<LocalInitialSyncStoreAPI> store, std::shared_ptr<AccountSyncAnalytics> metrics)
    : store_(std::move(store)), metrics_(std::move(metrics)) {}

QCoro::Task<local_db::LocalSyncWriteResult<void>> AnalyticsInitialSyncStore::applyCollectionPage(
    local_db::ApplyLocalCollectionPageInput input) {
    // Taken in its own statement before the input is moved: the order in which the call's
    // arguments are evaluated is unspecified, so reading the size there could see an emptied list.
    // A page of 30 documents records 30; an empty page records 0, which still refreshes the last
    // sync time.
    const auto count = static_cast<std::int64_t>(input.documents.size());
    return recordedOnSuccess(store_->applyCollectionPage(std::move(input)),
                             recordingApplied(metrics_, count));
}

QCoro::Task<local_db::LocalSyncWriteResult<local_db::ApplyLocalUserSnapshotResult>>
AnalyticsInitialSyncStore::applyUserSnapshot(local_db::ApplyLocalUserSnapshotInput input) {
    // A snapshot has no list to measure, so it counts as one document, whatever the apply result
    // says about it.
    return recordedOnSuccess(store_->applyUserSnapshot(std::move(input)),
                             recordingApplied(metrics_, 1));
}

QCoro::Task<local_db::LocalSyncWriteResult<void>> AnalyticsInitialSyncStore::applyWorkspaceSnapshot(
    local_db::ApplyLocalWorkspaceSnapshotInput input) {
    // Adds to the same count as pages: a workspace snapshot and a page of 30 within one
    // measurement make 31.
    return recordedOnSuccess(store_->applyWorkspaceSnapshot(std::move(input)),
                             recordingApplied(metrics_, 1));
}

QCoro::Task<local_db::LocalSyncWriteResult<void>> AnalyticsInitialSyncStore::resetWorkspaceSync(
    domain::WorkspaceId workspaceId) {
    // Not recorded, as a reset brings in no documents and must not move the last sync time.
    return store_->resetWorkspaceSync(std::move(workspaceId));
}

QCoro::Task<local_db::LocalSyncReadResult<local_db::LocalSyncCollectionProgress>>
AnalyticsInitialSyncStore::readCollectionProgress(domain::WorkspaceId workspaceId,
                                                  sync::SyncCollection collection) {
    // Reads go straight through, since reading local progress is no exchange with the server.
    return store_->readCollectionProgress(std::move(workspaceId), collection);
}

QCoro::Task<
    local_db::LocalSyncReadResult<std::vector<local_db::LocalAttachmentCacheEvictionRecord>>>
AnalyticsInitialSyncStore::readPendingAttachmentCacheEvictions(domain::WorkspaceId workspaceId) {
    return store_->readPendingAttachmentCacheEvictions(std::move(workspaceId));
}

QCoro::Task<local_db::LocalSyncWriteResult<void>>
AnalyticsInitialSyncStore::completePendingAttachmentCacheEviction(
    local_db::LocalAttachmentCacheEvictionRecord record) {
    // A local write, yet not an apply: finishing an eviction leaves the counts and the last error
    // as they were.
    return store_->completePendingAttachmentCacheEviction(std::move(record));
}

QCoro::Task<local_db::LocalSyncReadResult<std::vector<domain::WorkspaceId>>>
AnalyticsInitialSyncStore::readPendingAttachmentCacheEvictionWorkspaceIds() {
    return store_->readPendingAttachmentCacheEvictionWorkspaceIds();
}

QCoro::Task<
    local_db::LocalSyncReadResult<std::vector<local_db::PendingWorkspaceArtifactCleanupRecord>>>
AnalyticsInitialSyncStore::readPendingWorkspaceArtifactCleanups(domain::UserId userId) {
    return store_->readPendingWorkspaceArtifactCleanups(std::move(userId));
}

QCoro::Task<local_db::LocalSyncWriteResult<void>>
AnalyticsInitialSyncStore::completePendingWorkspaceArtifactCleanup(
    domain::UserId userId, domain::WorkspaceId workspaceId) {
    // Passed on unrecorded, like the eviction completion above.
    return store_->completePendingWorkspaceArtifactCleanup(std::move(userId),
                                                           std::move(workspaceId));
}

}  // namespace quorla::app_logic
