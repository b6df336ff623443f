#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/Projection/WorkspaceProjectionConverter.h"
#include "Widget/WidgetAccountFixture.h"

namespace quorla::persistence {
namespace {

using WidgetDatabaseReadTest = testing::WidgetAccountFixture;

const domain::UserId kWidgetUser{"u-1"};

TEST_F(WidgetDatabaseReadTest, ReadsTheWorkspacesOfAMemberAndLeavesOutWhatDoesNotRead) {
    EXPECT_EQ(driver.readWidgetDatabase(kWidgetUser), std::nullopt);

    storeAccount();
    const auto other = workspaceWith("w-2", "u-9");
    driver.transaction([&](local_db::LocalInitialSyncTransaction& transaction) {
        transaction.replaceUserWorkspaceAccess(
            kWidgetUser, {{.projectionVersion = 1, .userId = {"u-1"}, .workspaceId = {"w-1"}},
                          {.projectionVersion = 1, .userId = {"u-1"}, .workspaceId = {"w-2"}}});
        const auto projection = local_db::ProjectionConverter::toWorkspaceProjection(other, {1});
        transaction.upsertWorkspace(projection.workspace);
        transaction.replaceMemberships(other.id, projection.memberships);
        auto broken = local_db::ProjectionConverter::toListProjection(inbox(), {1});
        broken.id = domain::CanonicalText{"l-2"};
        broken.projectionVersion = 0;
        transaction.upsertList(broken);
    });
    storeRow(openTask("t-1"));
    storeRow(openTask("t-2"));
    storeRow(completedTask("t-3", false));
    pool->write([](SqlConnection& writer) {
        writer.execute("UPDATE subtasks SET completed = 7 WHERE task_id = 't-2'");
    });

    const auto snapshot = driver.readWidgetDatabase(kWidgetUser);
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(snapshot->personalWorkspaceID, domain::WorkspaceId{"w-1"});
    ASSERT_EQ(snapshot->workspaces.size(), 1U);
    EXPECT_EQ(snapshot->workspaces[0].workspace, workspaceWith("w-1", "u-1"));
    EXPECT_EQ(snapshot->workspaces[0].lists, std::vector{inbox()});
    // Assignees come back in user id order; the subtask that does not read is left out alone.
    auto expected = openTask("t-1");
    expected.assigneeUserIds = {domain::UserId{"u-1"}, domain::UserId{"u-2"}};
    auto withoutSubtask = openTask("t-2");
    withoutSubtask.assigneeUserIds = expected.assigneeUserIds;
    withoutSubtask.subtasks.clear();
    EXPECT_EQ(snapshot->workspaces[0].tasks, (std::vector{expected, withoutSubtask}));
    std::vector<std::string> reported;
    for (const auto& row : driver.unreadableRows()) {
        reported.push_back(row.table + " " + row.key);
    }
    EXPECT_EQ(reported,
              (std::vector<std::string>{"lists workspace_id 'w-1', id 'l-2'",
                                        "subtasks workspace_id 'w-1', task_id 't-2', id '" +
                                            openTask("t-2").subtasks[0].id.value + "'"}));
}

TEST_F(WidgetDatabaseReadTest, ReadsTheRejectedTaskOperations) {
    EXPECT_TRUE(driver.readTaskMutationRejectionIDs().empty());
    pool->write([](SqlConnection& writer) {
        writer.execute(
            "INSERT INTO outbox_rejections (local_operation_id, workspace_id, task_id, reason, "
            "rejected_at_milliseconds) VALUES ('op-1', 'w-1', 't-1', 'R', 1), ('op-2', 'w-1', "
            "'t-2', 'R', 2)");
        writer.execute(
            "INSERT INTO list_outbox_rejections (local_operation_id, workspace_id, list_id, "
            "reason, rejected_at_milliseconds) VALUES ('op-3', 'w-1', 'l-1', 'R', 3)");
    });
    EXPECT_EQ(driver.readTaskMutationRejectionIDs(),
              (std::unordered_set<std::string>{"op-1", "op-2"}));
}

}  // namespace
}  // namespace quorla::persistence
