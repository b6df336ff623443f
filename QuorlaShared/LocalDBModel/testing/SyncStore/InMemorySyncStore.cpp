/*
 * Forwards state setup and inspection straight to the storage, while driver() hands out the
 * instrumented wrapper built on that same storage.
 */
#include "LocalDBModel/testing/SyncStore/InMemorySyncStore.h"

namespace quorla::local_db::testing {

SyncStoreFactory InMemorySyncStore::factory() {
    // Each call of the returned function builds a new store with its own storage, so state set in
    // one does not show in another.
    return [] { return std::make_unique<InMemorySyncStore>(); };
}

std::shared_ptr<InstrumentedSyncDriver> InMemorySyncStore::driver() {
    return driver_;
}

void InMemorySyncStore::setState(const SyncStoreState& state) {
    storage_->setState(state);
}

SyncStoreState InMemorySyncStore::state() {
    return storage_->state();
}

std::vector<LocalUnreadableRow> InMemorySyncStore::unreadableRows() {
    return storage_->unreadableRows();
}

std::int64_t InMemorySyncStore::pendingMutationCount() {
    return storage_->pendingMutationCount();
}

SupportRequestLocalWorkspaceCounts InMemorySyncStore::workspaceCounts(
    const domain::WorkspaceId& workspaceId) {
    return storage_->workspaceCounts(workspaceId);
}

}  // namespace quorla::local_db::testing
