/*
 * Keeps the items in a map and lets a test script how the backend answers. The scripting calls and
 * the backend operations share one mutex, so a test can steer from one thread while a store works
 * on another. A chosen failure status is looked at before the items, so it wins over
 * item-not-found. Held reads and the test meet on one condition variable, which carries both the
 * news that a read waits and the news that reads may go on.
 */
#include "Secrets/testing/InMemorySecretBackend.h"

namespace quorla::secrets::testing {

// Returns a copy made under the lock, so the caller can inspect it while other threads go on
// changing the items.
std::map<InMemorySecretBackend::Key, std::string> InMemorySecretBackend::items() const {
    const std::lock_guard guard(mutex_);
    return items_;
}

std::optional<std::string> InMemorySecretBackend::item(const std::string& service,
                                                       const std::string& account) const {
    const std::lock_guard guard(mutex_);
    const auto found = items_.find({service, account});
    return found == items_.end() ? std::nullopt : std::optional(found->second);
}

// Bypasses the chosen failure and the call counters, so a test can prepare items at any point
// without disturbing what it measures.
void InMemorySecretBackend::plant(const std::string& service, const std::string& account,
                                  std::string data) {
    const std::lock_guard guard(mutex_);
    items_[{service, account}] = std::move(data);
}

void InMemorySecretBackend::failWith(std::optional<std::int32_t> status) {
    const std::lock_guard guard(mutex_);
    failure_ = status;
}

void InMemorySecretBackend::holdReads() {
    const std::lock_guard guard(mutex_);
    holdingReads_ = true;
}

void InMemorySecretBackend::releaseReads() {
    {
        const std::lock_guard guard(mutex_);
        holdingReads_ = false;
    }
    changed_.notify_all();
}

// The count is checked before waiting, so a read that was already held when this is called gives
// true at once.
bool InMemorySecretBackend::readWaitsWithin(std::chrono::milliseconds limit) const {
    std::unique_lock guard(mutex_);
    return changed_.wait_for(guard, limit, [this] { return readsWaiting_ > 0; });
}

int InMemorySecretBackend::updates() const {
    const std::lock_guard guard(mutex_);
    return updates_;
}

int InMemorySecretBackend::adds() const {
    const std::lock_guard guard(mutex_);
    return adds_;
}

SecretReadResult InMemorySecretBackend::read(const std::string& service,
                                             const std::string& account) {
    std::unique_lock guard(mutex_);
    if (holdingReads_) {
        ++readsWaiting_;
        changed_.notify_all();
        // Waiting gives up the mutex, so the test can still plant items, choose a failure or
        // release the reads. The failure and the items are looked at after the wait: a held read
        // answers with the state at its release, not at its call.
        changed_.wait(guard, [this] { return !holdingReads_; });
        --readsWaiting_;
    }
    if (failure_) {
        return SecretReadResult{.status = *failure_, .data = std::nullopt};
    }
    const auto found = items_.find({service, account});
    if (found == items_.end()) {
        return SecretReadResult{.status = kSecretStatusItemNotFound, .data = std::nullopt};
    }
    return SecretReadResult{.status = kSecretStatusSuccess, .data = found->second};
}

std::int32_t InMemorySecretBackend::update(const std::string& service, const std::string& account,
                                           const std::string& data) {
    const std::lock_guard guard(mutex_);
    // Counted before the failure check, so a refused call counts as well: one update under a
    // chosen failure leaves `updates()` at 1 and the item unchanged.
    ++updates_;
    if (failure_) {
        return *failure_;
    }
    const auto found = items_.find({service, account});
    if (found == items_.end()) {
        return kSecretStatusItemNotFound;
    }
    found->second = data;
    return kSecretStatusSuccess;
}

std::int32_t InMemorySecretBackend::add(const std::string& service, const std::string& account,
                                        const std::string& data) {
    const std::lock_guard guard(mutex_);
    ++adds_;
    if (failure_) {
        return *failure_;
    }
    // Replaces an existing item instead of reporting a duplicate.
    items_[{service, account}] = data;
    return kSecretStatusSuccess;
}

std::int32_t InMemorySecretBackend::remove(const std::string& service, const std::string& account) {
    const std::lock_guard guard(mutex_);
    if (failure_) {
        return *failure_;
    }
    // Keys are unique in the map, so `erase` gives 1 for a removed item and 0 for an absent one.
    return items_.erase({service, account}) == 1 ? kSecretStatusSuccess : kSecretStatusItemNotFound;
}

}  // namespace quorla::secrets::testing
