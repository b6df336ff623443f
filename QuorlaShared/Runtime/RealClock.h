// The system's wall clock, with sleeps that end at their wall-clock deadline.
#pragma once

#include "Runtime/TimerFdClock.h"

namespace quorla::runtime {

// Readings are whole milliseconds of CLOCK_REALTIME since 1970. A sleep ends at its wall-clock
// deadline even when the machine was suspended or the clock was set meanwhile (a relative timer
// would run late by the suspended time); a clock set back makes it wait the step out as well.
class RealClock final : public TimerFdClock {
public:
    RealClock() : TimerFdClock(CLOCK_REALTIME) {}
};

}  // namespace quorla::runtime
