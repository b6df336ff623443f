// The optimistic commits of the account driver: projection rows and outbox entry in one write.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/Repository/LocalRepositoryWriteError.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/Account/SqlAccountTransaction.h"
#include "Persistence/Outbox/SqlOutboxAppend.h"

namespace quorla::persistence {
namespace {

namespace converter = local_db::ProjectionConverter;

// A workspace holds at most this many lists.
constexpr std::int64_t kMaximumListsPerWorkspace = 100;
// A list deletion takes at most this many tasks along.
constexpr std::int64_t kMaximumTasksOfDeletedList = 400;

// Ends a commit that cannot go through. Thrown inside a `write` body it rolls back everything the
// body has done so far, outbox entry included; the two list deletion commits also call it before
// `write`, when the command itself does not fit, so that no transaction is begun.
[[noreturn]] void failCommit() {
    throw local_db::LocalRepositoryWriteError::transactionFailed();
}

// Looks at the row count of the latest insert, update or delete on the connection, so it has to
// come directly after the statement it checks. Zero (no such row) fails just as two or more do.
void requireOneChange(const SqlConnection& db) {
    if (db.changes() != 1) {
        failCommit();
    }
}

// Takes only the mutation out of the caller's entry and always gives it the queued status.
sync::PendingOutboxEntry<sync::TaskMutation> pendingQueued(const sync::TaskMutation& mutation) {
    return {mutation, sync::OutboxStatus::queued};
}

// The "id" column of every row of the statement.
std::vector<std::string> idsOf(SqlConnection& db, std::string_view sql,
                               const std::vector<local_db::SQLiteValue>& arguments) {
    // Ids come back in the order the statement yields them, repeats included; a caller that
    // compares them with a list needs an ORDER BY or has to sort them.
    std::vector<std::string> ids;
    db.forEachRow(sql, arguments,
                  [&ids](SqlRow&& row) { ids.push_back(readTextColumn(row, "id")); });
    return ids;
}

}  // namespace

// The task row and its three kinds of child rows are converted before `write` is entered, so the
// write transaction spans only the statements. A create inserts them, while every other command
// rewrites the stored task from the whole of `nextTask`, not just the field the command names.
void SqlAccountDriver::commitOptimisticTaskMutation(
    const local_db::CommitOptimisticTaskMutationInput& input) {
    const auto& task = input.nextTask;
    const auto version = local_db::kCurrentProjectionVersion;
    const auto record = converter::toTaskProjection(task, version);
    const auto subtasks = converter::toSubtaskProjections(task, version);
    const auto reminders = converter::toTaskReminderProjections(task, version);
    const auto assignees = converter::toTaskAssigneeProjections(task, version);
    const auto& mutation = input.outboxEntry.mutation;
    write([&](SqlConnection& writer, SqlTaskCommentCountChanges& changes) {
        SqlAccountTransaction rows(writer, changes, *unreadable_);
        if (std::holds_alternative<sync::CreateTaskCommand>(mutation.command.value)) {
            // Every removal of a task removes its child rows with it, so a task that was not
            // stored has none to replace: its own go in with plain inserts.
            rows.insertTaskRow(record);
            for (const auto& row : subtasks) {
                rows.insertSubtaskRow(row);
            }
            for (const auto& row : reminders) {
                rows.insertTaskReminderRow(row);
            }
            for (const auto& row : assignees) {
                rows.insertTaskAssigneeRow(row);
            }
        } else {
            // Null for a command that is not a status change, which then takes `updateTaskRow` and
            // hands over no completion sequence. For a completion, if `nextOutboxSequence` gives
            // 42, the row stores 42 and the entry appended at the end of this body is the one
            // meant to receive it.
            const auto* status = std::get_if<sync::SetTaskStatusCommand>(&mutation.command.value);
            // The task list orders completions without an instant yet by the sequence of their
            // outbox entry, written with the row: nothing below adds to either outbox before it.
            const auto changed = status == nullptr
                                     ? rows.updateTaskRow(record)
                                     : rows.updateTaskRowAndCompletionSequence(
                                           record, status->status == domain::TaskStatus::completed
                                                       ? boundInteger(nextOutboxSequence(writer))
                                                       : local_db::SQLiteValue::null());
            // Zero means the task has no stored row. Failing here keeps child rows and an outbox
            // entry from being written for a task that does not exist locally.
            if (changed != 1) {
                failCommit();
            }
            // The full sets are passed even when empty, so that removing the last subtask,
            // reminder or assignee also reaches the stored rows.
            rows.replaceSubtasks(task.workspaceId, task.id.value, subtasks);
            rows.replaceTaskReminders(task.workspaceId, task.id.value, reminders);
            rows.replaceTaskAssignees(task.workspaceId, task.id.value, assignees);
        }
        appendTaskOutboxEntry(writer, pendingQueued(mutation), std::nullopt);
    });
}

void SqlAccountDriver::commitOptimisticTaskDeletion(
    const local_db::CommitOptimisticTaskDeletionInput& input) {
    write([&](SqlConnection& writer, SqlTaskCommentCountChanges& changes) {
        SqlAccountTransaction(writer, changes, *unreadable_)
            .deleteTask(input.workspaceId, input.taskId.value);
        // This reads the count left by the last statement `deleteTask` ran, so that method has to
        // end with the delete of the task row itself; a child-row delete after it would put the
        // wrong number here. A task already gone gives 0, and no deletion is queued.
        requireOneChange(writer);
        appendTaskOutboxEntry(writer, pendingQueued(input.outboxEntry.mutation), std::nullopt);
    });
}

// `nextComments` is the task's whole comment set after the mutation, not the one comment that
// changed: the stored comments are replaced by it, and a comment missing from it is dropped.
void SqlAccountDriver::commitOptimisticCommentMutation(
    const local_db::CommitOptimisticCommentMutationInput& input) {
    const auto& next = input.nextComments;
    std::vector<local_db::CommentProjectionRecord> records;
    records.reserve(next.comments.size());
    for (const auto& comment : next.comments) {
        records.push_back(
            converter::toCommentProjection(comment, local_db::kCurrentProjectionVersion));
    }
    write([&](SqlConnection& writer, SqlTaskCommentCountChanges& changes) {
        // Checked first because replacing comments does not by itself show whether the task is
        // stored; without it, comments and an outbox entry could be written for a deleted task.
        if (!writer.fetchOne("SELECT id FROM tasks WHERE workspace_id = ? AND id = ?",
                             {boundText(next.workspaceId.value), boundText(next.taskId.value)})) {
            failCommit();
        }
        // `changes` is passed along so that the write path can tell which workspaces need their
        // comment-count callbacks after the commit.
        SqlAccountTransaction(writer, changes, *unreadable_)
            .replaceComments(next.workspaceId, next.taskId.value, records);
        appendTaskOutboxEntry(writer, pendingQueued(input.outboxEntry.mutation), std::nullopt);
    });
}

void SqlAccountDriver::commitOptimisticListMutation(
    const local_db::CommitOptimisticListMutationInput& input) {
    const auto list =
        converter::toListProjection(input.nextList, local_db::kCurrentProjectionVersion);
    const auto& mutation = input.outboxEntry.mutation;
    write([&](SqlConnection& writer, SqlTaskCommentCountChanges&) {
        const auto workspace = boundText(list.workspaceId);
        const auto id = boundText(list.id);
        switch (mutation.command.kind()) {
            case sync::ListMutationCommandKind::createList: {
                const auto count = writer.fetchOne(
                    "SELECT COUNT(*) FROM lists WHERE workspace_id = ?", {workspace});
                // A missing row or a value that is not an integer leaves this null and fails the
                // commit, rather than passing for a count of zero.
                const auto* stored =
                    count ? std::get_if<std::int64_t>(&count->values().front().value) : nullptr;
                // Counted before the insert and in the same transaction: with 99 lists stored the
                // new one becomes the 100th, with 100 stored it is refused.
                if (stored == nullptr || *stored >= kMaximumListsPerWorkspace) {
                    failCommit();
                }
                writer.execute(
                    "INSERT INTO lists (id, workspace_id, name, order_key, projection_version) "
                    "VALUES (?, ?, ?, ?, ?)",
                    {id, workspace, boundText(list.name), boundText(list.orderKey),
                     boundInteger(list.projectionVersion)});
                break;
            }
            case sync::ListMutationCommandKind::renameList:
                // A rename stores the order key of `nextList` together with the name, while a move
                // below leaves the stored name alone. Neither touches the projection version.
                writer.execute(
                    "UPDATE lists SET name = ?, order_key = ? WHERE workspace_id = ? AND id = ?",
                    {boundText(list.name), boundText(list.orderKey), workspace, id});
                requireOneChange(writer);
                break;
            case sync::ListMutationCommandKind::moveList:
                writer.execute("UPDATE lists SET order_key = ? WHERE workspace_id = ? AND id = ?",
                               {boundText(list.orderKey), workspace, id});
                requireOneChange(writer);
                break;
            // Deletions have their own commits, which also deal with the tasks of the list. The
            // throw leaves the switch, so the append below is never reached for them.
            case sync::ListMutationCommandKind::deleteListAndMoveTasks:
            case sync::ListMutationCommandKind::deleteListWithTasks:
                failCommit();
        }
        appendListOutboxEntry(writer, mutation);
    });
}

void SqlAccountDriver::commitOptimisticListDeletion(const sync::QueuedListOutboxEntry& entry) {
    const auto& mutation = entry.mutation;
    const auto* deletion =
        std::get_if<sync::ListMutationCommand::DeleteListWithTasks>(&mutation.command.value);
    if (deletion == nullptr) {
        failCommit();
    }
    write([&](SqlConnection& writer, SqlTaskCommentCountChanges& changes) {
        const auto workspace = boundText(mutation.workspaceId.value);
        const auto list = boundText(mutation.listId.value);
        // Asks for a list other than this one, so the workspace's last list is refused. It does
        // not show that the list itself is stored; the row count after `deleteList` does that.
        const auto others =
            writer.fetchOne("SELECT EXISTS(SELECT 1 FROM lists WHERE workspace_id = ? AND id != ?)",
                            {workspace, list});
        if (!others || others->values().front() != local_db::SQLiteValue::integer(1)) {
            failCommit();
        }
        // Reading one id past the maximum is enough to detect an oversized list: 400 tasks give
        // 400 ids and pass, 1000 tasks give 401 and fail without reading the rest.
        const auto taskIds =
            idsOf(writer, "SELECT id FROM tasks WHERE workspace_id = ? AND list_id = ? LIMIT ?",
                  {workspace, list, boundInteger(kMaximumTasksOfDeletedList + 1)});
        if (std::ssize(taskIds) > kMaximumTasksOfDeletedList ||
            (deletion->requireEmpty && !taskIds.empty())) {
            failCommit();
        }
        SqlAccountTransaction rows(writer, changes, *unreadable_);
        // Each task goes through `deleteTask` rather than one statement over the list, so that its
        // child rows are removed with it.
        for (const auto& taskId : taskIds) {
            rows.deleteTask(mutation.workspaceId, taskId);
        }
        rows.deleteList(mutation.workspaceId, mutation.listId.value);
        requireOneChange(writer);
        appendListOutboxEntry(writer, mutation);
    });
}

void SqlAccountDriver::commitOptimisticListDeletionAndTaskMove(
    const local_db::CommitOptimisticListDeletionAndTaskMoveInput& input) {
    const auto& mutation = input.outboxEntry.mutation;
    const auto* move = std::get_if<sync::DeleteListAndMoveTasksCommand>(&mutation.command.value);
    if (move == nullptr || input.sourceListId == input.destinationListId) {
        failCommit();
    }
    write([&](SqlConnection& writer, SqlTaskCommentCountChanges&) {
        const auto workspace = boundText(input.workspaceId.value);
        const auto source = boundText(input.sourceListId.value);
        const auto destination = boundText(input.destinationListId.value);
        // Both lists have to be stored in this workspace. The statement promises no order, hence
        // the sorting of both sides before they are compared; a missing list leaves one id fewer
        // and fails.
        auto listIds = idsOf(writer, "SELECT id FROM lists WHERE workspace_id = ? AND id IN (?, ?)",
                             {workspace, source, destination});
        std::ranges::sort(listIds);
        auto expectedListIds = std::vector{input.sourceListId.value, input.destinationListId.value};
        std::ranges::sort(expectedListIds);
        if (listIds != expectedListIds) {
            failCommit();
        }
        const auto taskIds = idsOf(
            writer,
            "SELECT id FROM tasks WHERE workspace_id = ? AND list_id = ? ORDER BY order_key ASC, "
            "id ASC",
            {workspace, source});
        const auto& orders = move->provisionalTaskOrders;
        // Equal sizes are also what makes the indexing in the loop below valid.
        if (std::ssize(taskIds) > kMaximumTasksOfDeletedList || taskIds.size() != orders.size()) {
            failCommit();
        }
        // Compares position by position, so stored tasks b, a against orders for a, b fail
        // although the set is the same. A task added, removed or reordered since the command was
        // built therefore stops the commit before any row is changed.
        for (std::size_t index = 0; index < orders.size(); ++index) {
            if (taskIds[index] != orders[index].taskId.value) {
                failCommit();
            }
        }
        // The source list in the condition means a task is moved only out of that list, and each
        // order has to move exactly one row. Child rows are not touched, as the task keeps its id
        // and workspace.
        for (const auto& order : orders) {
            writer.execute(
                "UPDATE tasks SET list_id = ?, order_key = ? WHERE workspace_id = ? AND id = ? AND "
                "list_id = ?",
                {destination, boundText(order.orderKey.value), workspace,
                 boundText(order.taskId.value), source});
            requireOneChange(writer);
        }
        // Comes after the moves, when no task is left in the source list, so only the list row
        // goes.
        writer.execute("DELETE FROM lists WHERE workspace_id = ? AND id = ?", {workspace, source});
        requireOneChange(writer);
        appendListOutboxEntry(writer, mutation);
    });
}

}  // namespace quorla::persistence
