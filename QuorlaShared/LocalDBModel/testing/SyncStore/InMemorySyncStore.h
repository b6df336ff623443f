// The sync-store suites' store in memory.
#pragma once

#include <memory>

#include "LocalDBModel/testing/SyncStore/InMemoryLocalInitialSyncDriver.h"
#include "LocalDBModel/testing/SyncStore/SyncStoreUnderTest.h"

namespace quorla::local_db::testing {

// Pairs one in-memory storage with an instrumented driver over it; tests set and inspect state on
// the storage directly, without passing through the instrumentation.
class InMemorySyncStore final : public SyncStoreUnderTest {
public:
    [[nodiscard]] static SyncStoreFactory factory();

    std::shared_ptr<InstrumentedSyncDriver> driver() override;
    void setState(const SyncStoreState& state) override;
    SyncStoreState state() override;
    std::vector<LocalUnreadableRow> unreadableRows() override;
    std::int64_t pendingMutationCount() override;
    SupportRequestLocalWorkspaceCounts workspaceCounts(
        const domain::WorkspaceId& workspaceId) override;

private:
    std::shared_ptr<InMemoryLocalInitialSyncDriver> storage_ =
        std::make_shared<InMemoryLocalInitialSyncDriver>();
    // Must stay declared after storage_: members are initialised in declaration order, and this
    // initialiser reads storage_, which would not yet be constructed otherwise.
    std::shared_ptr<InstrumentedSyncDriver> driver_ =
        std::make_shared<InstrumentedSyncDriver>(storage_);
};

}  // namespace quorla::local_db::testing
