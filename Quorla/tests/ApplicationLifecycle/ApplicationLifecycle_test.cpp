/*
 * Exercises ApplicationLifecycle as a source of phase changes for several readers, each with a
 * stream of its own. setPhase puts a real change into the streams that exist at that moment, and a
 * stream holds it until its reader asks. A stream that ends is taken off the list of subscribers
 * on a later turn of the event loop. The listeners read in tasks, so the tests run the loop before
 * they look at what was seen.
 */
#include "Quorla/ApplicationLifecycle/ApplicationLifecycle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CancellationError.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app {
namespace {

using app_logic::AppLifecyclePhase;
using Phases = std::vector<AppLifecyclePhase>;
using Numbers = std::vector<std::int64_t>;

// A consumer iterating its own stream in a task of its own, as a controller does.
struct Listener {
    Phases seen;
    // At most one of these two becomes true: `ended` when the stream runs out, `cancelled` when
    // the wait is broken off. While both are false the listener is still reading.
    bool ended = false;
    bool cancelled = false;
    std::optional<runtime::TaskHandle<void>> task;
};

std::shared_ptr<Listener> listen(ApplicationLifecycle& lifecycle) {
    auto listener = std::make_shared<Listener>();
    // The stream is made in the capture, so the subscription begins inside listen() and not when
    // the task first reads; changes made right after listen() returns are not lost.
    listener->task =
        runtime::spawn([listener, stream = lifecycle.phases()](
                           runtime::CancellationToken token) mutable -> QCoro::Task<void> {
            try {
                // An empty optional means the end of the stream. The loop tests the optional and
                // not the phase in it, so no phase can be mistaken for the end.
                while (const auto phase = co_await stream.next(token)) {
                    listener->seen.push_back(*phase);
                }
                listener->ended = true;
            } catch (const runtime::CancellationError&) {
                listener->cancelled = true;
            }
        });
    return listener;
}

TEST(ApplicationLifecycleTest, StreamsCarryOnlyRealChangesMadeAfterTheyWereCreated) {
    ApplicationLifecycle lifecycle(AppLifecyclePhase::active);
    const auto early = listen(lifecycle);
    runtime::runUntilIdle();

    // Setting active again is no change, so the early stream starts with inactive. The late one is
    // made after that, the repeated inactive adds nothing, and only the final active reaches both.
    lifecycle.setPhase(AppLifecyclePhase::active);
    lifecycle.setPhase(AppLifecyclePhase::inactive);
    const auto late = listen(lifecycle);
    lifecycle.setPhase(AppLifecyclePhase::inactive);
    lifecycle.setPhase(AppLifecyclePhase::active);
    runtime::runUntilIdle();

    EXPECT_EQ(lifecycle.currentPhase(), AppLifecyclePhase::active);
    EXPECT_EQ(early->seen, (Phases{AppLifecyclePhase::inactive, AppLifecyclePhase::active}));
    EXPECT_EQ(late->seen, (Phases{AppLifecyclePhase::active}));
}

TEST(ApplicationLifecycleTest, EveryConsumerGetsEveryChangeInOrderHoweverSlowly) {
    ApplicationLifecycle lifecycle(AppLifecyclePhase::active);
    const auto first = listen(lifecycle);
    const auto second = listen(lifecycle);

    // Neither consumer has read anything yet when both changes are made.
    lifecycle.setPhase(AppLifecyclePhase::inactive);
    lifecycle.setPhase(AppLifecyclePhase::active);
    runtime::runUntilIdle();

    // A stream that kept just the latest phase would give active alone; both changes have to come
    // out, in the order they were made.
    const Phases expected{AppLifecyclePhase::inactive, AppLifecyclePhase::active};
    EXPECT_EQ(first->seen, expected);
    EXPECT_EQ(second->seen, expected);
    EXPECT_FALSE(first->ended || second->ended);
}

TEST(ApplicationLifecycleTest, AnInactiveStartDeliversTheFirstActiveToEveryConsumer) {
    ApplicationLifecycle lifecycle(AppLifecyclePhase::inactive);
    const auto first = listen(lifecycle);
    const auto second = listen(lifecycle);

    // Repeats the starting phase, so it is not delivered, and neither is the phase a stream finds
    // at its creation: active is the first thing either listener sees.
    lifecycle.setPhase(AppLifecyclePhase::inactive);
    lifecycle.setPhase(AppLifecyclePhase::active);
    runtime::runUntilIdle();

    EXPECT_EQ(first->seen, Phases{AppLifecyclePhase::active});
    EXPECT_EQ(second->seen, Phases{AppLifecyclePhase::active});
}

TEST(ApplicationLifecycleTest, ACancelledConsumerLeavesOnALaterTurnAndGetsNothingMore) {
    ApplicationLifecycle lifecycle(AppLifecyclePhase::active);
    const auto cancelled = listen(lifecycle);
    const auto kept = listen(lifecycle);
    runtime::runUntilIdle();
    ASSERT_EQ(lifecycle.subscriberNumbers(), (Numbers{1, 2}));

    cancelled->task->cancel();
    // Before the removal has run, a change still goes into the ended stream, which drops it.
    EXPECT_EQ(lifecycle.subscriberNumbers(), (Numbers{1, 2}));
    lifecycle.setPhase(AppLifecyclePhase::inactive);
    // Waits until number 1 is gone; the remaining listener keeps its number 2 and does not move
    // up.
    ASSERT_TRUE(runtime::runUntil([&] { return lifecycle.subscriberNumbers() == Numbers{2}; }));
    lifecycle.setPhase(AppLifecyclePhase::active);
    runtime::runUntilIdle();

    EXPECT_TRUE(cancelled->cancelled);
    // The inactive set between the cancellation and the removal is missing here too, so it did not
    // slip through to the cancelled listener.
    EXPECT_EQ(cancelled->seen, Phases{});
    EXPECT_EQ(kept->seen, (Phases{AppLifecyclePhase::inactive, AppLifecyclePhase::active}));
}

TEST(ApplicationLifecycleTest, SubscriberNumbersKeepIncreasingAcrossRemovals) {
    ApplicationLifecycle lifecycle(AppLifecyclePhase::active);
    auto first = lifecycle.phases();
    {
        auto second = lifecycle.phases();
        EXPECT_EQ(lifecycle.subscriberNumbers(), (Numbers{1, 2}));
    }
    // The inner stream ended with its block, but its number goes only when the loop runs.
    ASSERT_TRUE(runtime::runUntil([&] { return lifecycle.subscriberNumbers() == Numbers{1}; }));

    auto third = lifecycle.phases();

    // The third stream gets 3 although 2 is free again, so a number stands for one stream as long
    // as the object lives.
    EXPECT_EQ(lifecycle.subscriberNumbers(), (Numbers{1, 3}));
}

TEST(ApplicationLifecycleTest, StreamsThatEndAfterTheObjectIsGoneCauseNoError) {
    // Held in an optional so that the object can be destroyed in the middle of the test, while
    // streams made from it live on.
    auto lifecycle = std::make_optional<ApplicationLifecycle>(AppLifecyclePhase::active);
    const auto waiting = listen(*lifecycle);
    auto held = lifecycle->phases();
    runtime::runUntilIdle();
    {
        // Its removal is queued for a turn that comes only after the object is gone.
        auto dropped = lifecycle->phases();
    }
    lifecycle->setPhase(AppLifecyclePhase::inactive);

    // At this point one listener has an unread change, one stream is held without a reader, and
    // one removal is still queued.
    lifecycle.reset();
    runtime::runUntilIdle();
    { auto ended = std::move(held); }
    // The held stream has just ended with no object left to be removed from; this run gives
    // anything it queued the chance to go wrong.
    runtime::runUntilIdle();

    // The object's end closes the stream but does not empty it: the inactive set before the reset
    // is read first, and then the loop ends normally, not by cancellation.
    EXPECT_TRUE(waiting->ended);
    EXPECT_EQ(waiting->seen, Phases{AppLifecyclePhase::inactive});
}

}  // namespace
}  // namespace quorla::app
