/*
 * Carries the sync store's maintenance writes and stored-state reads to the driver, and checks
 * that the documents of a collection page belong to that page. Each repository method runs its
 * work inside answerOrFail with the error type of a write or a read, so data found invalid here is
 * thrown and takes the same way out as a storage failure of the driver. Work that is queued is
 * read by one method and taken off the queue by its completing counterpart, which is to be called
 * after the work is done.
 */
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"

#include <algorithm>
#include <utility>

#include "FirestoreContract/Documents/WorkspacePendingMembers.h"
#include "FirestoreContract/FirestoreDocumentPath.h"
#include "FirestoreContract/FirestoreRawDocument.h"
#include "LocalDBModel/SyncStore/InvalidStoredData.h"
#include "LocalDBModel/SyncStore/Reads/StoredProjectionReads.h"
#include "LocalDBModel/SyncStore/SyncStoreAnswers.h"

namespace quorla::local_db {
namespace {

constexpr LocalSyncEntityKind collectionEntityKind(sync::SyncCollection collection) {
    switch (collection) {
        case sync::SyncCollection::lists:
            return LocalSyncEntityKind::list;
        case sync::SyncCollection::tasks:
            return LocalSyncEntityKind::task;
        case sync::SyncCollection::comments:
            return LocalSyncEntityKind::comments;
    }
    // Reached only by a value outside the cases above; such a page is then judged as a page of
    // lists.
    return LocalSyncEntityKind::list;
}

bool pageAcceptsDocument(const ApplyLocalCollectionPageInput& page,
                         const LocalCollectionDocumentInput& document) {
    const LocalSyncRawDocumentInput& raw = document.raw();
    const auto activeWorkspaceId = document.activeWorkspaceId();
    // The document and its raw part each state a kind, and both have to match the page. An active
    // workspace id is compared only when there is one. On a tasks page of workspace w1, a task
    // whose raw workspace is w1 but whose active one is w2 is refused.
    return document.entityKind() == collectionEntityKind(page.collection) &&
           raw.workspaceId == page.workspaceId && raw.entityKind == document.entityKind() &&
           (!activeWorkspaceId || *activeWorkspaceId == page.workspaceId);
}

}  // namespace

// One refused document refuses the whole page; a page without documents is accepted, since all_of
// holds for an empty range.
bool acceptsCollectionPage(const ApplyLocalCollectionPageInput& page) {
    return std::ranges::all_of(page.documents, [&](const LocalCollectionDocumentInput& document) {
        return pageAcceptsDocument(page, document);
    });
}

LocalSyncWriteResult<void> LocalInitialSyncRepository::completePendingWorkspaceArtifactCleanup(
    const domain::UserId& userId, const domain::WorkspaceId& workspaceId) const {
    return answerOrFail<LocalSyncWriteError>([&] {
        driver->transaction([&](LocalInitialSyncTransaction& transaction) {
            transaction.deletePendingWorkspaceArtifactCleanup(userId, workspaceId);
        });
    });
}

LocalSyncWriteResult<void> LocalInitialSyncRepository::completePendingAttachmentCacheEviction(
    const LocalAttachmentCacheEvictionRecord& record) const {
    return answerOrFail<LocalSyncWriteError>([&] {
        driver->transaction([&](LocalInitialSyncTransaction& transaction) {
            // False means the generation now holds a different eviction from the one completed.
            // The throw rolls the transaction back and leaves that one pending. Completing the
            // same record twice succeeds, because a generation that holds nothing answers true.
            if (!transaction.removePendingAttachmentCacheEviction(record)) {
                throw InitialSyncWrites::InvalidStoredData::invalid();
            }
        });
    });
}

LocalSyncReadResult<LocalSyncCollectionProgress> LocalInitialSyncRepository::readCollectionProgress(
    const domain::WorkspaceId& workspaceId, sync::SyncCollection collection) const {
    return answerOrFail<LocalSyncReadError>(
        [&] { return driver->readCollectionProgress(workspaceId, collection); });
}

LocalSyncReadResult<std::vector<LocalAttachmentCacheEvictionRecord>>
LocalInitialSyncRepository::readPendingAttachmentCacheEvictions(
    const domain::WorkspaceId& workspaceId) const {
    return answerOrFail<LocalSyncReadError>(
        [&] { return driver->readPendingAttachmentCacheEvictions(workspaceId); });
}

// The evictions themselves come from a separate read, so a workspace named here may have none left
// by then.
LocalSyncReadResult<std::vector<domain::WorkspaceId>>
LocalInitialSyncRepository::readPendingAttachmentCacheEvictionWorkspaceIds() const {
    return answerOrFail<LocalSyncReadError>(
        [&] { return driver->readPendingAttachmentCacheEvictionWorkspaceIds(); });
}

// Reading takes nothing off the queue, so a clean-up that stops before it is reported complete is
// found again by a later read.
LocalSyncReadResult<std::vector<PendingWorkspaceArtifactCleanupRecord>>
LocalInitialSyncRepository::readPendingWorkspaceArtifactCleanups(
    const domain::UserId& userId) const {
    return answerOrFail<LocalSyncReadError>(
        [&] { return driver->readPendingWorkspaceArtifactCleanups(userId); });
}

LocalSyncReadResult<std::vector<domain::WorkspacePendingMember>>
LocalInitialSyncRepository::readWorkspacePendingMembers(
    const domain::WorkspaceId& workspaceId) const {
    return answerOrFail<LocalSyncReadError>([&] {
        const auto path = firestore::workspaceDocumentPath(workspaceId);
        // An id that gives no document path fails the read, as an empty list would pass for a
        // workspace without pending members.
        if (!path) {
            throw InitialSyncWrites::InvalidStoredData::invalid();
        }
        const auto stored = driver->readRawDocument(*path);
        // The state is tested before the payload is decoded, so members left in a deleted
        // document's payload are not given out. The vector type is spelled out because the returns
        // of this lambda must all deduce the same type.
        if (!stored || stored->recordState == LocalSyncRecordState::deleted) {
            return std::vector<domain::WorkspacePendingMember>{};
        }
        const auto body = firestore::decodeFirestoreRawDocument(stored->taggedPayload.value);
        // A payload that does not decode also answers an empty list, so an empty answer alone does
        // not tell which case applied.
        if (!body) {
            return std::vector<domain::WorkspacePendingMember>{};
        }
        return firestore::parseWorkspacePendingMembers(*body);
    });
}

LocalSyncReadResult<std::vector<domain::Workspace>> LocalInitialSyncRepository::readWorkspaces(
    const domain::UserId& userId) const {
    return answerOrFail<LocalSyncReadError>([&] {
        auto stored = StoredProjectionReads::readUserWorkspaces(*driver, userId);
        // No answer fails the read as a whole; the caller does not get a partial list.
        if (!stored) {
            throw InitialSyncWrites::InvalidStoredData::invalid();
        }
        std::vector<domain::Workspace> workspaces;
        workspaces.reserve(stored->workspaces.size());
        // The stored answer is local to this call, so its workspaces can be moved out; they keep
        // their order.
        for (StoredProjectionReads::StoredUserWorkspace& each : stored->workspaces) {
            workspaces.push_back(std::move(each.workspace));
        }
        return workspaces;
    });
}

}  // namespace quorla::local_db
