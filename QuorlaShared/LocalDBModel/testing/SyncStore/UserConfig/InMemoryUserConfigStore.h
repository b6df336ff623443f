// The user-configuration suite's store in memory.
#pragma once

#include <memory>

#include "LocalDBModel/testing/SyncStore/InMemoryLocalUserConfigSyncDriver.h"
#include "LocalDBModel/testing/SyncStore/UserConfig/UserConfigStoreUnderTest.h"

namespace quorla::local_db::testing {

class InMemoryUserConfigStore final : public UserConfigStoreUnderTest {
public:
    [[nodiscard]] static UserConfigStoreFactory factory();

    std::shared_ptr<InstrumentedUserConfigDriver> driver() override;
    void setState(const UserConfigStoreState& state) override;
    UserConfigStoreState state() override;

private:
    // Shared with driver_, so a driver that outlives this store still has its storage.
    std::shared_ptr<InMemoryLocalUserConfigSyncDriver> storage_ =
        std::make_shared<InMemoryLocalUserConfigSyncDriver>();
    // Must stay declared after storage_: members are initialized in declaration order, and the
    // reverse order would read storage_ before it is constructed.
    std::shared_ptr<InstrumentedUserConfigDriver> driver_ =
        std::make_shared<InstrumentedUserConfigDriver>(storage_);
};

}  // namespace quorla::local_db::testing
