// Deleting the account in the running app as a person does it from the settings: the server
// forgets the account, and the app starts over with its onboarding.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Quorla/EndToEnd/EndToEndSteps.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;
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
    ASSERT_TRUE(clickOnceReady(program, "app-shell-settings-delete-account-confirm"))
        << screenOf(program);

    // The onboarding again, the settings gone, and no account on the server.
    EXPECT_TRUE(program.waitUntil(
        [&](const std::vector<ProbedItem>& items) {
            const auto listed = [&items](const std::string& identifier) {
                return std::ranges::any_of(
                    items, [&identifier](const ProbedItem& item) { return item.id == identifier; });
            };
            return listed("app-shell-onboarding-screen") && !listed("app-shell-settings-screen") &&
                   serverAccounts() == std::optional<long long>(0);
        },
        kEndToEndStartTimeout))
        << "accounts on the server: " << serverAccounts().value_or(-1) << "\n"
        << screenOf(program) << program.errorOutput().toStdString();

    EXPECT_EQ(program.terminate(), std::optional<int>(0)) << program.errorOutput().toStdString();
}

}  // namespace
}  // namespace quorla::app::testing
