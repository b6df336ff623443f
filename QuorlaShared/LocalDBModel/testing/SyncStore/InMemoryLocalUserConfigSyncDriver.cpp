/*
 * Keeps user configs, raw documents and sync failures as records keyed by user id or document
 * path. A transaction writes through a reference into a working copy, which is then moved over the
 * committed state under mutex_. Reads copy out under the same mutex, so they see the state before
 * a commit or after it, not a mix.
 */
#include "LocalDBModel/testing/SyncStore/InMemoryLocalUserConfigSyncDriver.h"

#include <utility>
#include <vector>

#include "LocalDBModel/SyncStore/ChangeCallbacks.h"

namespace quorla::local_db::testing {
namespace {

class InMemoryUserConfigTransaction final : public LocalUserConfigSyncTransaction {
public:
    explicit InMemoryUserConfigTransaction(UserConfigStoreState& state) : state_(state) {}

    void deleteSyncFailure(const std::string& documentPath) override {
        state_.syncFailures.erase(documentPath);
    }
    void deleteUserConfig(const domain::UserId& userId) override {
        state_.userConfigs.erase(userId.value);
    }
    void upsertSyncFailure(const LocalUserConfigFailureRecord& record) override {
        // A record already stored for the path is replaced whole, so two failures for one path
        // leave just the second.
        state_.syncFailures.insert_or_assign(record.documentPath.value, record);
    }
    void upsertRawDocument(const LocalUserConfigRawDocumentRecord& record) override {
        state_.rawDocuments.insert_or_assign(record.documentPath.value, record);
    }
    void upsertUserConfig(const UserConfigProjectionRecord& row) override {
        state_.userConfigs.insert_or_assign(row.uid.value, row);
    }

private:
    // Refers to the working copy local to transaction(), so this object must not be used after
    // that call ends.
    UserConfigStoreState& state_;
};

}  // namespace

UserConfigStoreState InMemoryLocalUserConfigSyncDriver::state() const {
    const std::scoped_lock lock(mutex_);
    return state_;
}

void InMemoryLocalUserConfigSyncDriver::setState(UserConfigStoreState state) {
    const std::scoped_lock lock(mutex_);
    state_ = std::move(state);
}

std::optional<UserConfigProjectionRecord> InMemoryLocalUserConfigSyncDriver::readUserConfig(
    const domain::UserId& userId) {
    const std::scoped_lock lock(mutex_);
    const auto found = state_.userConfigs.find(userId.value);
    return found == state_.userConfigs.end() ? std::nullopt : std::optional(found->second);
}

ReactiveQuerySubscription InMemoryLocalUserConfigSyncDriver::subscribe(
    LocalSyncChangeCallback onChange) {
    const std::scoped_lock lock(mutex_);
    // Ids count up and are not reused: after 0 and 1 are handed out and 0 is erased, the next is
    // 2, so a late unsubscribe cannot remove another subscriber.
    const int id = nextSubscriberId_++;
    subscribers_.emplace(id, std::move(onChange));
    return ReactiveQuerySubscription([this, id] {
        const std::scoped_lock unsubscribeLock(mutex_);
        subscribers_.erase(id);
    });
}

void InMemoryLocalUserConfigSyncDriver::transaction(
    const std::function<void(LocalUserConfigSyncTransaction&)>& body) {
    std::vector<LocalSyncChangeCallback> callbacks;
    {
        // Held until the commit, so no other transaction can copy the state in between and
        // overwrite this one's writes. The mutex is not recursive: the body must not start a
        // transaction on this driver.
        const std::scoped_lock transactionLock(transactionMutex_);
        UserConfigStoreState working = state();
        InMemoryUserConfigTransaction transaction(working);
        body(transaction);
        const std::scoped_lock lock(mutex_);
        state_ = std::move(working);
        for (const auto& [id, callback] : subscribers_) {
            callbacks.push_back(callback);
        }
    }
    // Both locks are released by now, so a callback can read, subscribe or start a transaction
    // here without deadlock.
    callChangeCallbacks(callbacks);
}

}  // namespace quorla::local_db::testing
