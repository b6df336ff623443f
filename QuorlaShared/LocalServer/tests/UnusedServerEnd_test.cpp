// The end of a server whose starter's app has gone: at once when no app is connected, else once
// the last one has gone, over the apps' Listen streams on the fake clock.
#include "LocalServer/UnusedServerEnd.h"

#include <cstddef>
#include <memory>

#include <gtest/gtest.h>

#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/RecordedListen.h"
#include "LocalServer/testing/ServerThreadWait.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::local_server {
namespace {

// The callback reads `open` anew each time it is asked, so a test plays apps coming and going by
// assigning it between moves of the clock, and `ends` shows how often the server was told to end.
class UnusedServerEndTest : public ::testing::Test {
protected:
    // Runs while the fixture's members still exist, so a sleeper woken by the cancel can still
    // reach the clock and the counters.
    void TearDown() override { clock.cancelSleepers(); }

    [[nodiscard]] std::unique_ptr<UnusedServerEnd> endOf() {
        return std::make_unique<UnusedServerEnd>([this] { return open; }, clock,
                                                 [this] { ++ends; });
    }

    runtime::FakeClock clock;
    std::size_t open = 0;
    int ends = 0;
};

TEST_F(UnusedServerEndTest, AServerNoAppIsConnectedToEndsAtOnceAndOnce) {
    const auto end = endOf();

    end->request();
    end->request();
    clock.advanceBy(60'000);

    EXPECT_EQ(ends, 1);
}

TEST_F(UnusedServerEndTest, AConnectedAppKeepsItAndItEndsOnceNoneHasBeenConnectedForTheGrace) {
    open = 2;
    const auto end = endOf();

    end->request();
    clock.advanceBy(600'000);
    EXPECT_EQ(ends, 0) << "the other user's app is still connected";

    // Its streams reopen within the grace: it is still connected.
    open = 0;
    // One check short of the grace: the checks in this span find no app, yet too little time has
    // passed to end. Setting `open` to 1 then has to drop that count, or the next advance would
    // end the server.
    clock.advanceBy(UnusedServerEnd::kGraceMilliseconds - UnusedServerEnd::kCheckMilliseconds);
    open = 1;
    clock.advanceBy(UnusedServerEnd::kGraceMilliseconds);
    EXPECT_EQ(ends, 0);

    open = 0;
    // The first check to find none may come up to one check interval after `open` became 0, so the
    // end is due at the latest after the grace plus one interval, which the next advance
    // completes.
    clock.advanceBy(UnusedServerEnd::kGraceMilliseconds);
    EXPECT_EQ(ends, 0) << "the grace is counted from the first check that found none";
    clock.advanceBy(UnusedServerEnd::kCheckMilliseconds);
    EXPECT_EQ(ends, 1);
    clock.advanceBy(600'000);
    EXPECT_EQ(ends, 1);
}

TEST_F(UnusedServerEndTest, AnEndGoneBeforeItsChecksEndsNothing) {
    open = 1;
    auto end = endOf();
    end->request();
    open = 0;

    end.reset();
    clock.advanceBy(600'000);

    EXPECT_EQ(ends, 0);
    // Destroying the end also takes its pending sleep off the clock, so nothing is left to call
    // back into it.
    EXPECT_EQ(clock.sleeperCount(), 0U);
}

TEST(LocalServerEndWhenUnusedTest, TheServerCountsTheListenStreamsOfEveryAppConnected) {
    testing::InProcessLocalServer server;
    testing::LocalServerClient other(
        testing::clientCloudConfig(server.port(), server.documentsPort()),
        testing::taskAppHost(server.port()));
    const auto uid = other.signUpAnonymously();
    const auto listen = testing::listenRaw(other, testing::documentTarget(other, "users/" + uid));
    // A first consistent token shows that the server holds the stream open. Without this wait the
    // request below could count no streams and end at once.
    ASSERT_TRUE(runtime::runUntil([&] { return !listen->consistentTokens().empty(); }));
    int ends = 0;

    server.server().endWhenUnused([&ends] { ++ends; });
    server.deadlines().advanceBy(600'000);
    EXPECT_EQ(ends, 0) << "another app's stream is open";

    listen->stop.cancel();
    // The client's cancel reaches the server on the server's own threads, so the count is awaited
    // before the fake clock moves; otherwise the checks could still find the stream open.
    ASSERT_TRUE(
        testing::runUntilServerThreads([&] { return server.server().openListenStreams() == 0; }));
    server.deadlines().advanceBy(UnusedServerEnd::kGraceMilliseconds +
                                 2 * UnusedServerEnd::kCheckMilliseconds);

    EXPECT_EQ(ends, 1);
    server.deadlines().cancelSleepers();
}

}  // namespace
}  // namespace quorla::local_server
