// A live local query: a read that can be run again whenever the change callback says the
// database has changed.
#pragma once

#include <expected>
#include <functional>
#include <utility>

#include "LocalDBModel/SyncStore/Reads/ReactiveQuerySubscription.h"

namespace quorla::local_db {

// A live query over `Value` that fails with `Failure`. Building one reads nothing; `reader` runs
// the query once, synchronously, and may be called from any thread, any number of times, also
// concurrently (the awaitable read runs it on the background executor). `subscriber` registers a
// change callback that carries no data and may run on any thread. Copies share their closures.
template <class Value, class Failure>
struct ReactiveQuery {
    using Result = std::expected<Value, Failure>;

    std::function<Result()> reader;
    std::function<ReactiveQuerySubscription(std::function<void()>)> subscriber;

    // Hands `onChange` to `subscriber` and returns its registration.
    [[nodiscard]] ReactiveQuerySubscription subscribe(std::function<void()> onChange) const {
        return subscriber(std::move(onChange));
    }
};

}  // namespace quorla::local_db
