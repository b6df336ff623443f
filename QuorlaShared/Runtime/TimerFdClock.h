// A clock over one kernel clock: whole-millisecond readings and sleeps on an absolute timerfd.
#pragma once

#include <ctime>
#include <memory>

#include "Runtime/Clock.h"
#include "Runtime/SleeperQueue.h"

class QSocketNotifier;

namespace quorla::runtime {

// Readings are whole milliseconds of `clockId` (rounded down). Sleeps wait on one absolute timerfd
// of that clock watched by the event loop, so a sleep ends when the kernel clock reaches its
// deadline, whatever happened meanwhile. Throws std::system_error when the timerfd cannot be made.
// Create and use it on the main thread.
class TimerFdClock : public Clock {
public:
    explicit TimerFdClock(clockid_t clockId);
    TimerFdClock(const TimerFdClock&) = delete;
    TimerFdClock& operator=(const TimerFdClock&) = delete;
    ~TimerFdClock() override;

    [[nodiscard]] double nowMilliseconds() const override;
    QCoro::Task<void> sleep(double untilMilliseconds, CancellationToken token) override;

private:
    void arm();
    void timerFired();

    clockid_t clockId_;
    int timerFd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    SleeperQueue sleepers_;
};

}  // namespace quorla::runtime
