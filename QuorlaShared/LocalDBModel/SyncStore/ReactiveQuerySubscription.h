// A change registration of a live local query; whoever subscribes must end it.
#pragma once

#include <functional>
#include <utility>

namespace quorla::local_db {

// Holds the closure that ends a change registration. `unsubscribe` runs it; after that no more
// change callbacks arrive.
class ReactiveQuerySubscription {
public:
    explicit ReactiveQuerySubscription(std::function<void()> unsubscribe)
        : unsubscribe_(std::move(unsubscribe)) {}

    void unsubscribe() const { unsubscribe_(); }

private:
    std::function<void()> unsubscribe_;
};

}  // namespace quorla::local_db
