// A change registration of a live local query; whoever subscribes must end it.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace quorla::local_db {

// Holds the closure that ends a change registration. A plain value: copies end the same
// registration, and dropping every copy ends nothing, so the callback keeps being called.
class ReactiveQuerySubscription {
public:
    explicit ReactiveQuerySubscription(std::function<void()> unsubscribe)
        : registration_(std::make_shared<Registration>(std::move(unsubscribe))) {}

    // Runs the closure once, whichever copy asks and from whichever thread; later calls do
    // nothing. When it returns, no more change callbacks arrive.
    void unsubscribe() const { std::call_once(registration_->ended, registration_->unsubscribe); }

private:
    // Shared by the copies, so the closure runs at most once even where the driver's own removal
    // would not be harmless a second time.
    struct Registration {
        explicit Registration(std::function<void()> closure) : unsubscribe(std::move(closure)) {}

        std::function<void()> unsubscribe;
        std::once_flag ended;
    };

    std::shared_ptr<Registration> registration_;
};

}  // namespace quorla::local_db
