// The data settings of the running app as a person opens them: the attachment cache of the
// signed-in account's workspace, measured on this device.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Quorla/EndToEnd/EndToEndSteps.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;
using ui::testing::ProbedProgram;

const std::string kCacheDetail = "app-shell-settings-attachment-cache-detail";

TEST(EndToEndTest, TheDataSettingsShowTheWorkspacesAttachmentCacheAndItsClearAction) {
    QuorlaProcess run({.throughRunScript = true, .withoutNetwork = true});
    ProbedProgram& program = run.program();
    startWithoutAnAccount(program);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }

    ASSERT_TRUE(program.click("app-shell-open-settings")) << screenOf(program);
    ASSERT_TRUE(
        clickScrolledTo(program, "app-shell-settings-screen", "app-shell-open-settings-data"))
        << screenOf(program);
    // Nothing cached yet: the figures of an empty cache under its 1 GB budget.
    // The figures come once the cache is measured, beside its clear button.
    std::string shown;
    EXPECT_TRUE(program.waitUntil([&shown](const std::vector<ProbedItem>& items) {
        bool clearable = false;
        for (const ProbedItem& item : items) {
            if (item.id == kCacheDetail && item.visible) {
                shown = item.text;
            }
            clearable = clearable || item.id == "app-shell-settings-attachment-cache-clear";
        }
        return clearable && shown.starts_with("Workspace: ") &&
               shown.find("(0 files)") != std::string::npos &&
               shown.find("of 1") != std::string::npos;
    })) << "the cache shows \""
        << shown << "\"\n"
        << screenOf(program) << program.errorOutput().toStdString();

    EXPECT_EQ(program.terminate(), std::optional<int>(0)) << program.errorOutput().toStdString();
}

}  // namespace
}  // namespace quorla::app::testing
