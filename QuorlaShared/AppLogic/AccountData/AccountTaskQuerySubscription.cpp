/*
 * Runs one task query again after each change signal and hands every state to a handler. The first
 * start, a change signal and a retry all go through scheduleLoad, which spawns a load that holds
 * the subscription only weakly. Each load takes a new generation number, reports loading, awaits
 * the read and reports the outcome only if its number is still the latest. Unsubscribing clears
 * the active flag and raises the generation, so a read still in flight ends without a report.
 */
#include "AppLogic/AccountData/AccountTaskQuerySubscription.h"

#include <array>
#include <utility>

#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "Runtime/MainQueue.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {

std::string_view AccountTaskQueryState::status() const {
    // In the order of the variant's alternatives.
    static constexpr std::array<std::string_view, 3> kStatuses = {"READY", "LOADING", "ERROR"};
    return kStatuses[value.index()];
}

AccountTaskQuerySubscription::AccountTaskQuerySubscription(std::optional<Query> query,
                                                           std::function<bool()> current,
                                                           StateHandler onStateChange)
    : query_(std::move(query)),
      current_(std::move(current)),
      onStateChange_(std::move(onStateChange)) {}

std::shared_ptr<AccountTaskQuerySubscription> AccountTaskQuerySubscription::live(
    Query query, std::function<bool()> current, StateHandler onStateChange) {
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<AccountTaskQuerySubscription> subscription(new AccountTaskQuerySubscription(
        std::move(query), std::move(current), std::move(onStateChange)));
    // Must follow the creation of the shared pointer: weak_from_this yields an empty pointer until
    // one owns the object.
    subscription->beginObserving();
    return subscription;
}

std::shared_ptr<AccountTaskQuerySubscription> AccountTaskQuerySubscription::inert(
    StateHandler onStateChange) {
    // Called before the handler is moved away, and before the caller holds the returned pointer.
    onStateChange(AccountTaskQueryState{AccountTaskQueryState::Error{}});
    // Without a query, a later retry ends at the first check in load.
    return std::shared_ptr<AccountTaskQuerySubscription>(new AccountTaskQuerySubscription(
        std::nullopt, [] { return false; }, std::move(onStateChange)));
}

void AccountTaskQuerySubscription::beginObserving() {
    const std::weak_ptr<AccountTaskQuerySubscription> weak = weak_from_this();
    // Registering before the first read means a change that arrives during that read schedules
    // another one.
    if (query_) {
        subscription_ =
            query_->subscribe([weak] { runtime::runOnMainThread([weak] { scheduleLoad(weak); }); });
    }
    scheduleLoad(weak);
}

void AccountTaskQuerySubscription::retry() {
    scheduleLoad(weak_from_this());
}

void AccountTaskQuerySubscription::unsubscribe() {
    active_ = false;
    ++generation_;
    if (subscription_) {
        subscription_->unsubscribe();
        subscription_.reset();
    }
}

void AccountTaskQuerySubscription::scheduleLoad(
    const std::weak_ptr<AccountTaskQuerySubscription>& weak) {
    runtime::spawn([weak] { return load(weak); });
}

QCoro::Task<void> AccountTaskQuerySubscription::load(
    std::weak_ptr<AccountTaskQuerySubscription> weak) {
    auto self = weak.lock();
    if (!self || !self->active_ || !self->current_() || !self->query_) {
        co_return;
    }
    // With two quick changes the loads take 1 and 2; when the first read ends, 1 no longer equals
    // 2 and its result is dropped.
    const std::uint64_t generation = ++self->generation_;
    self->onStateChange_(AccountTaskQueryState{AccountTaskQueryState::Loading{}});
    auto reading = read(*self->query_);
    // Keeping this reference across the await would keep a released subscription alive until the
    // read ended.
    self.reset();
    auto result = co_await std::move(reading);
    self = weak.lock();
    if (!self || !self->active_ || !self->current_() || self->generation_ != generation) {
        co_return;
    }
    if (result) {
        self->onStateChange_(
            AccountTaskQueryState{AccountTaskQueryState::Ready{std::move(*result)}});
    } else {
        self->onStateChange_(AccountTaskQueryState{AccountTaskQueryState::Error{}});
    }
}

}  // namespace quorla::app_logic
