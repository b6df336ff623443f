/*
 * Checks on a fake clock when a listener's lifetime yields elements, ends its stream and removes
 * its registration. Lifetime::create returns a stream and a lifetime: a coroutine reads the stream
 * into a shared Seen, while the test arms the time-out, attaches a registration, delivers or
 * stops. The fake registration counts removals in a shared integer. The consumer runs on the event
 * loop, so the loop has to be driven after a step before its effect can be read from Seen.
 */
#include "FirebaseAdapters/DocumentClient/FirestoreListenerLifetime.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FirebaseAdapters/testing/FakeListenerRegistration.h"
#include "FirebaseAdapters/testing/SyncErrorNames.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::firebase_adapters {
namespace {

using Lifetime = FirestoreListenerLifetime<std::string>;

// What a consumer of the stream saw: elements as text ("offline" etc. for failures).
struct Seen {
    std::vector<std::string> elements;
    // Set once the stream reports its end; it stays false while the consumer is still waiting for
    // an element.
    bool ended = false;
};

std::string describeElement(const Lifetime::Element& element) {
    if (element) {
        return *element;
    }
    return testing::syncErrorName(element.error());
}

// The coroutine owns the stream and shares seen, so neither depends on the caller's scope. A
// failure is recorded like any other element and does not leave the loop; only an empty result
// from next() does.
void consume(Lifetime::Stream stream, const std::shared_ptr<Seen>& seen) {
    runtime::spawn([stream = std::move(stream), seen]() mutable -> QCoro::Task<void> {
        while (auto element = co_await stream.next()) {
            seen->elements.push_back(describeElement(*element));
        }
        seen->ended = true;
    });
}

// The two successful deliveries differ in the flag passed to deliver: false for the cache, true
// for the server. A server failure carries true as well.
enum class Action { attach, cacheDelivery, serverDelivery, serverFailure, stop };

struct Step {
    // Milliseconds on the fake clock, counted from its start and not from the previous step. Steps
    // must be listed in rising order, or the clock would be asked to go back.
    double at;
    Action action;
};

struct LifetimeCase {
    const char* name;
    // True starts with the 15 s wait for the server; false starts live, where the time-out has no
    // effect even though it is armed.
    bool waitingForServer;
    std::vector<Step> steps;
    std::vector<std::string> elements;
    // In the table only a time-out ends the stream. After a stop the consumer gets nothing more
    // but is not told of an end.
    bool ended;
    int removals;
};

class FirestoreListenerLifetimeTest : public ::testing::TestWithParam<LifetimeCase> {};

// Each case runs its steps at their times, then lets the clock pass well beyond the time-out.
TEST_P(FirestoreListenerLifetimeTest, FollowsItsStepsOnTheClock) {
    const auto& testCase = GetParam();
    runtime::FakeClock clock;
    auto removals = std::make_shared<int>(0);
    auto seen = std::make_shared<Seen>();
    auto [stream, lifetime] = Lifetime::create(testCase.waitingForServer, clock);
    consume(std::move(stream), seen);
    lifetime->armTimeout();
    runtime::runUntilIdle();
    for (const auto& step : testCase.steps) {
        // Turns the absolute time into a distance: steps at 0 and 14999 advance by 0 and then
        // 14999.
        clock.advanceBy(step.at - clock.nowMilliseconds());
        switch (step.action) {
            case Action::attach:
                lifetime->attach(std::make_unique<testing::FakeListenerRegistration>(removals));
                break;
            case Action::cacheDelivery:
                lifetime->deliver(std::string("cache"), false);
                break;
            case Action::serverDelivery:
                lifetime->deliver(std::string("server"), true);
                break;
            case Action::serverFailure:
                lifetime->deliver(std::unexpected(FirestoreSyncError::accessDenied), true);
                break;
            case Action::stop:
                lifetime->stop();
                break;
        }
        // Lets the consumer take this step's element before the next step runs, so that a delivery
        // at 10 is seen before a stop at 20.
        runtime::runUntilIdle();
    }
    // Going on to 60000 passes the 15000 limit in every case, so a time-out still armed by mistake
    // would show up as an extra "offline".
    clock.advanceBy(60000 - clock.nowMilliseconds());
    runtime::runUntilIdle();

    EXPECT_EQ(seen->elements, testCase.elements);
    EXPECT_EQ(seen->ended, testCase.ended);
    EXPECT_EQ(*removals, testCase.removals);
}

// A cache delivery at 100 does not satisfy the wait, so "offline" follows at 15000; a server
// answer at 14999, even a failure, does. A registration that arrives after a stop or after expiry
// is removed on arrival, so it cannot leak. The names become test names, so they may hold only
// letters, digits and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirestoreListenerLifetimeTest,
    ::testing::Values(LifetimeCase{"OnlyACacheDeliveryYieldsOfflineEndsAndRemovesOnce",
                                   true,
                                   {{0, Action::attach}, {100, Action::cacheDelivery}},
                                   {"cache", "offline"},
                                   true,
                                   1},
                      LifetimeCase{"AServerDeliveryAt14999KeepsTheListenerLive",
                                   true,
                                   {{0, Action::attach}, {14999, Action::serverDelivery}},
                                   {"server"},
                                   false,
                                   0},
                      LifetimeCase{"AServerFailureEndsTheWaitToo",
                                   true,
                                   {{0, Action::attach}, {5000, Action::serverFailure}},
                                   {"accessDenied"},
                                   false,
                                   0},
                      LifetimeCase{"StopBeforeAttachRemovesAtAttach",
                                   true,
                                   {{0, Action::stop}, {10, Action::attach}},
                                   {},
                                   false,
                                   1},
                      LifetimeCase{"StopTwiceRemovesOnce",
                                   true,
                                   {{0, Action::attach}, {10, Action::stop}, {20, Action::stop}},
                                   {},
                                   false,
                                   1},
                      LifetimeCase{"DeliveriesAfterStopAreDropped",
                                   false,
                                   {{0, Action::attach},
                                    {10, Action::serverDelivery},
                                    {20, Action::stop},
                                    {30, Action::serverDelivery}},
                                   {"server"},
                                   false,
                                   1},
                      LifetimeCase{"ALiveLifetimeNeverTimesOut",
                                   false,
                                   {{0, Action::attach}, {100, Action::cacheDelivery}},
                                   {"cache"},
                                   false,
                                   0},
                      LifetimeCase{"AnAttachAfterExpiryRemovesAtOnce",
                                   true,
                                   {{16000, Action::attach}},
                                   {"offline"},
                                   true,
                                   1}),
    [](const auto& info) { return std::string(info.param.name); });

