// The attachment management of the running app as a person opens it from the workspace's
// settings: against the local server it loads, with the storage the server publishes for the
// workspace.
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

const std::string kManagementWorkspaceMenu = "app-shell-task-list-workspace-menu";
const std::string kManagementSettings = "app-shell-workspace-settings";
const std::string kManagementRow = "app-shell-workspace-attachment-management";
const std::string kManagementUsage = "app-shell-attachment-management-usage";
const std::string kManagementState = "app-shell-attachment-management-state";

std::optional<ProbedItem> managementShown(const std::vector<ProbedItem>& items,
                                          const std::string& identifier) {
    const auto found = std::find_if(items.begin(), items.end(), [&](const ProbedItem& item) {
        return item.id == identifier && item.visible;
    });
    return found != items.end() ? std::optional(*found) : std::nullopt;
}

TEST(EndToEndTest, AttachmentManagementLoadsWithTheStorageTheServerPublishes) {
    QuorlaProcess run({.throughRunScript = true, .withoutNetwork = true});
    ProbedProgram& program = run.program();
    startWithoutAnAccount(program);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }

    ASSERT_TRUE(program.click(kManagementWorkspaceMenu)) << screenOf(program);
    ASSERT_TRUE(program.click("app-shell-open-workspace-settings")) << screenOf(program);
    ASSERT_TRUE(program.waitForItem(kManagementSettings, kEndToEndStartTimeout))
        << screenOf(program) << program.errorOutput().toStdString();

    // The settings' row opens the screen: loaded, with the usage, not the loading state.
    ASSERT_TRUE(clickScrolledTo(program, kManagementSettings, kManagementRow)) << screenOf(program);
    std::string usage;
    EXPECT_TRUE(program.waitUntil(
        [&usage](const std::vector<ProbedItem>& items) {
            const auto shown = managementShown(items, kManagementUsage);
            usage = shown ? shown->text : std::string();
            // The screen's own state says the workspace holds no attachments.
            const auto message = managementShown(items, kManagementState + "-message");
            return usage == "Zero KB / 5 GB" && message && message->text != "Loading attachments…";
        },
        kEndToEndStartTimeout))
        << "the usage reads \"" << usage << "\"\n"
        << screenOf(program) << program.errorOutput().toStdString();

    EXPECT_EQ(program.terminate(), std::optional<int>(0)) << program.errorOutput().toStdString();
}

}  // namespace
}  // namespace quorla::app::testing
