// An in-memory user-configuration driver: the stored state is a plain value, and a transaction
// works on a copy that replaces the state only when the body returns. Thread-safe. The
// user-configuration suite runs on it beside the SQL store.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "LocalDBModel/SyncStore/UserConfig/LocalUserConfigSyncDriver.h"
#include "LocalDBModel/testing/SyncStore/UserConfig/UserConfigStoreState.h"

namespace quorla::local_db::testing {

class InMemoryLocalUserConfigSyncDriver final : public LocalUserConfigSyncDriver {
public:
    [[nodiscard]] UserConfigStoreState state() const;
    void setState(UserConfigStoreState state);

    std::optional<UserConfigProjectionRecord> readUserConfig(const domain::UserId& userId) override;
    ReactiveQuerySubscription subscribe(LocalSyncChangeCallback onChange) override;
    void transaction(const std::function<void(LocalUserConfigSyncTransaction&)>& body) override;

private:
    mutable std::mutex mutex_;
    std::mutex transactionMutex_;
    UserConfigStoreState state_;
    std::map<int, LocalSyncChangeCallback> subscribers_;
    int nextSubscriberId_ = 0;
};

}  // namespace quorla::local_db::testing
