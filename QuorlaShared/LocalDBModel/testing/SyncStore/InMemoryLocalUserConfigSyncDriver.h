// An in-memory user-configuration driver for tests: the stored state is a plain value, and a
// transaction works on a copy that replaces the state only when the body returns. Thread-safe.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "LocalDBModel/SyncStore/UserConfig/LocalUserConfigSyncDriver.h"

namespace quorla::local_db::testing {

// The three tables the driver writes, keyed by document path or user id.
struct InMemoryUserConfigState {
    std::map<std::string, LocalUserConfigRawDocumentRecord> rawDocuments;
    std::map<std::string, LocalUserConfigFailureRecord> syncFailures;
    std::map<std::string, UserConfigProjectionRecord> userConfigs;

    bool operator==(const InMemoryUserConfigState&) const = default;
};

class InMemoryLocalUserConfigSyncDriver final : public LocalUserConfigSyncDriver {
public:
    [[nodiscard]] InMemoryUserConfigState state() const;
    void setState(InMemoryUserConfigState state);
    // Every later read and transaction first runs `action`; what it throws, the requirement
    // raises. An empty action stops that.
    void failWith(std::function<void()> action);

    std::optional<UserConfigProjectionRecord> readUserConfig(const domain::UserId& userId) override;
    ReactiveQuerySubscription subscribe(LocalSyncChangeCallback onChange) override;
    void transaction(const std::function<void(LocalUserConfigSyncTransaction&)>& body) override;

private:
    void runFailure();

    mutable std::mutex mutex_;
    std::mutex transactionMutex_;
    InMemoryUserConfigState state_;
    std::function<void()> failure_;
    std::map<int, LocalSyncChangeCallback> subscribers_;
    int nextSubscriberId_ = 0;
};

}  // namespace quorla::local_db::testing
