/*
 * Tests that termination signals reach a callback through the event loop while their watcher
 * object lives, and that destroying it brings back the signal's default effect.
 */
#include "Runtime/TerminationSignals.h"

#include <csignal>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::runtime {
namespace {

TEST(TerminationSignalsTest, EachSignalArrivesOnTheLoopInOrderInsteadOfEndingTheProcess) {
    std::vector<int> requests;
    TerminationSignals signals([&requests](int signal) { requests.push_back(signal); });

    // raise returns only after the handler has run, which fixes the order in which the three are
    // recorded.
    std::raise(SIGTERM);
    std::raise(SIGHUP);
    std::raise(SIGINT);
    // Nothing runs inside the handler: the calls come from the loop.
    EXPECT_TRUE(requests.empty());

    ASSERT_TRUE(runUntil([&requests] { return requests.size() == 3; }));
    EXPECT_EQ(requests, (std::vector{SIGTERM, SIGHUP, SIGINT}));
}

TEST(TerminationSignalsDeathTest, OnceGoneASignalEndsTheProcessAgain) {
    // The block runs in a child process, so the fatal signal ends that child and not the test run.
    EXPECT_EXIT(
        {
            {
                TerminationSignals signals([](int) {});
            }
            std::raise(SIGTERM);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
}  // namespace quorla::runtime
