// scripts/run on a virtual X server without a window manager, where nothing gives the window the
// keyboard: a window shown is in the foreground whether or not it has the focus.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Quorla/EndToEnd/EndToEndSteps.h"
#include "Quorla/testing/VirtualDisplay.h"

namespace quorla::app::testing {
namespace {

using nlohmann::json;
using ui::testing::ProbedItem;

QuorlaProcess::Options onDisplay(const VirtualDisplay& display, const QuorlaProcess* earlier) {
    return {.home = earlier != nullptr ? earlier->home() : nullptr,
            .throughRunScript = true,
            .withoutNetwork = true,
            .display = display.name()};
}

// How many builds of the environment the run's launch began.
int environmentBuilds(const QuorlaProcess& run) {
    int builds = 0;
    for (const json& line : run.report()) {
        if (line.value("event", "") == "environment") {
            builds = line.value("builds", 0);
        }
    }
    return builds;
}

TEST(UnfocusedStartTest, AFreshAndAReturningStartReachTheirFirstScreensWithTheWindowNeverFocused) {
    VirtualDisplay display;
    // The pointer away from where the window opens, so nothing comes to it through the pointer.
    ASSERT_TRUE(display.xdotool({"mousemove", "1270", "890"}));

    QuorlaProcess first(onDisplay(display, nullptr));
    ASSERT_TRUE(first.waitForReport(
        {{"event", "state"}, {"state", "running"}, {"identifier", "app-shell-onboarding-screen"}},
        kEndToEndStartTimeout))
        << first.program().errorOutput().toStdString();
    EXPECT_EQ(display.shownWindowsNamed("Quorla").size(), 1U);
    EXPECT_EQ(display.focusedWindow(), std::nullopt) << "nothing gave it the keyboard";
    EXPECT_EQ(environmentBuilds(first), 1);
    startWithoutAnAccount(first.program());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    addTask(first.program(), "Pay rent");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(first.program().waitUntil([](const std::vector<ProbedItem>& items) {
        return showsRows(items, {"Pay rent"});
    })) << screenOf(first.program())
        << first.program().errorOutput().toStdString();
    EXPECT_EQ(first.program().terminate(), std::optional<int>(0))
        << first.program().errorOutput().toStdString();

    QuorlaProcess second(onDisplay(display, &first));
    ASSERT_TRUE(second.program().waitUntil(
        [](const std::vector<ProbedItem>& items) { return showsRows(items, {"Pay rent"}); },
        kEndToEndStartTimeout))
        << screenOf(second.program()) << second.program().errorOutput().toStdString();
    EXPECT_EQ(display.focusedWindow(), std::nullopt);
    EXPECT_EQ(second.program().terminate(), std::optional<int>(0))
        << second.program().errorOutput().toStdString();
}

TEST(UnfocusedStartTest, TheKeyboardMovingBetweenWindowsDuringTheStartBuildsTheEnvironmentOnce) {
    VirtualDisplay display;
    const std::optional<QString> other = display.openOtherWindow(QStringLiteral("Other program"));
    ASSERT_TRUE(other);
    // Another program has the keyboard when the start begins.
    ASSERT_TRUE(display.xdotool({"windowfocus", *other}));

    QuorlaProcess run(onDisplay(display, nullptr));
    std::vector<QString> shown;
    ASSERT_TRUE(run.program().waitUntil(
        [&](const std::vector<ProbedItem>&) {
            shown = display.shownWindowsNamed("Quorla");
            return !shown.empty();
        },
        kEndToEndStartTimeout))
        << run.program().errorOutput().toStdString();
    // The build begins with the window shown, the keyboard elsewhere.
    ASSERT_TRUE(run.waitForReport({{"event", "environment"}}, kEndToEndStartTimeout))
        << run.program().errorOutput().toStdString();
    // The keyboard goes to the window and away again while the environment is being built, and
    // stays with the other program. Each turn outlasts the 100 ms in which Qt takes a focus that
    // comes back for one that never left.
    QStringList moves;
    for (int turn = 0; turn < 10; ++turn) {
        moves << "windowfocus" << shown.front() << "sleep"
              << "0.12"
              << "windowfocus" << *other << "sleep"
              << "0.12";
    }
    ASSERT_TRUE(display.xdotool(moves));
    ASSERT_EQ(display.focusedWindow(), other);
    ASSERT_TRUE(run.waitForReport(
        {{"event", "state"}, {"state", "running"}, {"identifier", "app-shell-onboarding-screen"}},
        kEndToEndStartTimeout))
        << run.program().errorOutput().toStdString();

    EXPECT_EQ(environmentBuilds(run), 1);
    EXPECT_EQ(run.program().terminate(), std::optional<int>(0))
        << run.program().errorOutput().toStdString();
}

}  // namespace
}  // namespace quorla::app::testing
