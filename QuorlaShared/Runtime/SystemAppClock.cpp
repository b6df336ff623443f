/*
 * Reads time from an injected wall-time function and hands its sleeps to a second clock, after
 * converting the wall deadline to that clock's own scale. The two readings need not share an
 * origin, since only the difference between deadline and reading is carried over.
 */
#include "Runtime/SystemAppClock.h"

#include <cmath>
#include <ctime>
#include <utility>

#include "Runtime/MonotonicClock.h"

namespace quorla::runtime {

SystemAppClock::SystemAppClock(std::function<double()> wallTimeSeconds,
                               std::shared_ptr<Clock> continuous)
    : wallTimeSeconds_(std::move(wallTimeSeconds)), continuous_(std::move(continuous)) {}

std::shared_ptr<SystemAppClock> SystemAppClock::system() {
    return std::make_shared<SystemAppClock>(
        [] {
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
        },
        std::make_shared<MonotonicClock>());
}

double SystemAppClock::nowMilliseconds() const {
    return std::floor(wallTimeSeconds_() * 1000.0);
}

QCoro::Task<void> SystemAppClock::sleep(double untilMilliseconds, CancellationToken token) {
    token.throwIfCancelled();
    const double delay = untilMilliseconds - nowMilliseconds();
    // `!(delay > 0)` also catches NaN.
    const double wait = delay > 0 ? delay : 0.0;
    // The clock may be released while the sleep runs; the continuous clock is held by the frame.
    const auto continuous = continuous_;
    // With a deadline of 5000, a wall reading of 4200 and a continuous reading of 90, the wait is
    // 800 and the sleep ends at 890.
    co_await continuous->sleep(continuous->nowMilliseconds() + wait, std::move(token));
}

}  // namespace quorla::runtime
