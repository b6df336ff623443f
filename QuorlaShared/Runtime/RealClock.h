// The system's wall clock, with sleeps that end at their wall-clock deadline.
#pragma once

#include <memory>

#include "Runtime/Clock.h"
#include "Runtime/SleeperQueue.h"

class QSocketNotifier;

namespace quorla::runtime {

// Readings are whole milliseconds of CLOCK_REALTIME (rounded down). Sleeps wait on one absolute
// CLOCK_REALTIME timerfd watched by the event loop, so a sleep ends at its deadline even when the
// machine was suspended or the clock was set meanwhile (a relative timer would run late by the
// suspended time). Create and use it on the main thread.
class RealClock final : public Clock {
public:
    RealClock();
    RealClock(const RealClock&) = delete;
    RealClock& operator=(const RealClock&) = delete;
    ~RealClock() override;

    [[nodiscard]] double nowMilliseconds() const override;
    QCoro::Task<void> sleep(double untilMilliseconds, CancellationToken token) override;

private:
    void arm();
    void timerFired();

    int timerFd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    SleeperQueue sleepers_;
};

}  // namespace quorla::runtime
