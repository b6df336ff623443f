/*
 * Resets the lists, tasks and comments of a workspace and then puts back the lists that queued
 * local mutations create, all in one transaction. The restore must follow the list reset, which
 * would otherwise undo it.
 */
#include <set>
#include <string>

#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/SyncStore/SyncStoreAnswers.h"
#include "LocalDBModel/SyncStore/Writes/InitialSyncWrites.h"
#include "SyncContract/List/ListMutationProjection.h"

namespace quorla::local_db {

namespace InitialSyncWrites {

void restorePendingLocalLists(LocalInitialSyncTransaction& transaction,
                              const domain::WorkspaceId& workspaceId) {
    const auto entries = readPendingListEntries(transaction, workspaceId);
    // Holds the lists already handled. The kind is tested first, so only a createList marks its
    // list as seen: for create L1, rename L1, create L1 the list is built once, at the first
    // entry.
    std::set<std::string> seen;
    for (const auto& entry : entries) {
        const sync::ListMutation& mutation = entry.mutation;
        if (mutation.command.kind() != sync::ListMutationCommandKind::createList ||
            !seen.insert(mutation.listId.value).second) {
            continue;
        }
        const std::string path =
            "workspaces/" + workspaceId.value + "/lists/" + mutation.listId.value;
        // A list whose deletion is confirmed, or whose stored document is marked deleted below,
        // must not come back through an old queued create.
        if (transaction.readConfirmedDeletion(path)) {
            continue;
        }
        const auto stored = transaction.readRawDocument(path);
        if (stored && stored->recordState == LocalSyncRecordState::deleted) {
            continue;
        }
        // Starts from no list and passes all the entries, not just this one, so later queued
        // changes to the same list, such as a rename, are in the restored row too. When the
        // mutations leave no list, nothing is written.
        const auto list = sync::ListMutationLogic::applyPendingListMutationsToList(
            std::nullopt,
            sync::ListMutationTarget{.listId = mutation.listId, .workspaceId = workspaceId},
            entries);
        if (list) {
            transaction.upsertList(
                ProjectionConverter::toListProjection(*list, kCurrentProjectionVersion));
        }
    }
}

}  // namespace InitialSyncWrites

LocalSyncWriteResult<void> LocalInitialSyncRepository::resetWorkspaceSync(
    const domain::WorkspaceId& workspaceId) const {
    return answerOrFail<LocalSyncWriteError>([&] {
        driver->transaction([&](LocalInitialSyncTransaction& transaction) {
            transaction.resetCollection(workspaceId, sync::SyncCollection::lists);
            transaction.resetCollection(workspaceId, sync::SyncCollection::tasks);
            transaction.resetCollection(workspaceId, sync::SyncCollection::comments);
            InitialSyncWrites::restorePendingLocalLists(transaction, workspaceId);
        });
    });
}

}  // namespace quorla::local_db
