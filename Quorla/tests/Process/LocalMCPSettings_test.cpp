// The settings of the running quorla executable tell how to connect an AI client to its local MCP
// server, and say so when another program holds the server's port. Started through scripts/run,
// so the local server beside it lets the onboarding begin without an account.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <QHostAddress>
#include <QTcpServer>

#include "Quorla/testing/QuorlaProcess.h"

namespace quorla::app::testing {
namespace {

using nlohmann::json;
using ui::testing::ProbedItem;
using ui::testing::ProbedProgram;

// Starts under the sanitizers take their time.
constexpr int kLocalMCPSettingsStartTimeout = 120000;
const std::string kStatus = "app-shell-local-mcp-status-value";

// The text of the first item named `identifier` once the probe lists it.
std::string localMCPSettingsText(ProbedProgram& program, const std::string& identifier) {
    EXPECT_TRUE(program.waitForItem(identifier)) << identifier;
    const std::optional<ProbedItem> item = program.item(identifier);
    return item ? item->text : std::string();
}

// The settings opened from the task list's toolbar, until the status row says `status`.
void openSettingsShowing(ProbedProgram& program, const std::string& status) {
    ASSERT_TRUE(program.waitForItem("app-shell-task-list-screen", kLocalMCPSettingsStartTimeout))
        << program.errorOutput().toStdString();
    ASSERT_TRUE(program.click("app-shell-open-settings"));
    EXPECT_TRUE(program.waitUntil([&status](const std::vector<ProbedItem>& items) {
        return std::ranges::any_of(items, [&status](const ProbedItem& item) {
            return item.id == kStatus && item.text == status;
        });
    })) << localMCPSettingsText(program, kStatus);
}

void expectSetUpLines(ProbedProgram& program) {
    EXPECT_EQ(localMCPSettingsText(program, "app-shell-local-mcp-url-value"),
              "http://127.0.0.1:18871/mcp");
    EXPECT_EQ(localMCPSettingsText(program, "app-shell-local-mcp-claude-code-value"),
              "claude mcp add --transport http quorla http://127.0.0.1:18871/mcp");
    EXPECT_EQ(localMCPSettingsText(program, "app-shell-local-mcp-codex-value"),
              "[mcp_servers.quorla]\nurl = \"http://127.0.0.1:18871/mcp\"");
    EXPECT_EQ(localMCPSettingsText(program, "app-shell-open-ai-connection-guide"), "How to use");
}

TEST(LocalMCPSettingsProcessTest, TheSettingsShowTheServersAddressAndAPortTakenElsewhere) {
    QuorlaProcess first({.throughRunScript = true});
    ProbedProgram& program = first.program();
    ASSERT_TRUE(program.waitForItem("app-shell-onboarding-screen", kLocalMCPSettingsStartTimeout))
        << program.errorOutput().toStdString();
    for (int page = 0; !program.item("app-shell-onboarding-start"); ++page) {
        ASSERT_LT(page, 5) << "the onboarding never reached its last page";
        ASSERT_TRUE(program.click("app-shell-onboarding-next"));
    }
    ASSERT_TRUE(program.click("app-shell-onboarding-start"));
    ASSERT_TRUE(first.waitForReport({{"event", "mcp"}, {"phase", "listening"}},
                                    kLocalMCPSettingsStartTimeout));
    openSettingsShowing(program, "Listening");
    expectSetUpLines(program);
    EXPECT_EQ(program.item("settings-mac-update-check"), std::nullopt)
        << "no update store on this desktop";
    EXPECT_EQ(program.terminate(), std::optional<int>(0)) << program.errorOutput().toStdString();

    // The same account again, with the server's port held here.
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 18871));
    QuorlaProcess second({.home = first.home(), .throughRunScript = true});
    ASSERT_TRUE(second.waitForReport({{"event", "mcp"}, {"phase", "portConflict"}},
                                     kLocalMCPSettingsStartTimeout))
        << second.program().errorOutput().toStdString();
    openSettingsShowing(second.program(), "Stopped: another app is using the port");
    expectSetUpLines(second.program());
    EXPECT_EQ(second.program().terminate(), std::optional<int>(0))
        << second.program().errorOutput().toStdString();
}

}  // namespace
}  // namespace quorla::app::testing
