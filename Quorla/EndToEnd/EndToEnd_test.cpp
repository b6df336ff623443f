// Quorla as a person gets it from the README: scripts/run over this build on a fresh HOME, with
// no network but loopback where the machine allows it, driven through the window alone.
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Quorla/EndToEnd/EndToEndSteps.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;
using ui::testing::ProbedProgram;

TEST(EndToEndTest, TasksTypedIntoAFreshAppReachTheLocalServerAndAreThereOnTheNextRun) {
    QuorlaProcess first({.throughRunScript = true, .withoutNetwork = true});
    std::cout << (first.isolatedFromNetwork() ? "no network but loopback\n"
                                              : "this machine allows no network namespace: "
                                                "loopback beside the machine's network\n");
    ProbedProgram& program = first.program();
    startWithoutAnAccount(program);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }

    addTask(program, "Pay rent");
    ASSERT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        return showsRows(items, {"Pay rent"});
    })) << program.errorOutput().toStdString();
    addTask(program, "Buy milk");
    // A new task comes first.
    ASSERT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        return showsRows(items, {"Buy milk", "Pay rent"});
    })) << joined(rowTexts(program.items()));
    const std::vector<std::string> shown = rowTexts(program.items());

    // Both are pushed to the server, which stores them as documents, and come back to the app
    // as the documents the server holds, with nothing left in its outbox.
    EXPECT_TRUE(program.waitUntil([&](const std::vector<ProbedItem>&) {
        return serverTasksTitled(first, "Pay rent") == 1 &&
               serverTasksTitled(first, "Buy milk") == 1;
    }));
    EXPECT_TRUE(program.waitUntil([&](const std::vector<ProbedItem>&) {
        return appTasksTitled(first, "Pay rent") == 1 && appTasksTitled(first, "Buy milk") == 1 &&
               appOutboxCount(first) == 0;
    }));

    const std::optional<int> server = first.localServerPid();
    ASSERT_TRUE(server.has_value());
    EXPECT_EQ(program.terminate(), std::optional<int>(0)) << program.errorOutput().toStdString();
    EXPECT_FALSE(QuorlaProcess::isRunning(*server))
        << "the server the run started ended with the app";

    // A second run finds the same account: no onboarding, the same rows in the same order.
    QuorlaProcess second({.home = first.home(), .throughRunScript = true, .withoutNetwork = true});
    ASSERT_TRUE(second.program().waitUntil(
        [&shown](const std::vector<ProbedItem>& items) { return rowTexts(items) == shown; },
        kEndToEndStartTimeout))
        << joined(rowTexts(second.program().items())) << screenOf(second.program())
        << second.program().errorOutput().toStdString();
    EXPECT_EQ(second.program().item("app-shell-onboarding-screen"), std::nullopt);
    EXPECT_EQ(second.program().terminate(), std::optional<int>(0))
        << second.program().errorOutput().toStdString();
}

}  // namespace
}  // namespace quorla::app::testing
