/*
 * Converts one domain task into projection rows and hands them to the caller's sync transaction,
 * the task's own row first and its subtasks, reminders and assignees after it.
 */
#include "Persistence/testing/StoredTaskRows.h"

#include "LocalDBModel/Projection/ProjectionVersion.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"

namespace quorla::persistence::testing {

void storeTaskRows(local_db::LocalInitialSyncTransaction& transaction, const domain::Task& task) {
    namespace converter = local_db::ProjectionConverter;
    const auto version = local_db::kCurrentProjectionVersion;
    transaction.upsertTask(converter::toTaskProjection(task, version));
    // Each replace call is made even for a task without such children, and names its owner by
    // workspace and task id together.
    transaction.replaceSubtasks(task.workspaceId, task.id.value,
                                converter::toSubtaskProjections(task, version));
    transaction.replaceTaskReminders(task.workspaceId, task.id.value,
                                     converter::toTaskReminderProjections(task, version));
    transaction.replaceTaskAssignees(task.workspaceId, task.id.value,
                                     converter::toTaskAssigneeProjections(task, version));
}

}  // namespace quorla::persistence::testing
