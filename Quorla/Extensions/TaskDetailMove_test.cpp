// A task moved to another list from its detail, as a person does it in the running app, and the
// detail of a task whose list the workspace's list limit locks, which offers no editing.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/List/ListLogic.h"
#include "FirestoreContract/Documents/ListDocument.h"
#include "FirestoreContract/Documents/WorkspaceLimitsField.h"
#include "FirestoreContract/FirestoreDocumentPath.h"
#include "LocalServer/LocalServerSettings.h"
#include "LocalServer/Rules/WorkspaceFigures.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Store/StoreTime.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "Quorla/Extensions/ExtensionsRun.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;
using ui::testing::ProbedProgram;

// The shown task row whose spoken label starts with `title`; none while none shows.
std::optional<std::string> taskRow(const std::vector<ProbedItem>& items, const std::string& title) {
    for (const ProbedItem& item : items) {
        if (item.visible && item.id.starts_with("app-shell-task-row-") &&
            item.id.find('-', std::string("app-shell-task-row-").size()) == std::string::npos &&
            item.text.starts_with(title)) {
            return item.id;
        }
    }
    return std::nullopt;
}

// The shown items of the list column headed `header`, when the lists show side by side: those
// after its header in the window, up to the next column's.
std::vector<ProbedItem> columnItems(const std::vector<ProbedItem>& items,
                                    const std::string& header) {
    std::vector<ProbedItem> column;
    bool inColumn = false;
    for (const ProbedItem& item : items) {
        if (item.visible && item.id == "task-list-column-header") {
            inColumn = item.text == header;
        } else if (inColumn) {
            column.push_back(item);
        }
    }
    return column;
}

// The signed-in account's first list with "Buy milk" in it, and a second list "Errands" with
// "Post the letter", stored on the server as its rules store them.
class TaskDetailMoveTest : public ::testing::Test {
protected:
    void prepare() {
        ASSERT_TRUE(run.runTheAppOnce("ann", gettingStarted));
        run.editServerStore([&](local_server::StoreWriter& writer) {
            const domain::WorkspaceId workspace{gettingStarted.workspaceId};
            const domain::List errands{
                .id = domain::ListId{"errands"},
                .name = domain::ListName{"Errands"},
                .orderKey = domain::ListLogic::createFractionalOrderKey(
                                domain::OrderKey{gettingStarted.orderKey}, std::nullopt, "errands")
                                .value(),
                .workspaceId = workspace};
            const auto now = local_server::timestampOfMicroseconds(writer.stamp());
            writer.put(firestore::listDocumentPath(workspace, errands.id).value(),
                       firestore::serializeListDocument(errands, now, now, 1));
            (void)local_server::testing::writeTask(writer, workspace.value, gettingStarted.id,
                                                   "buymilk", "Buy milk");
            (void)local_server::testing::writeTask(writer, workspace.value, "errands", "postletter",
                                                   "Post the letter");
        });
    }

    // The workspace lets only `lists` lists be written from now on, as its document publishes it.
    void lockListsAfter(std::int64_t lists) {
        run.editServerStore([&](local_server::StoreWriter& writer) {
            domain::WorkspaceLimits limits =
                local_server::serverWorkspaceLimits(local_server::LocalServerSettings{});
            limits.values.insert_or_assign(
                std::string(domain::WorkspaceLimitKey::workspaceListCountLimit),
                domain::WorkspaceLimitValue::finite(lists));
            const std::string path =
                firestore::workspaceDocumentPath(domain::WorkspaceId{gettingStarted.workspaceId})
                    .value();
            firestore::FirestoreMap body = writer.document(path).value().body;
            body.set(std::string(firestore::kWorkspaceLimitsKey),
                     firestore::FirestoreValue{firestore::workspaceLimitsFieldValue(limits)});
            writer.put(path, body);
        });
    }

    ExtensionsRun run;
    AppList gettingStarted;
};

TEST_F(TaskDetailMoveTest, ATaskMovedFromItsDetailLeavesItsListForTheOther) {
    prepare();
    ASSERT_FALSE(HasFatalFailure());
    ProbedProgram& app = run.startApp().program();
    std::optional<std::string> row;
    ASSERT_TRUE(app.waitUntil(
        [&](const auto& items) {
            row = taskRow(items, "Buy milk");
            return row.has_value();
        },
        kExtensionsStartTimeout))
        << shownScreen(app) << app.errorOutput().toStdString();
    ASSERT_TRUE(app.click(*row));
    ASSERT_TRUE(app.waitUntil([](const auto& items) {
        return showsText(items, "app-shell-task-detail-title", "Buy milk");
    }));

    ASSERT_TRUE(app.click("app-shell-task-detail-screen-more"));
    ASSERT_TRUE(app.click("app-shell-task-detail-screen-move"));
    ASSERT_TRUE(app.click("app-shell-task-detail-screen-move-errands"))
        << app.errorOutput().toStdString();

    EXPECT_TRUE(app.waitUntil([&](const auto&) {
        return run.appListOfTask("Buy milk") == std::string("errands");
    })) << app.errorOutput().toStdString();
    ASSERT_TRUE(app.click("app-shell-task-detail-screen-close"));
    // The first list shows it no more; "Errands", beside it, shows it with its own task.
    EXPECT_TRUE(app.waitUntil([](const auto& items) {
        const auto errands = columnItems(items, "Errands");
        return !taskRow(columnItems(items, "Getting started"), "Buy milk") &&
               taskRow(errands, "Buy milk") && taskRow(errands, "Post the letter");
    })) << shownScreen(app);
}

TEST_F(TaskDetailMoveTest, TheDetailOfATaskOfAListTheWorkspaceLocksOffersNoEditing) {
    prepare();
    ASSERT_FALSE(HasFatalFailure());
    const std::string link =
        "quorla://task/postletter?listId=errands&workspaceId=" + gettingStarted.workspaceId;
    ProbedProgram& app = run.startApp({QString::fromStdString(link)}).program();
    ASSERT_TRUE(app.waitUntil(
        [](const auto& items) {
            return showsText(items, "app-shell-task-detail-title", "Post the letter");
        },
        kExtensionsStartTimeout))
        << shownScreen(app) << app.errorOutput().toStdString();
    ASSERT_TRUE(app.item("app-shell-task-detail-subtask").has_value()) << "editable at first";

    // While the detail shows, the workspace comes to let only its first list be written.
    lockListsAfter(1);

    // Nothing to add to it once the limit arrives (not even a note to the task that has none), and
    // what is typed into its title goes nowhere.
    EXPECT_TRUE(app.waitUntil(
        [](const auto& items) {
            return std::ranges::none_of(items, [](const ProbedItem& item) {
                return item.visible && (item.id == "app-shell-task-detail-subtask" ||
                                        item.id == "app-shell-task-detail-note" ||
                                        item.id == "app-shell-task-detail-attachment-upload");
            });
        },
        kExtensionsStartTimeout))
        << shownScreen(app);
    ASSERT_TRUE(app.click("app-shell-task-detail-title"));
    ASSERT_TRUE(app.type(" today"));
    ASSERT_TRUE(app.press("Tab"));
    EXPECT_TRUE(showsText(app.items(), "app-shell-task-detail-title", "Post the letter"))
        << shownScreen(app);
    EXPECT_EQ(run.appListOfTask("Post the letter"), std::optional<std::string>("errands"));
    EXPECT_EQ(run.appListOfTask("Post the letter today"), std::nullopt);
}

}  // namespace
}  // namespace quorla::app::testing
