/*
 * Gives access to one in-memory storage by two routes: repositories go through the instrumented
 * driver, while setState and state reach the storage directly and so bypass any failure action.
 */
#include "LocalDBModel/testing/SyncStore/UserConfig/InMemoryUserConfigStore.h"

namespace quorla::local_db::testing {

UserConfigStoreFactory InMemoryUserConfigStore::factory() {
    return [] { return std::make_unique<InMemoryUserConfigStore>(); };
}

std::shared_ptr<InstrumentedUserConfigDriver> InMemoryUserConfigStore::driver() {
    return driver_;
}

void InMemoryUserConfigStore::setState(const UserConfigStoreState& state) {
    storage_->setState(state);
}

UserConfigStoreState InMemoryUserConfigStore::state() {
    return storage_->state();
}

}  // namespace quorla::local_db::testing
