/*
 * Time moves only when a test moves it, and each move runs the event loop until idle, so woken
 * coroutines have run before the call returns.
 */
#include "Runtime/testing/FakeClock.h"

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::runtime {

FakeClock::FakeClock(double startMilliseconds) : now_(startMilliseconds) {}

double FakeClock::nowMilliseconds() const {
    return now_;
}

QCoro::Task<void> FakeClock::sleep(double untilMilliseconds, CancellationToken token) {
    token.throwIfCancelled();
    if (!(untilMilliseconds > now_)) {
        co_return;
    }
    co_await sleepers_.wait(untilMilliseconds, std::move(token));
}

void FakeClock::advanceBy(double milliseconds) {
    const double target = now_ + milliseconds;
    // Lets coroutines already queued begin their sleeps before time moves.
    runUntilIdle();
    while (auto deadline = sleepers_.earliestDeadline()) {
        if (*deadline > target) {
            break;
        }
        // Stops at each deadline: advancing 100 from 0, a sleeper woken at 30 that sleeps until 70
        // wakes again in this call, reading 70.
        now_ = *deadline;
        sleepers_.wakeDue(now_);
        runUntilIdle();
    }
    now_ = target;
    runUntilIdle();
}

void FakeClock::setNowMilliseconds(double milliseconds) {
    now_ = milliseconds;
    sleepers_.wakeDue(now_);
    runUntilIdle();
}

void FakeClock::cancelSleepers() {
    runUntilIdle();
    sleepers_.cancelAll();
    runUntilIdle();
}

}  // namespace quorla::runtime
