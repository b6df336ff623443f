/*
 * Drives a clock that moves on command and checks which sleeping coroutines wake, in what order
 * and at what reading. A test spawns its tasks, may call runUntilIdle so that they reach their
 * sleep, and then moves the clock. The woken code has run by the time the move returns, so the
 * checks follow it directly.
 */
#include "Runtime/testing/FakeClock.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CancellationError.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::runtime {
namespace {

using Steps = std::vector<std::string>;

TEST(FakeClockTest, AdvanceWakesDueSleepersInDeadlineOrder) {
    FakeClock clock(1000);
    Steps steps;
    std::vector<TaskHandle<void>> tasks;
    for (const auto& [name, deadline] :
         std::vector<std::pair<std::string, double>>{{"1300", 1300},
                                                     {"1100 first", 1100},
                                                     {"1200", 1200},
                                                     {"1100 second", 1100},
                                                     {"1500", 1500}}) {
        // The task outlives this turn of the loop, so the name and deadline are copied. The clock
        // and steps are declared before `tasks` and outlive it.
        tasks.push_back(spawn([&, name, deadline](CancellationToken token) -> QCoro::Task<void> {
            co_await clock.sleep(deadline, token);
            steps.push_back(name + " at " +
                            std::to_string(static_cast<int>(clock.nowMilliseconds())));
        }));
    }
    runUntilIdle();

    // Moves 1000 to 1300. A deadline equal to the new time is due, so 1300 wakes and 1500 stays. A
    // sleeper reads its own deadline as the time, not 1300.
    clock.advanceBy(300);

    EXPECT_EQ(steps,
              (Steps{"1100 first at 1100", "1100 second at 1100", "1200 at 1200", "1300 at 1300"}));
    EXPECT_EQ(clock.nowMilliseconds(), 1300);
    EXPECT_EQ(clock.sleeperCount(), 1U);
    EXPECT_EQ(clock.nextDeadline(), 1500);
}

TEST(FakeClockTest, ASleepStartedByAWokenSleeperFallsDueWithinTheSameAdvance) {
    FakeClock clock;
    std::vector<double> wakes;
    auto task = spawn([&](CancellationToken token) -> QCoro::Task<void> {
        co_await clock.sleep(100, token);
        wakes.push_back(clock.nowMilliseconds());
        co_await clock.sleep(150, token);
        wakes.push_back(clock.nowMilliseconds());
    });

    // The sleeps take points in time, not durations: the second ends at 150, not at 100 + 150 =
    // 250, and so still falls within 200.
    clock.advanceBy(200);

    EXPECT_EQ(wakes, (std::vector<double>{100, 150}));
    EXPECT_TRUE(task.isFinished());
}

TEST(FakeClockTest, ADeadlineReachedAlreadyReturnsAtOnceAndABackwardMoveWakesNothing) {
    FakeClock clock(500);
    auto reached = clock.sleep(500, {});
    EXPECT_TRUE(reached.isReady());

    bool woke = false;
    auto task = spawn([&](CancellationToken token) -> QCoro::Task<void> {
        co_await clock.sleep(600, token);
        woke = true;
    });
    runUntilIdle();
    clock.setNowMilliseconds(100);
    EXPECT_FALSE(woke);

    clock.setNowMilliseconds(600);
    EXPECT_TRUE(woke);
}

TEST(FakeClockTest, CancellingSleepersEndsATaskThatHoldsTheClock) {
    auto clock = std::make_shared<FakeClock>();
    std::weak_ptr<FakeClock> watched = clock;
    bool cancelled = false;
    auto task = spawn([clock, &cancelled](CancellationToken token) -> QCoro::Task<void> {
        try {
            co_await clock->sleep(1000, token);
        } catch (const CancellationError&) {
            cancelled = true;
        }
    });
    runUntilIdle();
    // Taken before the reset, which leaves the task's copy as the one owner of the clock.
    const auto held = clock.get();
    clock.reset();

    // Ending the task drops that last owner, so the clock is gone once this returns and `held`
    // must not be used again.
    held->cancelSleepers();

    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(task.isFinished());
    EXPECT_TRUE(watched.expired());
}

}  // namespace
}  // namespace quorla::runtime
