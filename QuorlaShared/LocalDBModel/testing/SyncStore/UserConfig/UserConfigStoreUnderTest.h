// What the user-configuration suite needs of a store under test: its driver, which can be made to
// fail, and the stored state to arrange and inspect. The in-memory store implements it, and so
// does the store over a real database file.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "LocalDBModel/SyncStore/UserConfig/LocalUserConfigSyncDriver.h"
#include "LocalDBModel/testing/SyncStore/UserConfig/UserConfigStoreState.h"

namespace quorla::local_db::testing {

// Forwards to another driver; every read and transaction first runs the failure action when one
// is set, and what it throws, the requirement raises. Thread-safe.
class InstrumentedUserConfigDriver final : public LocalUserConfigSyncDriver {
public:
    explicit InstrumentedUserConfigDriver(std::shared_ptr<LocalUserConfigSyncDriver> inner);

    // An empty action stops failing.
    void failWith(std::function<void()> action);

    std::optional<UserConfigProjectionRecord> readUserConfig(const domain::UserId& userId) override;
    ReactiveQuerySubscription subscribe(LocalSyncChangeCallback onChange) override;
    void transaction(const std::function<void(LocalUserConfigSyncTransaction&)>& body) override;

private:
    void runFailureAction();

    std::shared_ptr<LocalUserConfigSyncDriver> inner_;
    std::mutex mutex_;
    std::function<void()> failure_;
};

// One store per test, empty when made.
class UserConfigStoreUnderTest {
public:
    virtual ~UserConfigStoreUnderTest() = default;

    [[nodiscard]] virtual std::shared_ptr<InstrumentedUserConfigDriver> driver() = 0;
    // Replaces everything stored with `state`, notifying nobody.
    virtual void setState(const UserConfigStoreState& state) = 0;
    [[nodiscard]] virtual UserConfigStoreState state() = 0;
};

using UserConfigStoreFactory = std::function<std::unique_ptr<UserConfigStoreUnderTest>()>;

}  // namespace quorla::local_db::testing
