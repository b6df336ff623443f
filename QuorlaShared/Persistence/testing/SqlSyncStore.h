// The sync-store suites' store over a real account database file.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "LocalDBModel/testing/SyncStore/SyncStoreUnderTest.h"
#include "Persistence/Access/SqlConnectionPool.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace quorla::persistence::testing {

// A migrated database in a fresh folder with the account driver over it. The state goes into the
// tables row by row as given (a path in `unreadableRawDocuments` becomes a document row whose
// update time is text) and comes back in table order; vectors keep the order the rows went in.
class SqlSyncStore final : public local_db::testing::SyncStoreUnderTest {
public:
    SqlSyncStore();

    [[nodiscard]] static local_db::testing::SyncStoreFactory factory();

    std::shared_ptr<local_db::testing::InstrumentedSyncDriver> driver() override;
    // The account driver itself, without the instrumentation around it.
    [[nodiscard]] std::shared_ptr<SqlAccountDriver> accountDriver() const { return account_; }
    void setState(const local_db::testing::SyncStoreState& state) override;
    local_db::testing::SyncStoreState state() override;
    std::vector<local_db::LocalUnreadableRow> unreadableRows() override;
    std::int64_t pendingMutationCount() override;
    local_db::SupportRequestLocalWorkspaceCounts workspaceCounts(
        const domain::WorkspaceId& workspaceId) override;

private:
    TemporaryDatabaseFolder folder_;
    std::shared_ptr<SqlConnectionPool> pool_;
    std::shared_ptr<SqlAccountDriver> account_;
    std::shared_ptr<local_db::testing::InstrumentedSyncDriver> driver_;
};

}  // namespace quorla::persistence::testing
