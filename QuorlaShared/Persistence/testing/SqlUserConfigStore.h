// The user-configuration suite's store over a real account database file.
#pragma once

#include <memory>

#include "LocalDBModel/testing/SyncStore/UserConfig/UserConfigStoreUnderTest.h"
#include "Persistence/Access/SqlConnectionPool.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace quorla::persistence::testing {

// A migrated database in a fresh folder with the user-configuration driver over it; the state is
// its "USER_CONFIG" rows and the `user_configs` table.
class SqlUserConfigStore final : public local_db::testing::UserConfigStoreUnderTest {
public:
    SqlUserConfigStore();

    [[nodiscard]] static local_db::testing::UserConfigStoreFactory factory();

    std::shared_ptr<local_db::testing::InstrumentedUserConfigDriver> driver() override;
    void setState(const local_db::testing::UserConfigStoreState& state) override;
    local_db::testing::UserConfigStoreState state() override;

private:
    TemporaryDatabaseFolder folder_;
    std::shared_ptr<SqlConnectionPool> pool_;
    std::shared_ptr<local_db::testing::InstrumentedUserConfigDriver> driver_;
};

}  // namespace quorla::persistence::testing
