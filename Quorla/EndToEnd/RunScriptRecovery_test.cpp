// scripts/run after a run was killed. The runs share one HOME and the test's loopback: a server a
// run leaves lives on in that run's network, which a later run in a namespace of its own could not
// reach.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Quorla/EndToEnd/EndToEndSteps.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;
using ui::testing::ProbedProgram;

QuorlaProcess::Options recoveryRun(const QuorlaProcess* earlier, QStringList arguments = {}) {
    return {.arguments = std::move(arguments),
            .home = earlier ? earlier->home() : nullptr,
            .throughRunScript = true};
}

TEST(RunScriptRecoveryTest, AKilledRunLosesNothingWhetherItsServerLivesOnOrDiedToo) {
    // A run killed outright, script and app: its server lives on.
    QuorlaProcess first(recoveryRun(nullptr));
    startWithTasksOnTheServer(first, {"Pay rent"});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::optional<pid_t> leftServer = first.localServerPid();
    const std::optional<pid_t> firstApp = first.appPid();
    ASSERT_TRUE(leftServer && firstApp);
    ASSERT_TRUE(killAndWait(static_cast<pid_t>(first.program().process().processId())));
    ASSERT_TRUE(killAndWait(*firstApp));
    ASSERT_TRUE(QuorlaProcess::isRunning(*leftServer));

    // The next run takes that server up, and shows what the killed one had.
    QuorlaProcess second(recoveryRun(&first));
    ProbedProgram& program = second.program();
    ASSERT_TRUE(program.waitUntil(
        [](const std::vector<ProbedItem>& items) { return showsRows(items, {"Pay rent"}); },
        kEndToEndStartTimeout))
        << joined(rowTexts(program.items())) << screenOf(program)
        << program.errorOutput().toStdString();
    EXPECT_EQ(second.localServerPid(), leftServer) << "a second server was started";

    // Its server dies, then the app with a task it could not push: only the app's outbox holds it.
    ASSERT_TRUE(killAndWait(*leftServer));
    addTask(program, "Buy milk");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(program.waitUntil([&](const std::vector<ProbedItem>& items) {
        return showsRows(items, {"Buy milk", "Pay rent"}) && appOutboxCount(second) >= 1;
    })) << joined(rowTexts(program.items()));
    EXPECT_EQ(serverTasksTitled(second, "Buy milk"), 0);
    const std::optional<pid_t> secondApp = second.appPid();
    ASSERT_TRUE(secondApp);
    ASSERT_TRUE(killAndWait(*secondApp));
    ASSERT_TRUE(program.process().waitForFinished(30000)) << "the script outlived its app";

    // The next run starts a server over the same data, and the app pushes what was queued.
    QuorlaProcess third(recoveryRun(&first));
    ASSERT_TRUE(third.program().waitUntil(
        [&](const std::vector<ProbedItem>& items) {
            return showsRows(items, {"Buy milk", "Pay rent"}) &&
                   serverTasksTitled(third, "Buy milk") == 1 &&
                   serverTasksTitled(third, "Pay rent") == 1 && appOutboxCount(third) == 0;
        },
        kEndToEndStartTimeout))
        << joined(rowTexts(third.program().items())) << screenOf(third.program())
        << third.program().errorOutput().toStdString();
    const std::optional<pid_t> newServer = third.localServerPid();
    ASSERT_TRUE(newServer);
    EXPECT_NE(newServer, leftServer);
    EXPECT_EQ(third.program().terminate(), std::optional<int>(0))
        << third.program().errorOutput().toStdString();
    EXPECT_FALSE(QuorlaProcess::isRunning(*newServer));
}

}  // namespace
}  // namespace quorla::app::testing
