// The time port of everything that waits: a clock reading and a sleep until a reading.
#pragma once

#include <QCoro/QCoroTask>

#include "Runtime/Cancellation.h"

namespace quorla::runtime {

// Implemented by RealClock and MonotonicClock in the application and by FakeClock in tests.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since the clock's epoch: 1970-01-01T00:00:00Z for wall clocks (RealClock,
    // FakeClock), boot for MonotonicClock.
    [[nodiscard]] virtual double nowMilliseconds() const = 0;

    // Completes once the clock reads at least `untilMilliseconds`, at once when it already does.
    // Throws CancellationError when `token` is cancelled first or already is.
    virtual QCoro::Task<void> sleep(double untilMilliseconds, CancellationToken token) = 0;
};

}  // namespace quorla::runtime
