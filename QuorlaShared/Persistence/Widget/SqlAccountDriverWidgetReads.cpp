// The account driver's reads for the desktop widget.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/Projection/WorkspaceProjectionConverter.h"
#include "LocalDBModel/SyncStore/Reads/StoredProjectionReads.h"
#include "LocalDBModel/SyncStore/SyncStoreAnswers.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/Rows/ProjectionRowDecoders.h"
#include "Persistence/Rows/RowDecoding.h"
#include "Persistence/Rows/TaskChildRowsRead.h"
#include "Persistence/Widget/WidgetAccessChecks.h"

namespace quorla::persistence {
namespace {

// The key columns of a task row that read, as stored: its record keeps their texts unchanged, and
// they are all that a report of the row names (its key and its task's document path).
SqlRow taskKeyRow(const local_db::TaskProjectionRecord& record) {
    static const auto names = std::make_shared<const std::vector<std::string>>(
        std::vector<std::string>{"workspace_id", "id"});
    return {names,
            {local_db::SQLiteValue::text(record.workspaceId.value),
             local_db::SQLiteValue::text(record.id.value)}};
}

// The workspace's open tasks in the widget's order, their child rows read a kind at a time. A task
// row that does not read or convert is reported under the row and left out.
std::vector<domain::Task> widgetOpenTasks(SqlConnection& reader, const local_db::SQLiteValue& bound,
                                          SqlUnreadableRows& unreadable) {
    std::vector<local_db::TaskProjectionRecord> records;
    appendReadableRows(records, reader,
                       "SELECT * FROM tasks WHERE workspace_id = ? AND status = 'OPEN'\n"
                       "ORDER BY due_at_seconds ASC, due_at_nanoseconds ASC, order_key ASC, id ASC",
                       {bound}, kTasksTable, unreadable, decodeTaskRow);
    const std::vector<local_db::LocalTaskChildRows> children =
        readTaskChildRows(reader, records, unreadable);
    // The conversion's code and reason, as the live reads report them.
    return local_db::StoredProjectionReads::tasksOfRows(
        records, children,
        [&unreadable](const local_db::TaskProjectionRecord& record, std::string reason) {
            reportUnreadableRow(taskKeyRow(record), kTasksTable, unreadable, std::move(reason));
        });
}

// The workspace as the widget shows it, or none when the user is not among its members. A list or
// open task that does not read or convert is reported and left out of the widget's timeline.
std::optional<local_db::WidgetWorkspaceSnapshot> widgetWorkspaceSnapshot(
    SqlConnection& reader, const domain::UserId& userId, const SqlRow& workspaceRow,
    SqlUnreadableRows& unreadable) {
    const auto workspaceRecord = decodeWorkspaceRow(workspaceRow);
    const auto bound = boundText(workspaceRecord.id.value);
    const auto memberships = fetchReadableRows(
        reader, "SELECT * FROM memberships WHERE workspace_id = ? ORDER BY user_id ASC", {bound},
        kMembershipsTable, unreadable, decodeMembershipRow);
    if (!hasMember(memberships, userId)) {
        return std::nullopt;
    }
    return local_db::WidgetWorkspaceSnapshot{
        .workspace = local_db::valueOrThrow(
            local_db::ProjectionConverter::fromWorkspaceProjection(workspaceRecord, memberships)),
        .lists = fetchReadableRows(
            reader, "SELECT * FROM lists WHERE workspace_id = ? ORDER BY order_key ASC, id ASC",
            {bound}, kListsTable, unreadable,
            [](const SqlRow& row) {
                return local_db::valueOrThrow(
                    local_db::ProjectionConverter::fromListProjection(decodeListRow(row)));
            }),
        .tasks = widgetOpenTasks(reader, bound, unreadable)};
}

}  // namespace

std::optional<local_db::WidgetDatabaseSnapshot> SqlAccountDriver::readWidgetDatabase(
    const domain::UserId& userId) {
    return pool_->read(
        [&](SqlConnection& reader) -> std::optional<local_db::WidgetDatabaseSnapshot> {
            const auto userRow =
                reader.fetchOne("SELECT * FROM users WHERE id = ?", {boundText(userId.value)});
            if (!userRow) {
                return std::nullopt;
            }
            const auto user = readableRow(*userRow, kUsersTable, *unreadable_, decodeUserRow);
            if (!user) {
                return std::nullopt;
            }
            local_db::WidgetDatabaseSnapshot snapshot{
                .userID = userId,
                .personalWorkspaceID =
                    user->personalWorkspaceId
                        ? std::optional(domain::WorkspaceId{user->personalWorkspaceId->value})
                        : std::nullopt,
                .workspaces = {}};
            for (const SqlRow& row : reader.fetchAll(
                     "SELECT workspaces.* FROM workspaces\n"
                     "INNER JOIN user_workspace_access ON user_workspace_access.workspace_id = "
                     "workspaces.id\n"
                     "WHERE user_workspace_access.user_id = ? ORDER BY workspaces.id ASC",
                     {boundText(userId.value)})) {
                // One unreadable workspace must not blank the widget's other workspaces.
                auto workspace = readableRow(
                    row, kWorkspacesTable, *unreadable_, [&](const SqlRow& workspaceRow) {
                        return widgetWorkspaceSnapshot(reader, userId, workspaceRow, *unreadable_);
                    });
                if (workspace && *workspace) {
                    snapshot.workspaces.push_back(std::move(**workspace));
                }
            }
            return snapshot;
        });
}

std::unordered_set<std::string> SqlAccountDriver::readTaskMutationRejectionIDs() {
    return pool_->read([](SqlConnection& reader) {
        std::unordered_set<std::string> ids;
        for (const SqlRow& row :
             reader.fetchAll("SELECT local_operation_id FROM outbox_rejections")) {
            ids.insert(readTextColumn(row, "local_operation_id"));
        }
        return ids;
    });
}

}  // namespace quorla::persistence
