// A server clock for tests: it reads what the test set, from any thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "LocalServer/Store/ServerClock.h"

namespace quorla::local_server::testing {

class SettableServerClock final : public ServerClock {
public:
    // 2023-11-14T22:13:20Z, a time well inside every bound.
    static constexpr std::int64_t kStartMicroseconds = 1'700'000'000'000'000;

    explicit SettableServerClock(std::int64_t microseconds = kStartMicroseconds)
        : now_(microseconds) {}

    [[nodiscard]] std::int64_t nowMicroseconds() const override { return now_.load(); }

    void set(std::int64_t microseconds) { now_.store(microseconds); }
    void advanceSeconds(std::int64_t seconds) { now_.fetch_add(seconds * 1'000'000); }

private:
    std::atomic<std::int64_t> now_;
};

}  // namespace quorla::local_server::testing
