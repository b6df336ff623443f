// Deleting the account in the running app as a person does it from the settings: the server
// forgets the account, and the app starts over with its onboarding.
#include <gtest/gtest.h>

#include <optional>

#include "Quorla/EndToEnd/EndToEndSteps.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedProgram;

TEST(EndToEndTest, DeletingTheAccountRemovesItFromTheServerAndStartsOver) {
    QuorlaProcess run({.throughRunScript = true, .withoutNetwork = true});
    ProbedProgram& program = run.program();
    startWithoutAnAccount(program);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    const auto serverAccounts = [&run] {
        return countIn(run.dataHome() / "quorla-local-server", "SELECT count(*) FROM accounts");
    };
    ASSERT_EQ(serverAccounts(), std::optional<long long>(1));

    ASSERT_TRUE(program.click("app-shell-open-settings")) << screenOf(program);
    ASSERT_TRUE(
        clickScrolledTo(program, "app-shell-settings-screen", "app-shell-settings-delete-account"))
        << screenOf(program);
    ASSERT_TRUE(program.click("app-shell-settings-delete-account-confirm")) << screenOf(program);

    EXPECT_TRUE(program.waitForItem("app-shell-onboarding-screen", kEndToEndStartTimeout))
        << screenOf(program) << program.errorOutput().toStdString();
    EXPECT_EQ(serverAccounts(), std::optional<long long>(0));
    EXPECT_FALSE(program.item("app-shell-settings-screen").has_value()) << screenOf(program);

    EXPECT_EQ(program.terminate(), std::optional<int>(0)) << program.errorOutput().toStdString();
}

}  // namespace
}  // namespace quorla::app::testing