// A waiting lifetime, armed and attached at the clock's start, whose stream is consumed until
// the test drops it.
class FirestoreListenerLifetimeTiming : public ::testing::Test {
protected:
    // Reading does not start here, so a test can choose to consume the stream or to drop it
    // unread.
    FirestoreListenerLifetimeTiming() {
        auto [made, madeLifetime] = Lifetime::create(true, clock);
        stream.emplace(std::move(made));
        lifetime = std::move(madeLifetime);
        lifetime->armTimeout();
        lifetime->attach(std::make_unique<testing::FakeListenerRegistration>(removals));
    }

    // Empties the fixture's optional, leaving the consumer as sole owner of the stream. Call it
    // once at most: a second call would dereference an empty optional.
    void consumeStream() { consume(std::move(*std::exchange(stream, std::nullopt)), seen); }

    // Declared first and so destroyed last, after the stream and the lifetime that was created
    // with it.
    runtime::FakeClock clock;
    std::shared_ptr<int> removals = std::make_shared<int>(0);
    std::shared_ptr<Seen> seen = std::make_shared<Seen>();
    std::optional<Lifetime::Stream> stream;
    std::shared_ptr<Lifetime> lifetime;
};

TEST_F(FirestoreListenerLifetimeTiming, NothingIsYieldedBeforeTheFullWait) {
    consumeStream();

    clock.advanceBy(14999);
    runtime::runUntilIdle();
    EXPECT_TRUE(seen->elements.empty());
    EXPECT_EQ(*removals, 0);

    // The one millisecond from 14999 to 15000 completes the wait, and the failure, the end and the
    // removal all come with it.
    clock.advanceBy(1);
    runtime::runUntilIdle();
    EXPECT_EQ(seen->elements, std::vector<std::string>{"offline"});
    EXPECT_TRUE(seen->ended);
    EXPECT_EQ(*removals, 1);
}

// Dropping the unread stream has to stop the lifetime. The clock then passes 15000, and the count
// of 1 shows that the time-out does not remove the registration a second time.
TEST_F(FirestoreListenerLifetimeTiming, AConsumerThatStopsReadingStopsTheLifetime) {
    stream.reset();
    clock.advanceBy(20000);
    runtime::runUntilIdle();

    EXPECT_TRUE(lifetime->isStopped());
    EXPECT_EQ(*removals, 1);
}

// The armed time-out must not keep the lifetime alive. Releasing it ends the stream with no
// "offline" element, and destruction does not count as a removal.
TEST_F(FirestoreListenerLifetimeTiming, AReleasedLifetimeIsNeverTouchedByItsTimeout) {
    consumeStream();
    lifetime.reset();
    clock.advanceBy(20000);
    runtime::runUntilIdle();

    EXPECT_TRUE(seen->elements.empty());
    EXPECT_TRUE(seen->ended);
    EXPECT_EQ(*removals, 0);
}

}  // namespace
}  // namespace quorla::firebase_adapters
