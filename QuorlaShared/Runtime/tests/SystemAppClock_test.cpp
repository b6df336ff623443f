/*
 * Tests a clock that takes its reading from a wall-time callable but does its waiting on a
 * separate continuous clock. The fixture sets the wall time freely and moves the fake continuous
 * clock by hand from 5000 ms, so a test can tell which source a result came from. Deadlines are
 * given in wall-time milliseconds, while wake-ups are observed on the continuous clock.
 */
#include "Runtime/SystemAppClock.h"

#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "Runtime/CancellationError.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::runtime {
namespace {

// The wall time is whatever the test sets; the continuous clock is fake.
class SystemAppClockTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so pending sleepers are ended while the clocks still
    // exist.
    ~SystemAppClockTest() override { continuous->cancelSleepers(); }

    double wallSeconds = 0;
    std::shared_ptr<FakeClock> continuous = std::make_shared<FakeClock>(5000);
    // Reads the field anew at each call, so a test changes the time by assigning it. Declared last
    // because it is built from the member above.
    SystemAppClock clock{[this] { return wallSeconds; }, continuous};
};

TEST_F(SystemAppClockTest, ReadsTheWallTimeInWholeMillisecondsRoundedDown) {
    // 1.0009 s is 1000.9 ms, which must give 1000; rounding to nearest would give 1001.
    for (const auto& [seconds, milliseconds] : {std::pair{1.0009, 1000.0}, std::pair{2.5, 2500.0},
                                                std::pair{1736902800.1237, 1736902800123.0}}) {
        wallSeconds = seconds;
        EXPECT_EQ(clock.nowMilliseconds(), milliseconds) << seconds;
    }
}

TEST_F(SystemAppClockTest, APassedOrUnreadableDeadlineReturnsWithoutMovingTheContinuousClock) {
    wallSeconds = 10;
    // Now is 10000 ms, so these are a past deadline, one exactly reached, and NaN, which makes
    // every ordered comparison false.
    for (const double deadline : {9000.0, 10000.0, std::numeric_limits<double>::quiet_NaN()}) {
        auto sleep = spawn([&](CancellationToken token) { return clock.sleep(deadline, token); });
        runUntilIdle();
        EXPECT_TRUE(sleep.isFinished()) << deadline;
        EXPECT_EQ(continuous->nowMilliseconds(), 5000) << deadline;
    }
}

TEST_F(SystemAppClockTest, TheWakeUpIsFixedOnTheContinuousClockWhateverTheWallClockDoes) {
    wallSeconds = 100;
    bool woke = false;
    auto sleep = spawn([&](CancellationToken token) -> QCoro::Task<void> {
        // The wall clock reads 100000 ms, so 750 ms remain and the wake-up belongs at 5000 + 750 =
        // 5750.
        co_await clock.sleep(100750, token);
        woke = true;
    });
    runUntilIdle();

    // A wait recomputed from this reading would last 100750 ms instead.
    wallSeconds = 0;
    continuous->advanceBy(749);
    EXPECT_FALSE(woke);

    continuous->advanceBy(1);
    EXPECT_TRUE(woke);
    EXPECT_EQ(continuous->nowMilliseconds(), 5750);
}

TEST_F(SystemAppClockTest, ACancelledSleepThrowsBeforeAndWhileItWaits) {
    wallSeconds = 1;
    CancellationSource before;
    before.cancel();
    // The deadline has passed as well (500 against 1000 ms), so the throw shows that cancellation
    // wins over the early return.
    EXPECT_THROW(runToCompletion(clock.sleep(500, before.token())), CancellationError);
    EXPECT_EQ(continuous->sleeperCount(), 0U);

    CancellationSource during;
    bool cancelled = false;
    auto sleep = spawn([&](CancellationToken) -> QCoro::Task<void> {
        try {
            co_await clock.sleep(2000, during.token());
        } catch (const CancellationError&) {
            cancelled = true;
        }
    });
    runUntilIdle();
    ASSERT_EQ(continuous->sleeperCount(), 1U);
    during.cancel();
    runUntilIdle();
    EXPECT_TRUE(cancelled);
}

}  // namespace
}  // namespace quorla::runtime
