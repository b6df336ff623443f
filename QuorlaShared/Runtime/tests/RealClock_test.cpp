#include "Runtime/RealClock.h"

#include <cmath>

#include <QDateTime>

#include <gtest/gtest.h>

#include "Runtime/CancellationError.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::runtime {
namespace {

TEST(RealClockTest, ReadsWholeMillisecondsOfTheSystemClock) {
    RealClock clock;

    const double reading = clock.nowMilliseconds();

    EXPECT_EQ(reading, std::floor(reading));
    EXPECT_NEAR(reading, static_cast<double>(QDateTime::currentMSecsSinceEpoch()), 1000);
}

TEST(RealClockTest, ADeadlineInThePastReturnsAtOnce) {
    RealClock clock;

    auto sleep = clock.sleep(clock.nowMilliseconds() - 1, {});

    EXPECT_TRUE(sleep.isReady());
}

TEST(RealClockTest, ANearDeadlineWakesThroughTheTimerOnceReached) {
    RealClock clock;
    const double deadline = clock.nowMilliseconds() + 5;

    runToCompletion(clock.sleep(deadline, {}));

    EXPECT_GE(clock.nowMilliseconds(), deadline);
}

TEST(RealClockTest, CancelEndsAFarSleep) {
    RealClock clock;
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
