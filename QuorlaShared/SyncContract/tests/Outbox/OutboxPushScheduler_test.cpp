/*
 * Drives the push scheduler with a fake clock to check when a burst of push requests leads to one
 * push. A request returns a wakeup holding a deadline and a revision; the caller sleeps on it and
 * then asks wake whether to push. The deadline is 750 ms after the latest request, but no later
 * than 2000 ms after the burst began, and never before the request itself. A newer request, a
 * flush or a stop makes earlier wakeups stale, so a worker has to act on the answer of wake and
 * not on the end of its sleep.
 */
#include "SyncContract/Outbox/OutboxPushScheduler.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CancellationError.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::sync {
namespace {

using runtime::FakeClock;

// The scheduler takes the time from the clock, so the clock must be set before the request is
// made.
OutboxPushWakeup requestPushAt(OutboxPushScheduler& scheduler, FakeClock& clock, double now) {
    clock.setNowMilliseconds(now);
    return scheduler.requestPush(clock);
}

// A push worker's waiting task: pushes when `wake` says so and, while its wakeup is still the
// pending one, sleeps on it again.
QCoro::Task<void> pushSchedulerTestWaitAndPush(OutboxPushScheduler& scheduler,
                                               OutboxPushWakeup wakeup, FakeClock& clock,
                                               runtime::CancellationToken token, int& pushes) {
    // A refused wake has two meanings. If this wakeup is still the pending one, the clock reads
    // less than the deadline and the task sleeps again, or the push would be lost. If another
    // wakeup or none is pending, this task has nothing left to do and ends.
    for (;;) {
        co_await wakeup.sleep(clock, token);
        if (scheduler.wake(wakeup, clock)) {
            ++pushes;
            co_return;
        }
        if (scheduler.pendingWakeup() != wakeup) {
            co_return;
        }
    }
}

TEST(OutboxPushSchedulerTest, AFreshSchedulerHasNothingToPush) {
    FakeClock clock(5000);
    OutboxPushScheduler scheduler = OutboxPushSchedulerLogic::createOutboxPushScheduler();

    EXPECT_EQ(scheduler, OutboxPushScheduler());
    EXPECT_EQ(scheduler.pendingWakeup(), std::nullopt);
    // The deadline has long passed at 5000 and 0 is the revision before the first request, yet
    // this is refused because no wakeup is pending.
    EXPECT_FALSE(scheduler.wake({.deadlineMilliseconds = 0, .revision = 0}, clock));
    EXPECT_FALSE(scheduler.flushNow());
}

TEST(OutboxPushSchedulerTest, PlansEachRequestDebouncedButCappedFromTheBurstStart) {
    struct Case {
        std::string name;
        std::vector<double> requests;
        std::vector<double> deadlines;
    };
    // Worked example: requests at 0, 600 and 1500 give 0 + 750 = 750, 600 + 750 = 1350, and then
    // 2000, because 1500 + 750 = 2250 lies beyond the cap. At 2500 the cap of 2000 is already
    // past, so the deadline is the request time itself.
    const std::vector<Case> cases = {
        {"debounce then cap", {0, 600, 1500}, {750, 1350, 2000}},
        {"cap, not the debounce", {0, 1600}, {750, 2000}},
        {"near the cap", {0, 1900}, {750, 2000}},
        {"burst at 1000", {1000, 1200}, {1750, 1950}},
        {"open past its cap: at once", {0, 2500}, {750, 2500}},
        {"fractional readings", {0.5, 1000.25}, {750.5, 1750.25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock;
        OutboxPushScheduler scheduler;

        std::vector<OutboxPushWakeup> planned;
        for (double now : c.requests) {
            planned.push_back(requestPushAt(scheduler, clock, now));
        }

        ASSERT_EQ(planned.size(), c.deadlines.size());
        for (std::size_t i = 0; i < planned.size(); ++i) {
            EXPECT_EQ(planned[i].deadlineMilliseconds, c.deadlines[i]);
            // Revisions start at 1 and grow by one per request, even when the deadline stays the
            // same.
            EXPECT_EQ(planned[i].revision, i + 1);
        }
        EXPECT_EQ(scheduler.pendingWakeup(), planned.back());
    }
}

TEST(OutboxPushSchedulerTest, FlushNowEndsABurstAndItsWakeupNoLongerFires) {
    FakeClock clock;
    OutboxPushScheduler scheduler;
    requestPushAt(scheduler, clock, 0);
    requestPushAt(scheduler, clock, 600);
    const OutboxPushWakeup last = requestPushAt(scheduler, clock, 1500);

    EXPECT_TRUE(scheduler.flushNow());

    // 2000 is the deadline of the last wakeup, so the flush alone explains the refusal.
    clock.setNowMilliseconds(2000);
    EXPECT_FALSE(scheduler.wake(last, clock));
    EXPECT_EQ(scheduler.pendingWakeup(), std::nullopt);
    EXPECT_FALSE(scheduler.flushNow());
    // Both flushes moved the revision on.
    EXPECT_EQ(scheduler.requestPush(clock).revision, 6U);
}

TEST(OutboxPushSchedulerTest, WakeFiresOnlyThePendingWakeupOnceItsDeadlineIsReached) {
    FakeClock clock;
    OutboxPushScheduler scheduler;
    const OutboxPushWakeup first = requestPushAt(scheduler, clock, 1000);
    const OutboxPushWakeup second = requestPushAt(scheduler, clock, 1200);
    // A copy of the state, to show that a refused wake changes nothing.
    const OutboxPushScheduler waiting = scheduler;
    struct Refusal {
        std::string name;
        OutboxPushWakeup wakeup;
        double now;
    };
    // The pending wakeup is revision 2 with deadline 1950. Each row breaks one condition: the
    // revision, the deadline or the time.
    const std::vector<Refusal> refusals = {
        {"stale revision", first, 2000},
        {"same revision, other deadline", {.deadlineMilliseconds = 1950.5, .revision = 2}, 2000},
        {"too early", second, 1949},
    };

    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        clock.setNowMilliseconds(r.now);
        EXPECT_FALSE(scheduler.wake(r.wakeup, clock));
        EXPECT_EQ(scheduler, waiting);
    }

    // Reaching the deadline exactly is enough. The wakeup is used up by firing, so a second try
    // with it is refused.
    clock.setNowMilliseconds(1950);
    EXPECT_TRUE(scheduler.wake(second, clock));
    EXPECT_EQ(scheduler.pendingWakeup(), std::nullopt);
    EXPECT_FALSE(scheduler.wake(second, clock));
}

TEST(OutboxPushSchedulerTest, ARequestAfterAPushOpensANewBurstCappedFromItself) {
    FakeClock clock;
    OutboxPushScheduler scheduler;
    const OutboxPushWakeup fired = requestPushAt(scheduler, clock, 0);
    clock.setNowMilliseconds(750);
    ASSERT_TRUE(scheduler.wake(fired, clock));

    // The new burst starts at 5000. Had the old start of 0 been kept, its cap would be long past
    // and the deadline would be 5000 instead of 5750. The next request is capped at 5000 + 2000 =
    // 7000, not 6600 + 750 = 7350.
    EXPECT_EQ(requestPushAt(scheduler, clock, 5000).deadlineMilliseconds, 5750);
    EXPECT_EQ(requestPushAt(scheduler, clock, 6600).deadlineMilliseconds, 7000);
}

TEST(OutboxPushSchedulerTest, StopForgetsTheBurstAndMovesTheRevisionOn) {
    FakeClock clock;
    OutboxPushScheduler scheduler;
    const OutboxPushWakeup last = requestPushAt(scheduler, clock, 0);

    scheduler.stop();

    clock.setNowMilliseconds(750);
    EXPECT_FALSE(scheduler.wake(last, clock));
    EXPECT_FALSE(scheduler.flushNow());
    const OutboxPushWakeup next = scheduler.requestPush(clock);
    // The request, the stop, the flush with nothing to push and this request each add one.
    EXPECT_EQ(next.revision, 4U);
    EXPECT_EQ(next.deadlineMilliseconds, 1500);
}

TEST(OutboxPushSchedulerTest, AClockSetBackLeavesTheWakeupPendingUntilItIsReachedAgain) {
    FakeClock clock;
    OutboxPushScheduler scheduler;
    const OutboxPushWakeup wakeup = requestPushAt(scheduler, clock, 1000);
    const OutboxPushScheduler waiting = scheduler;

    clock.setNowMilliseconds(1200);
    // wake compares the deadline with the clock as it reads now. A caller whose sleep ended before
    // the clock was set back is refused here and keeps its pending wakeup.
    EXPECT_FALSE(scheduler.wake(wakeup, clock));
    EXPECT_EQ(scheduler, waiting);
    EXPECT_EQ(scheduler.pendingWakeup(), wakeup);

    clock.setNowMilliseconds(1750);
    EXPECT_TRUE(scheduler.wake(wakeup, clock));
}

TEST(OutboxPushSchedulerTest, AWorkerThatSleepsAgainPushesOnceAfterTheClockWasSetBack) {
    FakeClock clock;
    OutboxPushScheduler scheduler;
    const OutboxPushWakeup wakeup = requestPushAt(scheduler, clock, 1000);
    // Sleeps to the same deadline and began first, so it wakes first: the clock is set back
    // after the worker's sleep ended and before the worker reads it.
    auto stepBack = runtime::spawn([&clock](runtime::CancellationToken token) -> QCoro::Task<void> {
        co_await clock.sleep(1750, token);
        clock.setNowMilliseconds(1200);
    });
    int pushes = 0;
    auto worker = runtime::spawn([&](runtime::CancellationToken token) {
        return pushSchedulerTestWaitAndPush(scheduler, wakeup, clock, token, pushes);
    });
    // Lets both tasks reach their sleep, in the order they were spawned, before the clock moves.
    runtime::runUntilIdle();

    // Both sleeps end here. stepBack runs first and sets 1200, so the worker is refused and goes
    // back to sleep until 1750.
    clock.setNowMilliseconds(1750);

    EXPECT_EQ(clock.nowMilliseconds(), 1200);
    EXPECT_EQ(pushes, 0);
    EXPECT_EQ(scheduler.pendingWakeup(), wakeup);
    EXPECT_EQ(clock.nextDeadline(), 1750);

    // 1200 + 550 = 1750. stepBack has finished, so this time the clock stays there and the worker
    // pushes.
    clock.advanceBy(550);

    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(scheduler.pendingWakeup(), std::nullopt);
    EXPECT_EQ(clock.sleeperCount(), 0U);
}

TEST(OutboxPushSchedulerTest, AWakeupSleepsOnTheClockUntilItsDeadlineAndPassesCancellationOn) {
    FakeClock clock;
    OutboxPushScheduler scheduler;
    const OutboxPushWakeup wakeup = requestPushAt(scheduler, clock, 0);
    bool woke = false;
    auto sleeper = runtime::spawn([&](runtime::CancellationToken token) -> QCoro::Task<void> {
        co_await wakeup.sleep(clock, token);
        woke = true;
    });
    runtime::runUntilIdle();

    clock.advanceBy(749);
    EXPECT_FALSE(woke);
    clock.advanceBy(1);
    EXPECT_TRUE(woke);

    // Cancelled below without moving the clock, so the sleep can't have ended by reaching its
    // deadline.
    const OutboxPushWakeup later = scheduler.requestPush(clock);
    auto waiting = runtime::spawn([&](runtime::CancellationToken token) -> QCoro::Task<void> {
        co_await later.sleep(clock, token);
    });
    runtime::runUntilIdle();
    waiting.cancel();
    // The handle is passed by value, so the coroutine frame holds its own copy. Awaiting its value
    // rethrows the cancellation that ended the sleep.
    EXPECT_THROW(runtime::runToCompletion([](runtime::TaskHandle<void> h) -> QCoro::Task<void> {
                     co_await h.value();
                 }(waiting)),
                 runtime::CancellationError);
}

}  // namespace
}  // namespace quorla::sync
