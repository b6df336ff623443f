// The settings' hosts in the running app on the local server: the announcements row opens the
// announcements screen, an accent chosen in the settings reaches the server as the account's
// configuration and the support row opens the form.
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

// Whether `identifier` is shown.
bool settingsHostsShown(const std::vector<ProbedItem>& items, const std::string& identifier) {
    for (const ProbedItem& item : items) {
        if (item.id == identifier && item.visible) {
            return true;
        }
    }
    return false;
}

TEST(EndToEndTest, TheSettingsOpenTheAnnouncementsSyncTheAccentAndOpenTheSupportForm) {
    QuorlaProcess run({.throughRunScript = true, .withoutNetwork = true});
    ProbedProgram& program = run.program();
    startWithoutAnAccount(program);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(program.click("app-shell-open-settings")) << screenOf(program);

    // The first row, in sight before anything scrolls.
    ASSERT_TRUE(program.click("app-shell-open-announcements")) << screenOf(program);
    // The local server's public assets hold no feed (404): an empty feed, not a failure.
    EXPECT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        const bool empty = std::ranges::any_of(items, [](const ProbedItem& item) {
            return item.id == "app-shell-announcements-state-title" && item.visible &&
                   item.text == "No announcements yet";
        });
        return empty && settingsHostsShown(items, "app-shell-announcements-screen") &&
               !settingsHostsShown(items, "app-shell-announcements-state-primary-action");
    })) << screenOf(program);
    ASSERT_TRUE(program.click("app-shell-navigation-back")) << screenOf(program);

    ASSERT_TRUE(
        clickScrolledTo(program, "app-shell-settings-screen", "app-shell-open-settings-theme"))
        << screenOf(program);
    ASSERT_TRUE(program.click("app-shell-settings-accent-teal")) << screenOf(program);
    EXPECT_TRUE(program.waitUntil([&run](const std::vector<ProbedItem>&) {
        return serverUserConfigsHolding(run, "teal").value_or(0) == 1;
    })) << "the server has no configuration with the chosen accent";
    ASSERT_TRUE(program.click("app-shell-navigation-back")) << screenOf(program);

    ASSERT_TRUE(clickScrolledTo(program, "app-shell-settings-screen", "app-shell-open-support"))
        << screenOf(program);
    EXPECT_TRUE(program.waitForItem("app-shell-support-message-field")) << screenOf(program);
    ASSERT_TRUE(program.click("app-shell-navigation-back")) << screenOf(program);

    EXPECT_EQ(program.terminate(), std::optional<int>(0)) << program.errorOutput().toStdString();
}

}  // namespace
}  // namespace quorla::app::testing
