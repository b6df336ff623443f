// A shared workspace made in the running app as a person makes one: from the task list's
// workspace menu, through the new-workspace sheet, against the local server.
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

const std::string kWorkspaceMenu = "app-shell-task-list-workspace-menu";
const std::string kDisplayName = "app-shell-workspace-profile-display-name";

// Whether a shown item is named `identifier`: a page that slid in hides the one below it.
bool shownIn(const std::vector<ProbedItem>& items, const std::string& identifier) {
    return std::any_of(items.begin(), items.end(), [&](const ProbedItem& item) {
        return item.id == identifier && item.visible;
    });
}

TEST(EndToEndTest, ASharedWorkspaceMadeInTheNewWorkspaceSheetIsShownInTheTaskList) {
    QuorlaProcess run({.throughRunScript = true, .withoutNetwork = true});
    ProbedProgram& program = run.program();
    startWithoutAnAccount(program);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }

    ASSERT_TRUE(program.click(kWorkspaceMenu)) << screenOf(program);
    ASSERT_TRUE(program.click("app-shell-open-new-workspace")) << screenOf(program);
    // The sheet shows its state view until its store is made.
    ASSERT_TRUE(program.waitForItem("app-shell-new-workspace-create-choice", kEndToEndStartTimeout))
        << screenOf(program) << program.errorOutput().toStdString();
    ASSERT_TRUE(program.click("app-shell-new-workspace-create-choice")) << screenOf(program);
    // Clicked once the page has slid in.
    ASSERT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        return !shownIn(items, "app-shell-new-workspace-create-choice") &&
               shownIn(items, "app-shell-workspace-name");
    })) << screenOf(program);
    ASSERT_TRUE(program.click("app-shell-workspace-name")) << screenOf(program);
    ASSERT_TRUE(program.type("Team")) << screenOf(program);
    // Without an account the profile has no display name yet: given on the profile page.
    ASSERT_TRUE(program.click("app-shell-workspace-profile-edit")) << screenOf(program);
    ASSERT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        return !shownIn(items, "app-shell-new-workspace-create-screen") &&
               shownIn(items, kDisplayName);
    })) << screenOf(program);
    ASSERT_TRUE(program.click(kDisplayName)) << screenOf(program);
    ASSERT_TRUE(program.type("Kai")) << screenOf(program);
    ASSERT_TRUE(program.click("app-shell-navigation-back")) << screenOf(program);
    ASSERT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        return !shownIn(items, kDisplayName) && shownIn(items, "app-shell-new-workspace-create");
    })) << screenOf(program);
    ASSERT_TRUE(program.click("app-shell-new-workspace-create")) << screenOf(program);

    // The sheet closes on the new workspace's first list.
    std::string menu;
    EXPECT_TRUE(program.waitUntil(
        [&menu](const std::vector<ProbedItem>& items) {
            bool sheetShown = false;
            for (const ProbedItem& item : items) {
                if (item.id == "app-shell-new-workspace-create" && item.visible) {
                    sheetShown = true;
                }
                if (item.id == kWorkspaceMenu && item.visible) {
                    menu = item.text;
                }
            }
            return !sheetShown && menu.find("Team") != std::string::npos;
        },
        kEndToEndStartTimeout))
        << "the workspace menu shows \"" << menu << "\", the name \""
        << program.item("app-shell-workspace-name").value_or(ProbedItem{}).text
        << "\", its error \""
        << program.item("app-shell-workspace-name-error").value_or(ProbedItem{}).text << "\"\n"
        << screenOf(program) << program.errorOutput().toStdString();

    EXPECT_EQ(program.terminate(), std::optional<int>(0)) << program.errorOutput().toStdString();
}

}  // namespace
}  // namespace quorla::app::testing
