// The production clock of the logic: wall-clock readings, waits measured on a clock that is never
// set.
#pragma once

#include <functional>
#include <memory>

#include "Runtime/Clock.h"

namespace quorla::runtime {

// Readings are the wall time in whole milliseconds since 1970, rounded down. A sleep turns its
// deadline into a delay from the reading at the call and waits that long on the continuous clock,
// so setting the wall clock while it waits moves nothing. Holds no state of its own; usable from
// any thread as far as the continuous clock and the wall function are.
class SystemAppClock final : public Clock {
public:
    // `wallTimeSeconds`: seconds since 1970, with fractions.
    SystemAppClock(std::function<double()> wallTimeSeconds, std::shared_ptr<Clock> continuous);

    // Over CLOCK_REALTIME and a `MonotonicClock` (CLOCK_BOOTTIME, counting suspended time).
    [[nodiscard]] static std::shared_ptr<SystemAppClock> system();

    [[nodiscard]] double nowMilliseconds() const override;
    // A passed deadline, or one that is not a number, waits for nothing.
    QCoro::Task<void> sleep(double untilMilliseconds, CancellationToken token) override;

private:
    std::function<double()> wallTimeSeconds_;
    std::shared_ptr<Clock> continuous_;
};

}  // namespace quorla::runtime
