// The account driver's writes for tasks created or split on a companion watch: each task is
// written once, however often a request is replayed.
#include <algorithm>
#include <optional>
#include <ranges>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "Domain/List/ListLogic.h"
#include "Domain/Task/TaskLogic.h"
#include "FirestoreContract/FirestoreDocumentPath.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/Repository/LocalRepositoryWriteError.h"
#include "LocalDBModel/SyncStore/SyncStoreAnswers.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/Account/SqlAccountTransaction.h"
#include "Persistence/Outbox/SqlOutboxAppend.h"
#include "Persistence/Widget/WidgetAccessChecks.h"

namespace quorla::persistence {
namespace {

// Whether the task is known in any form: its row, an outbox entry, its stored server document or
// its confirmed deletion.
bool hasWatchTaskRecord(SqlConnection& db, const domain::WorkspaceId& workspaceId,
                        const domain::TaskId& taskId) {
    // Bound once and used for both the task row and the outbox lookup; the argument list below
    // repeats the values in the order of the placeholders.
    const auto workspace = boundText(workspaceId.value);
    const auto task = boundText(taskId.value);
    // Built from both ids, so the two lookups by path need no workspace condition. Ids that do not
    // form a path throw instead of counting as unknown.
    const auto path =
        boundText(local_db::valueOrThrow(firestore::taskDocumentPath(workspaceId, taskId)));
    // Looking past the task row matters for replays: a task created and since deleted has no row,
    // but its outbox entry, raw document or confirmed deletion still marks it as known, so it is
    // not created again. One hit is enough, hence the limit.
    return db
        .fetchOne(
            "SELECT 1 FROM tasks WHERE workspace_id = ? AND id = ?\n"
            "UNION ALL SELECT 1 FROM outbox WHERE workspace_id = ? AND task_id = ?\n"
            "UNION ALL SELECT 1 FROM firestore_raw_documents WHERE document_path = ?\n"
            "UNION ALL SELECT 1 FROM confirmed_deletions WHERE document_path = ?\n"
            "LIMIT 1",
            {workspace, task, workspace, task, path, path})
        .has_value();
}

// Queues one command with no lease. It runs on the caller's writer, so the entry belongs to the
// same write as the row change it describes.
void appendQueuedTaskMutation(SqlConnection& writer, sync::TaskMutationCommand command,
                              const sync::LocalOperationId& operationId,
                              const domain::TaskId& taskId,
                              const domain::WorkspaceId& workspaceId) {
    appendTaskOutboxEntry(writer,
                          {sync::TaskMutation{.command = std::move(command),
                                              .localOperationId = operationId,
                                              .taskId = taskId,
                                              .workspaceId = workspaceId},
                           sync::OutboxStatus::queued},
                          std::nullopt);
}

// The order key of a new task above the list's first open unpinned task, unique by its operation.
domain::OrderKey watchTaskOrderKey(SqlConnection& writer, const domain::WorkspaceId& workspaceId,
                                   const domain::ListId& listId,
                                   const sync::LocalOperationId& operationId) {
    // The id breaks ties between equal order keys, so the same task is chosen each time. Pinned
    // and completed tasks are left out, as the new task is placed relative to the open unpinned
    // ones only.
    const auto first = writer.fetchOne(
        "SELECT order_key FROM tasks WHERE workspace_id = ? AND list_id = ? AND status = 'OPEN' "
        "AND pinned_at_seconds IS NULL\n"
        "ORDER BY order_key, id LIMIT 1",
        {boundText(workspaceId.value), boundText(listId.value)});
    // A list without such a task gives no upper bound, and the key is then created with neither
    // bound.
    const auto upper =
        first ? std::optional(domain::OrderKey{readTextColumn(*first, "order_key")}) : std::nullopt;
    // No lower bound is passed, which places the key before the current first one. The operation
    // id goes in as the suffix, so two tasks placed against the same bound still get different
    // keys.
    return local_db::valueOrThrow(
        domain::ListLogic::createFractionalOrderKey(std::nullopt, upper, operationId.value));
}

// Stores the new task with its subtasks and queues its creation, then its schedule when its due
// is scheduled; appends the operation ids written to `written`.
void writeWatchTask(SqlConnection& writer, SqlTaskCommentCountChanges& changes,
                    SqlUnreadableRows& unreadable, const domain::UserId& userId,
                    const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
                    const WatchTaskWrite& create, std::vector<sync::LocalOperationId>& written) {
    // The domain rules run before any row of this task is written; a title, note, due or subtask
    // they refuse throws here. The task starts open and unpinned, which lets the next task of the
    // request find it as the first of the list.
    const auto task = local_db::valueOrThrow(domain::TaskLogic::createTask(
        {.appearedAt = std::nullopt,
         .recurrenceDue = std::nullopt,
         .assigneeUserIds = std::nullopt,
         .attachments = std::nullopt,
         .subtasks = create.subtasks,
         .completedAt = std::nullopt,
         .pinnedAt = std::nullopt,
         .createdByUserId = userId,
         .due = create.due,
         .id = create.taskID,
         .listId = listId,
         .note = create.note,
         .onboardingGuide = std::nullopt,
         .orderKey = watchTaskOrderKey(writer, workspaceId, listId, create.operationID),
         .recurrence = std::nullopt,
         .recurrenceEditedAt = std::nullopt,
         .reminders = std::nullopt,
         .scheduleGeneration = std::nullopt,
         .status = domain::TaskStatus::open,
         .title = create.title,
         .titleReadingJa = std::nullopt,
         .workspaceId = workspaceId}));
    const auto version = local_db::kCurrentProjectionVersion;
    SqlAccountTransaction rows(writer, changes, unreadable);
    // Task and subtasks are projected from the same validated task and at the same projection
    // version, so the stored rows agree with each other.
    rows.insertTaskRow(local_db::ProjectionConverter::toTaskProjection(task, version));
    rows.replaceSubtasks(workspaceId, task.id.value,
                         local_db::ProjectionConverter::toSubtaskProjections(task, version));

    // Taken from the validated task, as are the title and note below, so the queued command
    // carries what the rows hold rather than the raw request.
    std::vector<sync::CreateTaskSubtask> subtasks;
    for (const domain::Subtask& subtask : task.subtasks) {
        subtasks.push_back({.subtaskId = subtask.id, .text = subtask.text});
    }
    // The creation is queued ahead of the schedule update, which refers to a task that the
    // creation introduces.
    appendQueuedTaskMutation(
        writer,
        {sync::CreateTaskCommand{.origin = create.origin,
                                 .listId = listId,
                                 .note = task.note,
                                 .readingLanguageHint = create.readingLanguageHint,
                                 .title = task.title,
                                 .subtasks = std::move(subtasks)}},
        create.operationID, task.id, workspaceId);
    written.push_back(create.operationID);
    if (std::holds_alternative<domain::ScheduledDue>(create.due)) {
        // The row already carries the due; the server learns it from this update, which leaves
        // the recurrence as it is (the new task has none to clear).
        appendQueuedTaskMutation(
            writer, {sync::UpdateTaskScheduleCommand{.due = create.due, .reminders = {}}},
            create.scheduleOperationID, task.id, workspaceId);
        // Reported only when the update was queued; for a task without a scheduled due the
        // schedule id stays unused.
        written.push_back(create.scheduleOperationID);
    }
}

// What a watch request writes: the creations not yet known, last to first, and whether the
// deletion runs (its task stored, or created by this request).
struct PlannedWatchWrites {
    // These point into the caller's vector, which must outlive the plan and stay unchanged while
    // it is used.
    std::vector<const WatchTaskWrite*> creates;
    bool deletes = false;
    // The ids this request would write, in writing order; requireFreshOperationIds checks exactly
    // these.
    std::vector<sync::LocalOperationId> operationIds;
};

// Decides what to write without writing. Going last to first keeps the order of the request, since
// each new task is placed above the previous one: for A, B, C the writes are C, then B above it,
// then A on top, and the list reads A, B, C. When a task id occurs twice, the later entry is the
// one kept.
PlannedWatchWrites planWatchWrites(SqlConnection& writer, const domain::WorkspaceId& workspaceId,
                                   const std::vector<WatchTaskWrite>& creates,
                                   const std::optional<domain::TaskId>& deleting,
                                   const std::optional<sync::LocalOperationId>& deletionID) {
    PlannedWatchWrites planned;
    std::set<std::string> createdTaskIds;
    for (const WatchTaskWrite& create : creates | std::views::reverse) {
        // The set catches a repeat within the request, which the database cannot show yet because
        // nothing planned has been stored.
        if (createdTaskIds.contains(create.taskID.value) ||
            hasWatchTaskRecord(writer, workspaceId, create.taskID)) {
            continue;
        }
        createdTaskIds.insert(create.taskID.value);
        planned.creates.push_back(&create);
        // Must mirror writeWatchTask: one id for the creation and a second one for a scheduled
        // due. An id written there but not listed here would escape the freshness check.
        planned.operationIds.push_back(create.operationID);
        if (std::holds_alternative<domain::ScheduledDue>(create.due)) {
            planned.operationIds.push_back(create.scheduleOperationID);
        }
    }
    // A deletion needs both the task and an operation id; with either one absent it is not
    // planned.
    if (deleting && deletionID) {
        // A task created by this request has no row yet, so the set is asked first. Otherwise only
        // a stored row counts: when a request is replayed after its deletion, the row is gone and
        // no second deletion is queued.
        planned.deletes =
            createdTaskIds.contains(deleting->value) ||
            writer.fetchOne("SELECT 1 FROM tasks WHERE workspace_id = ? AND id = ?",
                            {boundText(workspaceId.value), boundText(deleting->value)});
        if (planned.deletes) {
            planned.operationIds.push_back(*deletionID);
        }
    }
    return planned;
}

// The operation ids come from the watch: one that repeats another of the request or a queued
// entry would make the outbox address two rows by one id, so the request is refused whole.
void requireFreshOperationIds(SqlConnection& writer, const PlannedWatchWrites& planned) {
    // Runs before the first write, so a refused request has stored nothing. Skipped creations
    // contribute no ids, which lets a replay pass even while its earlier entries are still in the
    // outbox.
    std::set<std::string> seen;
    for (const sync::LocalOperationId& operationId : planned.operationIds) {
        // The insertion fails for an id already seen in this request, such as a creation and its
        // schedule sharing one id; the query then covers entries already in the outbox.
        if (!seen.insert(operationId.value).second ||
            writer.fetchOne("SELECT 1 FROM outbox WHERE local_operation_id = ?",
                            {boundText(operationId.value)})) {
            throw local_db::LocalRepositoryWriteError::transactionFailed();
        }
    }
}

}  // namespace

// Answers whether all the tasks are already known, using a single read for the whole list and
// stopping at the first unknown one. An empty list gives true.
bool SqlAccountDriver::hasWatchTaskRecords(const domain::WorkspaceId& workspaceId,
                                           const std::vector<domain::TaskId>& taskIds) {
    return pool_->read([&](SqlConnection& reader) {
        return std::ranges::all_of(taskIds, [&](const domain::TaskId& taskId) {
            return hasWatchTaskRecord(reader, workspaceId, taskId);
        });
    });
}

// Checks access, plans, checks the operation ids, then writes the creations and last the deletion.
// The returned ids follow the order of writing; a replay that finds everything known returns none.
std::vector<sync::LocalOperationId> SqlAccountDriver::writeWatchTasks(
    const domain::UserId& userId, const domain::WorkspaceId& workspaceId,
    const domain::ListId& listId, const std::vector<WatchTaskWrite>& creates,
    const std::optional<domain::TaskId>& deleting,
    const std::optional<sync::LocalOperationId>& deletionID) {
    std::vector<sync::LocalOperationId> written;
    write([&](SqlConnection& writer, SqlTaskCommentCountChanges& changes) {
        requireWorkspaceAccess(writer, userId, workspaceId, *unreadable_);
        // Checked even when all the creations turn out to be known, while a request that only
        // deletes does not need its list to exist.
        if (!creates.empty()) {
            requireStoredList(writer, workspaceId, listId, *unreadable_);
        }
        const auto planned = planWatchWrites(writer, workspaceId, creates, deleting, deletionID);
        requireFreshOperationIds(writer, planned);
        for (const WatchTaskWrite* create : planned.creates) {
            writeWatchTask(writer, changes, *unreadable_, userId, workspaceId, listId, *create,
                           written);
        }
        // Leaves the lambda only; the ids of the creations written above are still returned.
        if (!planned.deletes) {
            return;
        }
        // Read after the creations, so a task created by this same request is found too. The list
        // comes from the row because the task may sit in another list than the one named for the
        // creations.
        const auto stored =
            writer.fetchOne("SELECT list_id FROM tasks WHERE workspace_id = ? AND id = ?",
                            {boundText(workspaceId.value), boundText(deleting->value)});
        if (!stored) {
            return;
        }
        // The deletion is held to the stored task's own list, so that list must pass the same
        // check as the target of a creation.
        requireStoredList(writer, workspaceId, domain::ListId{readTextColumn(*stored, "list_id")},
                          *unreadable_);
        // The local row goes and the command for the server is queued in the same write. Both
        // optionals hold a value here, as a deletion is planned only when they do.
        SqlAccountTransaction(writer, changes, *unreadable_)
            .deleteTask(workspaceId, deleting->value);
        appendQueuedTaskMutation(writer, {sync::DeleteTaskCommand{}}, *deletionID, *deleting,
                                 workspaceId);
        written.push_back(*deletionID);
    });
    return written;
}

}  // namespace quorla::persistence
