// Which servers no route of the machine decides, and the path a share to one of them hears.
#include "QuorlaShare/Host/SystemNetworkPathSource.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::share {
namespace {

// Each row hands one origin string to isLoopbackServer, so the answer comes from the text of the
// origin and no server has to run.
TEST(SystemNetworkPathSourceTest, OnlyAServerOnThisMachinesLoopbackIsReachedWithoutANetwork) {
    struct Case {
        const char* origin;
        bool loopback;
    };
    const std::vector<Case> cases{
        {"http://127.0.0.1:18880", true},
        {"http://127.8.9.10", true},
        {"http://localhost:8080", true},
        {"http://LocalHost:1", true},
        {"http://[::1]:18880", true},
        {"http://127.1:18880", true},
        {"https://tasks.quorla.example", false},
        {"http://128.0.0.1", false},
        {"http://localhost.quorla.example", false},
        {"http://[::2]", false},
        {"not an origin", false},
        {"", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.origin);
        EXPECT_EQ(isLoopbackServer(row.origin), row.loopback);
    }
}

TEST(SystemNetworkPathSourceTest, ALoopbackServerHasAPathAtOnceAndNoFurtherReport) {
    SystemNetworkPathSource source("http://127.0.0.1:18880");
    std::vector<bool> reports;

    source.start([&reports](bool satisfied) { reports.push_back(satisfied); });
    EXPECT_EQ(reports, std::vector<bool>{true}) << "reported within the start";
    // Draining the event loop gives a repeated report its chance to arrive before the second
    // comparison.
    runtime::runUntilIdle();

    EXPECT_EQ(reports, std::vector<bool>{true});
    // The callback refers to reports, which is destroyed before source, so the source is cancelled
    // while both still live.
    source.cancel();
}

}  // namespace
}  // namespace quorla::share
