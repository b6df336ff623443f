/*
 * Checks what a Broadcaster's subscribers receive and when their streams end. Each test sends
 * first and reads afterwards, so it relies on the streams buffering, and it must end them before
 * draining, since the drain reads until the end.
 */
#include "Runtime/Broadcaster.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::runtime {
namespace {

QCoro::Task<std::vector<std::string>> drain(AsyncStream<std::string>& stream) {
    std::vector<std::string> seen;
    while (auto value = co_await stream.next()) {
        seen.push_back(*value);
    }
    co_return seen;
}

using Strings = std::vector<std::string>;

TEST(BroadcasterTest, EverySubscriberGetsTheValuesSentAfterItSubscribed) {
    Broadcaster<std::string> broadcaster;
    auto early = broadcaster.subscribe();
    broadcaster.send("a");
    // Subscribed after "a", so it gets only the two "b"s; by default equal values in a row are
    // both sent.
    auto late = broadcaster.subscribe();
    broadcaster.send("b");
    broadcaster.send("b");

    broadcaster.finish();

    EXPECT_EQ(runToCompletion(drain(early)), (Strings{"a", "b", "b"}));
    EXPECT_EQ(runToCompletion(drain(late)), (Strings{"b", "b"}));
}

TEST(BroadcasterTest, ChangesOnlySkipsValuesEqualToTheLastOne) {
    // The initial value counts as the last one sent, so the first "active" is skipped; then
    // "background" passes, its repeat does not, "active" passes and its repeat does not.
    Broadcaster<std::string> broadcaster(BroadcastDelivery::changesOnly, "active");
    auto stream = broadcaster.subscribe();

    for (const char* phase : {"active", "background", "background", "active", "active"}) {
        broadcaster.send(phase);
    }
    broadcaster.finish();

    EXPECT_EQ(runToCompletion(drain(stream)), (Strings{"background", "active"}));
}

TEST(BroadcasterTest, AStreamThatEndsLeavesAndDestroyingTheBroadcasterFinishesTheRest) {
    // An optional, so that the broadcaster can be destroyed in the middle of the test while a
    // stream of it lives on.
    std::optional<Broadcaster<std::string>> broadcaster(std::in_place);
    auto kept = broadcaster->subscribe();
    {
        auto dropped = broadcaster->subscribe();
        EXPECT_EQ(broadcaster->subscriberCount(), 2U);
    }
    EXPECT_EQ(broadcaster->subscriberCount(), 1U);
    broadcaster->send("x");

    broadcaster.reset();

    EXPECT_EQ(runToCompletion(drain(kept)), (Strings{"x"}));
}

}  // namespace
}  // namespace quorla::runtime
