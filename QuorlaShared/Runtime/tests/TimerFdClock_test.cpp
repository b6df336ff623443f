/*
 * Runs the same sleep tests over two real clocks, since both are expected to wait alike. Unlike
 * tests on a fake clock, these let real time pass, so the awaited deadline is only 5 ms away and
 * the far one is cancelled.
 */
#include "Runtime/TimerFdClock.h"

#include <gtest/gtest.h>

#include "Runtime/CancellationError.h"
#include "Runtime/MonotonicClock.h"
#include "Runtime/RealClock.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::runtime {
namespace {

// The sleeping behaviour both timerfd clocks share; each clock's own reading is tested beside it.
template <class Clock>
class TimerFdClockTest : public ::testing::Test {};

using TimerFdClocks = ::testing::Types<RealClock, MonotonicClock>;
TYPED_TEST_SUITE(TimerFdClockTest, TimerFdClocks);

TYPED_TEST(TimerFdClockTest, ADeadlineInThePastReturnsAtOnce) {
    TypeParam clock;

    // No loop runs between this call and the check, so the sleep must finish without suspending.
    auto sleep = clock.sleep(clock.nowMilliseconds() - 1, {});

    EXPECT_TRUE(sleep.isReady());
}

TYPED_TEST(TimerFdClockTest, ANearDeadlineWakesThroughTheTimerOnceReached) {
    TypeParam clock;
    const double deadline = clock.nowMilliseconds() + 5;

    runToCompletion(clock.sleep(deadline, {}));

    // A timer may fire late but must not fire early, hence no upper bound.
    EXPECT_GE(clock.nowMilliseconds(), deadline);
}

TYPED_TEST(TimerFdClockTest, CancelEndsAFarSleep) {
    TypeParam clock;
    auto task = spawn([&clock](CancellationToken token) -> QCoro::Task<void> {
        // An hour ahead, so only the cancellation can end the wait.
        co_await clock.sleep(clock.nowMilliseconds() + 3600000, token);
    });
    runUntilIdle();

    task.cancel();

    // The body does not catch the error, so it reaches whoever awaits the handle.
    EXPECT_THROW(
        runToCompletion([](TaskHandle<void> h) -> QCoro::Task<void> { co_await h.value(); }(task)),
        CancellationError);
}

}  // namespace
}  // namespace quorla::runtime
