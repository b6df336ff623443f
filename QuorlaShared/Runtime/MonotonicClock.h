// A clock that never steps: for waits measured from now, such as the push scheduler's debounce.
#pragma once

#include "Runtime/TimerFdClock.h"

namespace quorla::runtime {

// Readings are whole milliseconds of CLOCK_BOOTTIME: time since boot, counting suspended time,
// never set back or forward with the wall clock. So a debounce planned on it is never stretched by
// a wall-clock change, and a sleep across a suspend ends on resume when its deadline has passed.
// Readings mean nothing across boots or processes: never store or compare them with wall times.
class MonotonicClock final : public TimerFdClock {
public:
    MonotonicClock() : TimerFdClock(CLOCK_BOOTTIME) {}
};

}  // namespace quorla::runtime
