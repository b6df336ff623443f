// A returning user starting with the server stopped: their tasks from the device, no network
// message, and a change made meanwhile reaching the server once it runs again.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Quorla/EndToEnd/EndToEndSteps.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;
using ui::testing::ProbedProgram;

TEST(OfflineStartTest, AReturningUsersTasksShowWithTheServerStoppedAndTheirChangeReachesItLater) {
    QuorlaProcess first({.throughRunScript = true, .withoutNetwork = true});
    startWithTasksOnTheServer(first, {"Pay rent", "Call mum"});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_EQ(first.program().terminate(), std::optional<int>(0));

    // The app alone over the configuration its run wrote, in a network where nothing listens.
    const std::filesystem::path state = first.runtimeHome() / "quorla-local";
    QuorlaProcess offline(
        {.home = first.home(),
         .withoutNetwork = true,
         .environment = {{"QUORLA_CLOUD_CONFIG",
                          QString::fromStdString((state / "cloud-config.json").string())},
                         {"QUORLA_RUNTIME_CONFIG",
                          QString::fromStdString((state / "runtime-config.json").string())}}});
    ProbedProgram& program = offline.program();
    ASSERT_TRUE(program.waitUntil(
        [](const std::vector<ProbedItem>& items) {
            return showsRows(items, {"Call mum", "Pay rent"});
        },
        kEndToEndStartTimeout))
        << screenOf(program) << program.errorOutput().toStdString();
    EXPECT_TRUE(program.item("app-shell-task-list-screen"));
    EXPECT_EQ(program.item("app-shell-bootstrap-screen"), std::nullopt) << "a start-up screen";
    addTask(program, "Buy milk");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(program.waitUntil([&](const std::vector<ProbedItem>& items) {
        return showsRows(items, {"Buy milk", "Call mum", "Pay rent"}) &&
               appOutboxCount(offline) >= 1;
    })) << joined(rowTexts(program.items()));
    EXPECT_EQ(program.terminate(), std::optional<int>(0)) << program.errorOutput().toStdString();
    EXPECT_EQ(serverTasksTitled(offline, "Buy milk"), 0);

    // With the server running again the change that waited reaches it.
    QuorlaProcess again({.home = first.home(), .throughRunScript = true, .withoutNetwork = true});
    EXPECT_TRUE(again.program().waitUntil(
        [&](const std::vector<ProbedItem>& items) {
            return showsRows(items, {"Buy milk", "Call mum", "Pay rent"}) &&
                   serverTasksTitled(again, "Buy milk") == 1 && appOutboxCount(again) == 0;
        },
        kEndToEndStartTimeout))
        << joined(rowTexts(again.program().items())) << again.program().errorOutput().toStdString();
    EXPECT_EQ(again.program().terminate(), std::optional<int>(0));
}

}  // namespace
}  // namespace quorla::app::testing
