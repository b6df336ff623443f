// A support request sent from the support form of the running app on the local server that
// scripts/run starts: the server keeps no request nobody reads, so the app is told where to write
// instead and never shows the request as sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Quorla/EndToEnd/EndToEndSteps.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;
using ui::testing::ProbedProgram;

constexpr char kUndeliverable[] = "This server does not deliver support requests. Please email ";

bool showsText(const std::vector<ProbedItem>& items, const std::string& text) {
    return std::ranges::any_of(items, [&](const ProbedItem& item) {
        return item.visible && item.text.find(text) != std::string::npos;
    });
}

TEST(EndToEndTest, ASupportRequestOnTheLocalServerIsNeverShownAsSent) {
    QuorlaProcess run({.throughRunScript = true, .withoutNetwork = true});
    ProbedProgram& program = run.program();
    startWithoutAnAccount(program);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(program.click("app-shell-open-settings")) << screenOf(program);
    ASSERT_TRUE(clickScrolledTo(program, "app-shell-settings-screen", "app-shell-open-support"))
        << screenOf(program);
    ASSERT_TRUE(program.click("app-shell-support-message-field")) << screenOf(program);
    ASSERT_TRUE(program.type("The list does not open."));
    ASSERT_TRUE(program.click("app-shell-support-email-field")) << screenOf(program);
    ASSERT_TRUE(program.type("me@example.org"));

    ASSERT_TRUE(program.click("app-shell-support-submit")) << screenOf(program);

    EXPECT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        return showsText(items, kUndeliverable);
    })) << screenOf(program);
    const auto items = program.items();
    EXPECT_FALSE(std::ranges::any_of(items, [](const ProbedItem& item) {
        return item.id == "app-shell-support-done" && item.visible;
    })) << "the request was shown as sent";
    EXPECT_TRUE(program.item("app-shell-support-message-field").has_value())
        << "the form went away";
    const auto support = run.dataHome() / "quorla-local-server" / "support";
    EXPECT_FALSE(std::filesystem::exists(support) && !std::filesystem::is_empty(support));
    EXPECT_EQ(program.terminate(), std::optional<int>(0)) << program.errorOutput().toStdString();
}

}  // namespace
}  // namespace quorla::app::testing
