// scripts/run when a run was killed or another one still runs. The runs share one HOME and the
// machine's loopback: a server a run leaves lives on in that run's network, which a later run in a
// namespace of its own could not reach.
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
    startWithoutAnAccount(first.program());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    addTask(first.program(), "Pay rent");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(first.program().waitUntil(
        [&](const std::vector<ProbedItem>&) { return serverTasksTitled(first, "Pay rent") == 1; }));
    const std::optional<pid_t> leftServer = serverPid(first);
    const std::optional<pid_t> firstApp = appPid(first);
    ASSERT_TRUE(leftServer && firstApp);
    ASSERT_TRUE(killAndWait(static_cast<pid_t>(first.program().process().processId())));
    ASSERT_TRUE(killAndWait(*firstApp));
    ASSERT_TRUE(isRunning(*leftServer));

    // The next run takes that server up, and shows what the killed one had.
    QuorlaProcess second(recoveryRun(&first));
    ProbedProgram& program = second.program();
    ASSERT_TRUE(program.waitUntil(
        [](const std::vector<ProbedItem>& items) { return showsRows(items, {"Pay rent"}); },
        kEndToEndStartTimeout))
        << joined(rowTexts(program.items())) << screenOf(program)
        << program.errorOutput().toStdString();
    EXPECT_EQ(serverPid(second), leftServer) << "a second server was started";

    // Its server dies, then the app with a task it could not push: only the app's outbox holds it.
    ASSERT_TRUE(killAndWait(*leftServer));
    addTask(program, "Buy milk");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(program.waitUntil([&](const std::vector<ProbedItem>& items) {
        return showsRows(items, {"Buy milk", "Pay rent"}) && appOutboxCount(second) >= 1;
    })) << joined(rowTexts(program.items()));
    EXPECT_EQ(serverTasksTitled(second, "Buy milk"), 0);
    const std::optional<pid_t> secondApp = appPid(second);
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
    const std::optional<pid_t> newServer = serverPid(third);
    ASSERT_TRUE(newServer);
    EXPECT_NE(newServer, leftServer);
    EXPECT_EQ(third.program().terminate(), std::optional<int>(0))
        << third.program().errorOutput().toStdString();
    EXPECT_FALSE(isRunning(*newServer));
}

TEST(RunScriptRecoveryTest, LaterRunsHandTheirRequestsToTheRunningAppAndStartNoServer) {
    QuorlaProcess first(recoveryRun(nullptr));
    ProbedProgram& program = first.program();
    startWithoutAnAccount(program);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::optional<pid_t> server = serverPid(first);
    ASSERT_TRUE(server);

    // A later app ends with 0 only once the running one took its request; one that found nobody
    // would keep running as a second app, one that found the first silent ends with 1.
    QuorlaProcess opening(recoveryRun(&first, {"quorla:///?view=today"}));
    ASSERT_TRUE(opening.program().process().waitForFinished(kEndToEndStartTimeout))
        << "the later app kept running beside the first";
    EXPECT_EQ(opening.program().process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(opening.program().process().exitCode(), 0)
        << opening.program().errorOutput().toStdString();
    EXPECT_EQ(serverPid(first), server) << "a second server was started";
    EXPECT_TRUE(isRunning(*server)) << "the later run stopped the first one's server";
    EXPECT_EQ(program.process().state(), QProcess::Running);

    // A quit handed over ends the first app, whose run then stops the server it started.
    QuorlaProcess quitting(recoveryRun(&first, {"--quit"}));
    ASSERT_TRUE(quitting.program().process().waitForFinished(kEndToEndStartTimeout));
    EXPECT_EQ(quitting.program().process().exitCode(), 0)
        << quitting.program().errorOutput().toStdString();
    ASSERT_TRUE(program.process().waitForFinished(30000)) << "the quit was not handed over";
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0) << program.errorOutput().toStdString();
    EXPECT_FALSE(isRunning(*server));
}

}  // namespace
}  // namespace quorla::app::testing
