/*
 * Rebuilds one domain task from an already decoded task row: three queries fetch its child rows,
 * one kind each, and a single conversion takes all four inputs. The queries run one after another
 * on the caller's connection and no transaction is opened here, so they are sure to agree with the
 * row only if the caller holds one.
 */
#include "Persistence/Widget/StoredTaskAssembly.h"

#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/SyncStore/SyncStoreAnswers.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Rows/ProjectionRowDecoders.h"
#include "Persistence/Rows/RowDecoding.h"

namespace quorla::persistence {

domain::Task assembleStoredTask(SqlConnection& db, const local_db::TaskProjectionRecord& row,
                                SqlUnreadableRows& unreadable) {
    const std::vector<local_db::SQLiteValue> arguments{boundText(row.workspaceId.value),
                                                       boundText(row.id.value)};
    const auto subtasks =
        fetchReadableRows(db,
                          "SELECT * FROM subtasks WHERE workspace_id = ? AND "
                          "task_id = ? ORDER BY order_key ASC, id ASC",
                          arguments, kSubtasksTable, unreadable, decodeSubtaskRow);
    const auto reminders = fetchReadableRows(
        db, "SELECT * FROM task_reminders WHERE workspace_id = ? AND task_id = ? ORDER BY id ASC",
        arguments, kTaskRemindersTable, unreadable, decodeTaskReminderRow);
    const auto assignees =
        fetchReadableRows(db,
                          "SELECT * FROM task_assignees WHERE workspace_id = ? "
                          "AND task_id = ? ORDER BY user_id ASC",
                          arguments, kTaskAssigneesTable, unreadable, decodeTaskAssigneeRow);
    // Unlike an unreadable child row, a failed conversion is not reported here: it leaves as an
    // exception, so the caller gets no task at all.
    return local_db::valueOrThrow(
        local_db::ProjectionConverter::fromTaskProjection(row, subtasks, reminders, assignees));
}

}  // namespace quorla::persistence
