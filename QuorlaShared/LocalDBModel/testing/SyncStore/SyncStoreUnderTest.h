// What the sync-store suites need of a store under test: its driver, the whole stored state to
// arrange and inspect, and the support summary's counts. The in-memory store implements it, and so
// does the store over a real database file, so every suite runs on both.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/Support/SupportRequestLocalSummary.h"
#include "LocalDBModel/testing/SyncStore/InstrumentedSyncDriver.h"
#include "LocalDBModel/testing/SyncStore/SyncStoreState.h"

namespace quorla::local_db::testing {

// One store per test, empty when made.
class SyncStoreUnderTest {
public:
    virtual ~SyncStoreUnderTest() = default;

    // The driver the repositories of the test use.
    [[nodiscard]] virtual std::shared_ptr<InstrumentedSyncDriver> driver() = 0;
    // Replaces everything stored with `state`, notifying nobody.
    virtual void setState(const SyncStoreState& state) = 0;
    // Everything stored now.
    [[nodiscard]] virtual SyncStoreState state() = 0;
    // The rows that did not read, as the driver reported them: each table and key once, in the
    // order first reported.
    [[nodiscard]] virtual std::vector<LocalUnreadableRow> unreadableRows() = 0;
    // What the application binds the support summary's counting functions to.
    [[nodiscard]] virtual std::int64_t pendingMutationCount() = 0;
    [[nodiscard]] virtual SupportRequestLocalWorkspaceCounts workspaceCounts(
        const domain::WorkspaceId& workspaceId) = 0;
};

// Makes a fresh, empty store for one test.
using SyncStoreFactory = std::function<std::unique_ptr<SyncStoreUnderTest>()>;

}  // namespace quorla::local_db::testing
