/*
 * Checks who gets an AsyncMutex next and what cancellation does to those who wait. Tasks record
 * their progress in a shared list of steps, and the loop runs only where a test drives it, so the
 * order of the steps is the order of the grants.
 */
#include "Runtime/AsyncMutex.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CancellationError.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::runtime {
namespace {

using Steps = std::vector<std::string>;

TEST(AsyncMutexTest, GrantsTheLockInArrivalOrderAcrossSuspension) {
    FakeClock clock;
    AsyncMutex mutex;
    Steps steps;
    std::vector<TaskHandle<void>> tasks;
    // The name is captured by value because the loop variable ends with each pass, while the task
    // goes on after it.
    for (const std::string name : {"a", "b", "c"}) {
        tasks.push_back(spawn([&, name]() -> QCoro::Task<void> {
            auto guard = co_await mutex.lock();
            steps.push_back(name + " in");
            // The deadline is computed once the lock is held, so the sleeps follow one another: a
            // until 100, b until 200, c until 300. One advance by 300 therefore ends all three.
            co_await clock.sleep(clock.nowMilliseconds() + 100, {});
            steps.push_back(name + " out");
        }));
    }
    runUntilIdle();
    EXPECT_EQ(steps, (Steps{"a in"}));

    clock.advanceBy(300);

    EXPECT_EQ(steps, (Steps{"a in", "a out", "b in", "b out", "c in", "c out"}));
    EXPECT_FALSE(mutex.isLocked());
}

TEST(AsyncMutexTest, AReleasedLockGoesToTheOldestWaiterBeforeANewcomer) {
    AsyncMutex mutex;
    Steps steps;
    auto holder = spawn([&]() -> QCoro::Task<void> {
        auto guard = co_await mutex.lock();
        // Lets the waiter start and queue up while the lock is held.
        co_await yieldToLoop();
        // No suspension lies between this unlock and the next lock(), so a mutex that merely
        // became free here would go straight back to the holder.
        guard.unlock();
        auto again = co_await mutex.lock();
        steps.push_back("holder again");
    });
    auto waiter = spawn([&]() -> QCoro::Task<void> {
        auto guard = co_await mutex.lock();
        steps.push_back("waiter");
    });

    runUntilIdle();

    EXPECT_EQ(steps, (Steps{"waiter", "holder again"}));
}

TEST(AsyncMutexTest, ACancelledWaiterLeavesTheQueue) {
    AsyncMutex mutex;
    Steps steps;
    auto locker = [&](std::string name) {
        return spawn([&, name](CancellationToken token) -> QCoro::Task<void> {
            try {
                auto guard = co_await mutex.lock(token);
                steps.push_back(name);
            } catch (const CancellationError&) {
                steps.push_back(name + " cancelled");
            }
        });
    };
    auto held = runToCompletion([](AsyncMutex& m) -> QCoro::Task<AsyncMutex::Guard> {
        co_return co_await m.lock();
    }(mutex));
    auto first = locker("first");
    auto second = locker("second");
    runUntilIdle();

    first.cancel();
    runUntilIdle();
    // The cancelled task was the older waiter: were it still queued, this unlock would hand the
    // lock to it and the second would never run.
    held.unlock();
    runUntilIdle();

    EXPECT_EQ(steps, (Steps{"first cancelled", "second"}));
    EXPECT_FALSE(mutex.isLocked());
}

// Nobody holds the mutex, so lock() could succeed at once; the token has to be looked at before
// the grant.
TEST(AsyncMutexTest, LockWithACancelledTokenThrowsWithoutTakingAFreeLock) {
    AsyncMutex mutex;
    CancellationSource source;
    source.cancel();

    auto attempt = [](AsyncMutex& m, CancellationToken token) -> QCoro::Task<void> {
        auto guard = co_await m.lock(token);
    };

    EXPECT_THROW(runToCompletion(attempt(mutex, source.token())), CancellationError);
    EXPECT_FALSE(mutex.isLocked());
}

}  // namespace
}  // namespace quorla::runtime
