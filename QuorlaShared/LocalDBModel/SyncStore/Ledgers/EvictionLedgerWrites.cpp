/*
 * Turns the eviction ledger of a workspace snapshot into pending cache evictions and moves the
 * workspace's cursor up to the ledger's generation. Events newer than the cursor are queued
 * singly, or the whole queue is replaced by one reconcile when single events would not do. Queue
 * and cursor are written through the same transaction, and the cursor marks which generations the
 * queue has already taken in.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "LocalDBModel/SyncStore/InvalidStoredData.h"
#include "LocalDBModel/SyncStore/Writes/InitialSyncWrites.h"
#include "SyncContract/Eviction/AttachmentCacheEvictionLogic.h"

namespace quorla::local_db::InitialSyncWrites {
namespace {

// Beyond this many pending evictions of a workspace, its queue becomes one reconcile.
constexpr std::size_t kMaximumQueuedEvictions = 100;

// The delete comes first because the reconcile goes into the queue it empties. Moving the cursor
// to the same generation keeps later snapshots from queuing the events that the reconcile covers.
void reconcileWorkspace(LocalInitialSyncTransaction& transaction,
                        const domain::WorkspaceId& workspaceId, std::int64_t generation) {
    transaction.deletePendingAttachmentCacheEvictions(workspaceId);
    transaction.writePendingAttachmentCacheEviction(
        {WorkspaceCacheReconcile{.generation = generation, .workspaceId = workspaceId}});
    transaction.writeAttachmentCacheEvictionCursor(
        {.generation = generation, .workspaceId = workspaceId});
}

// One reason is enough. A cursor at 4 with a ledger compacted through 6 can no longer count on
// events 5 and 6, while a cursor at 6 can go on with 7. The front of the queue is taken as its
// oldest entry. With 60 queued, 40 new events still fit and 41 do not.
bool needsReconcile(const std::vector<LocalAttachmentCacheEvictionRecord>& queued,
                    std::size_t newCount, std::int64_t cursorGeneration,
                    const sync::AttachmentCacheEvictionLedger& ledger) {
    return std::ranges::any_of(queued, &LocalAttachmentCacheEvictionRecord::isWorkspaceReconcile) ||
           cursorGeneration < ledger.compactedThroughGeneration ||
           (!queued.empty() && ledger.compactedThroughGeneration >= queued.front().generation()) ||
           queued.size() + newCount > kMaximumQueuedEvictions;
}

// One event for each generation after the cursor's, up to the ledger's, in order.
bool continuesCursor(const std::vector<sync::AttachmentCacheEvictionEvent>& events,
                     std::int64_t cursorGeneration, std::int64_t ledgerGeneration) {
    std::int64_t gap = 0;
    // The builtin reports a difference that does not fit, where plain signed overflow would be
    // undefined.
    if (__builtin_sub_overflow(ledgerGeneration, cursorGeneration, &gap) || gap < 1 ||
        std::cmp_not_equal(events.size(), gap)) {
        return false;
    }
    for (std::size_t index = 0; index < events.size(); ++index) {
        // With the cursor at 4 and the ledger at 7, only 5, 6, 7 in this order pass. The sum
        // cannot overflow, as it stays at or below the ledger's generation.
        if (events[index].generation != cursorGeneration + static_cast<std::int64_t>(index) + 1) {
            return false;
        }
    }
    return true;
}

}  // namespace

void applyAttachmentCacheEvictionLedger(LocalInitialSyncTransaction& transaction,
                                        const ApplyLocalWorkspaceSnapshotInput& input,
                                        const domain::WorkspaceId& workspaceId) {
    const LocalSyncRawDocumentInput& raw = input.raw;
    if (raw.entityKind != LocalSyncEntityKind::workspace ||
        raw.documentId.value != workspaceId.value || raw.workspaceId != workspaceId) {
        throw InvalidStoredData::invalid();
    }
    const sync::AttachmentCacheEvictionLedger ledger = input.attachmentCacheEvictionLedger.value_or(
        sync::AttachmentCacheEvictionLogic::createEmptyAttachmentCacheEvictionLedger());
    const auto cursor = transaction.readAttachmentCacheEvictionCursor(workspaceId);
    // Without a cursor nothing tells which events were already handled, so even a short ledger
    // leads to a reconcile.
    if (!cursor) {
        reconcileWorkspace(transaction, workspaceId, ledger.generation);
        return;
    }
    // A repeated or older snapshot ends here, so the cursor never moves back.
    if (cursor->generation >= ledger.generation) {
        return;
    }
    const auto queued = transaction.readPendingAttachmentCacheEvictions(workspaceId);
    std::vector<sync::AttachmentCacheEvictionEvent> fresh;
    std::ranges::copy_if(ledger.events, std::back_inserter(fresh),
                         [&](const auto& event) { return event.generation > cursor->generation; });
    // Must come before the continuity check, because a compacted ledger may lack events and would
    // be rejected there as invalid.
    if (needsReconcile(queued, fresh.size(), cursor->generation, ledger)) {
        reconcileWorkspace(transaction, workspaceId, ledger.generation);
        return;
    }
    if (!continuesCursor(fresh, cursor->generation, ledger.generation)) {
        throw InvalidStoredData::invalid();
    }
    for (const sync::AttachmentCacheEvictionEvent& event : fresh) {
        transaction.writePendingAttachmentCacheEviction(
            {AttachmentCacheEviction{.attachmentId = event.attachmentId,
                                     .generation = event.generation,
                                     .workspaceId = workspaceId}});
    }
    transaction.writeAttachmentCacheEvictionCursor(
        {.generation = ledger.generation, .workspaceId = workspaceId});
}

}  // namespace quorla::local_db::InitialSyncWrites
