// The attachment management of the running app as a person opens it from the workspace's
// settings, against the local server: first with nothing stored, then with a photo the share tool
// attached to a task of the account, its row and the storage the server published for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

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
const std::string kManagementRowPrefix = "app-shell-attachment-management-row-";

std::optional<ProbedItem> managementShown(const std::vector<ProbedItem>& items,
                                          const std::string& identifier) {
    const auto found = std::find_if(items.begin(), items.end(), [&](const ProbedItem& item) {
        return item.id == identifier && item.visible;
    });
    return found != items.end() ? std::optional(*found) : std::nullopt;
}

// The settings' row opens the screen; `shows` decides when it shows what the test waits for.
bool openAttachmentManagement(ProbedProgram& program,
                              const std::function<bool(const std::vector<ProbedItem>&)>& shows) {
    if (!program.click(kManagementWorkspaceMenu) ||
        !program.click("app-shell-open-workspace-settings") ||
        !program.waitForItem(kManagementSettings, kEndToEndStartTimeout) ||
        !clickScrolledTo(program, kManagementSettings, kManagementRow)) {
        return false;
    }
    return program.waitUntil(shows, kEndToEndStartTimeout);
}

// Back from the screen and the settings to the task list.
bool leaveAttachmentManagement(ProbedProgram& program) {
    for (int presses = 0; presses < 3 && !program.waitForItem(kManagementWorkspaceMenu, 2000);
         ++presses) {
        if (!program.click("app-shell-navigation-back")) {
            return false;
        }
    }
    return program.waitForItem(kManagementWorkspaceMenu);
}

// The share tool run as the person runs it beside the app: the same HOME and folders, and the
// configurations scripts/run wrote for its local server.
QProcessEnvironment managementShareEnvironment(const QuorlaProcess& run) {
    const QString runtime = QString::fromStdString(run.runtimeHome().string());
    QProcessEnvironment environment = run.companionEnvironment();
    environment.insert("QUORLA_CLOUD_CONFIG", runtime + "/quorla-local/cloud-config.json");
    environment.insert("QUORLA_RUNTIME_CONFIG", runtime + "/quorla-local/runtime-config.json");
    return environment;
}

TEST(EndToEndTest, AttachmentManagementShowsASharedPhotoWithTheStorageTheServerPublishes) {
    // The share tool reaches the run's server on the test's loopback.
    QuorlaProcess run({.throughRunScript = true, .withoutNetwork = false});
    ProbedProgram& program = run.program();
    startWithoutAnAccount(program);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }

    // Nothing stored yet: the screen loads with nothing used of the workspace's 5 GiB.
    std::string usage;
    const auto usageIs = [&usage](const std::vector<ProbedItem>& items,
                                  const std::string& expected) {
        const auto shown = managementShown(items, kManagementUsage);
        usage = shown ? shown->text : std::string();
        return usage == expected;
    };
    ASSERT_TRUE(openAttachmentManagement(program,
                                         [&](const std::vector<ProbedItem>& items) {
                                             const auto message = managementShown(
                                                 items, kManagementState + "-message");
                                             return usageIs(items, "Zero KB / 5 GB") && message &&
                                                    message->text != "Loading attachments…";
                                         }))
        << "the usage reads \"" << usage << "\"\n"
        << screenOf(program) << program.errorOutput().toStdString();
    ASSERT_TRUE(leaveAttachmentManagement(program)) << screenOf(program);

    // The person shares a photo into a task of the account.
    const QString photo = run.home()->filePath("receipt.png");
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(Qt::darkCyan));
    ASSERT_TRUE(image.save(photo, "PNG"));
    ProbedProgram share(QStringLiteral(QUORLA_SHARE_PROGRAM),
                        {QStringLiteral("--text"), QStringLiteral("Receipt"), photo},
                        managementShareEnvironment(run));
    ASSERT_TRUE(share.waitUntil(
        [](const std::vector<ProbedItem>& items) {
            return std::any_of(items.begin(), items.end(), [](const ProbedItem& item) {
                return item.id == "share-task-title" && item.visible && item.text == "Receipt";
            });
        },
        kEndToEndStartTimeout))
        << share.errorOutput().toStdString();
    ASSERT_TRUE(share.click("share-task-add")) << share.errorOutput().toStdString();
    QProcess& shareProcess = share.process();
    ASSERT_TRUE(shareProcess.state() == QProcess::NotRunning ||
                shareProcess.waitForFinished(kEndToEndStartTimeout))
        << share.errorOutput().toStdString();
    EXPECT_EQ(shareProcess.exitCode(), 0) << share.errorOutput().toStdString();

    // Its row, and the server's count of its bytes, a few of the 5 GiB.
    std::vector<std::string> rows;
    EXPECT_TRUE(openAttachmentManagement(
        program,
        [&](const std::vector<ProbedItem>& items) {
            rows.clear();
            for (const ProbedItem& item : items) {
                // A row's own item, not its parts: the prefix and the attachment's 22 characters.
                if (item.visible && item.id.starts_with(kManagementRowPrefix) &&
                    item.id.size() == kManagementRowPrefix.size() + 22) {
                    rows.push_back(item.text);
                }
            }
            const auto shown = managementShown(items, kManagementUsage);
            usage = shown ? shown->text : std::string();
            return rows == std::vector<std::string>{"receipt.png"} &&
                   usage.ends_with(" bytes / 5 GB");
        }))
        << "the usage reads \"" << usage << "\", rows: " << joined(rows) << "\n"
        << screenOf(program) << program.errorOutput().toStdString();

    EXPECT_EQ(program.terminate(), std::optional<int>(0)) << program.errorOutput().toStdString();
}

}  // namespace
}  // namespace quorla::app::testing
