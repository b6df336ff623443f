// The document a projection row that does not read is rebuilt from: named by the row's own key
// columns, whatever else in it is damaged.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Persistence/Rows/SqlTableKeys.h"

namespace quorla::persistence {
namespace {

using local_db::SQLiteValue;

// Values pair with columns by position, so both lists must have the same order and length.
SqlRow rowOf(std::vector<std::string> columns, std::vector<SQLiteValue> values) {
    return {std::make_shared<const std::vector<std::string>>(std::move(columns)),
            std::move(values)};
}

TEST(ProjectedDocumentPathTest, EachProjectionTableNamesTheDocumentItsRowsWereMadeFrom) {
    // Carries both task_id and id, so a child table must pick the right one: the path ends in t-1,
    // the owning task, and not in s-1. The text in completed is damage that must not matter.
    const auto taskChild = rowOf({"workspace_id", "task_id", "id", "completed"},
                                 {SQLiteValue::text("w-1"), SQLiteValue::text("t-1"),
                                  SQLiteValue::text("s-1"), SQLiteValue::text("x")});
    // One row serves several tables: tasks and lists read l-1 as their own id, while memberships
    // use the workspace column alone and ignore both id and user_id.
    const auto workspaceChild =
        rowOf({"workspace_id", "id", "user_id"},
              {SQLiteValue::text("w-1"), SQLiteValue::text("l-1"), SQLiteValue::text("u-1")});
    const auto own = rowOf({"id"}, {SQLiteValue::text("u-1")});
    const auto access =
        rowOf({"user_id", "workspace_id"}, {SQLiteValue::text("u-1"), SQLiteValue::text("w-1")});
    struct Case {
        SqlTableKey table;
        // A reference, so the rows above must outlive the cases.
        const SqlRow& row;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {kTasksTable, workspaceChild, "workspaces/w-1/tasks/l-1"},
        {kSubtasksTable, taskChild, "workspaces/w-1/tasks/t-1"},
        {kTaskRemindersTable, taskChild, "workspaces/w-1/tasks/t-1"},
        {kTaskAssigneesTable, taskChild, "workspaces/w-1/tasks/t-1"},
        {kListsTable, workspaceChild, "workspaces/w-1/lists/l-1"},
        {kMembershipsTable, workspaceChild, "workspaces/w-1"},
        {kWorkspacesTable, own, "workspaces/u-1"},
        {kUsersTable, own, "users/u-1"},
        {kUserWorkspaceAccessTable, access, "users/u-1"},
        // Rows no document projects: nothing to rebuild.
        {kRawDocumentsTable, own, std::nullopt},
        {kSyncCursorsTable, workspaceChild, std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.table.table));
        EXPECT_EQ(projectedDocumentPath(each.row, each.table), each.path);
    }
}

TEST(ProjectedDocumentPathTest, AKeyColumnThatIsNoTextOrIsMissingNamesNoDocument) {
    // One fault in each row: an id that is an integer, a workspace that is null, and no workspace
    // column at all. The integer 7 is not turned into the text "7"; each gives no path and no
    // error.
    const std::vector<SqlRow> rows{
        rowOf({"workspace_id", "id"}, {SQLiteValue::text("w-1"), SQLiteValue::integer(7)}),
        rowOf({"workspace_id", "id"}, {SQLiteValue::null(), SQLiteValue::text("t-1")}),
        rowOf({"id"}, {SQLiteValue::text("t-1")}),
    };
    for (const SqlRow& row : rows) {
        EXPECT_EQ(projectedDocumentPath(row, kTasksTable), std::nullopt);
    }
}

}  // namespace
}  // namespace quorla::persistence
