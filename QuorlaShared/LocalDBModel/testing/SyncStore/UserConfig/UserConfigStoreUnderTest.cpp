/*
 * Forwards calls to an inner driver, running the configured failure action before reads and
 * transactions. An action that throws keeps the call from reaching the inner driver. Subscribing
 * skips the action, so it works while failures are set.
 */
#include "LocalDBModel/testing/SyncStore/UserConfig/UserConfigStoreUnderTest.h"

#include <utility>

namespace quorla::local_db::testing {

InstrumentedUserConfigDriver::InstrumentedUserConfigDriver(
    std::shared_ptr<LocalUserConfigSyncDriver> inner)
    : inner_(std::move(inner)) {}

void InstrumentedUserConfigDriver::failWith(std::function<void()> action) {
    const std::scoped_lock lock(mutex_);
    failure_ = std::move(action);
}

void InstrumentedUserConfigDriver::runFailureAction() {
    std::function<void()> failure;
    {
        // The action is copied under the lock and run after its release. Run under the lock, an
        // action that calls failWith would lock the same non-recursive mutex twice.
        const std::scoped_lock lock(mutex_);
        failure = failure_;
    }
    if (failure) {
        failure();
    }
}

std::optional<UserConfigProjectionRecord> InstrumentedUserConfigDriver::readUserConfig(
    const domain::UserId& userId) {
    runFailureAction();
    return inner_->readUserConfig(userId);
}

ReactiveQuerySubscription InstrumentedUserConfigDriver::subscribe(
    LocalSyncChangeCallback onChange) {
    return inner_->subscribe(std::move(onChange));
}

void InstrumentedUserConfigDriver::transaction(
    const std::function<void(LocalUserConfigSyncTransaction&)>& body) {
    runFailureAction();
    inner_->transaction(body);
}

}  // namespace quorla::local_db::testing
