#include "Runtime/MonotonicClock.h"

#include <cmath>
#include <ctime>

#include <gtest/gtest.h>

#include "Runtime/CancellationError.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::runtime {
namespace {

double monotonicTestBootMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

TEST(MonotonicClockTest, ReadsWholeMillisecondsSinceBootNotTheWallClock) {
    MonotonicClock clock;

    const double before = monotonicTestBootMilliseconds();
    const double reading = clock.nowMilliseconds();
    const double after = monotonicTestBootMilliseconds();

    EXPECT_EQ(reading, std::floor(reading));
    EXPECT_GE(reading, std::floor(before));
    EXPECT_LE(reading, after);
}

TEST(MonotonicClockTest, ADeadlineInThePastReturnsAtOnce) {
    MonotonicClock clock;

    auto sleep = clock.sleep(clock.nowMilliseconds() - 1, {});

    EXPECT_TRUE(sleep.isReady());
}

TEST(MonotonicClockTest, ANearDeadlineWakesThroughTheTimerOnceReached) {
    MonotonicClock clock;
    const double deadline = clock.nowMilliseconds() + 5;

    runToCompletion(clock.sleep(deadline, {}));

    EXPECT_GE(clock.nowMilliseconds(), deadline);
}

TEST(MonotonicClockTest, CancelEndsAFarSleep) {
    MonotonicClock clock;
    auto task = spawn([&clock](CancellationToken token) -> QCoro::Task<void> {
        co_await clock.sleep(clock.nowMilliseconds() + 3600000, token);
    });
    runUntilIdle();

    task.cancel();

    EXPECT_THROW(
        runToCompletion([](TaskHandle<void> h) -> QCoro::Task<void> { co_await h.value(); }(task)),
        CancellationError);
}

}  // namespace
}  // namespace quorla::runtime
