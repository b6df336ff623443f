/*
 * Serves an account's reads and writes from one connection pool. Every write here goes through
 * `writeNotifyingIf`, which runs the body in the pool's write, adds the documents waiting for a
 * rebuild, and only after success records the touched tasks and notifies subscribers. Reads borrow
 * a reader from the pool and pass the shared record of unreadable rows along, so what a read finds
 * there can be stored by a later write. The transaction objects given to callers live only as long
 * as the body they are passed to.
 */
#include "Persistence/Account/SqlAccountDriver.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QLoggingCategory>

#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlDatabaseError.h"
#include "Persistence/Account/SqlAccountTransaction.h"
#include "Persistence/Outbox/SqlListOutboxTransaction.h"
#include "Persistence/Outbox/SqlTaskOutboxTransaction.h"
#include "Persistence/Rows/AccountRowDecoders.h"
#include "Persistence/Rows/ProjectionRowDecoders.h"
#include "Persistence/Rows/RawDocumentPageRead.h"
#include "Persistence/Rows/RowDecoding.h"
#include "Persistence/Rows/TaskChildRowsRead.h"

namespace quorla::persistence {
namespace {

Q_LOGGING_CATEGORY(accountWriteLog, "quorla.persistence.write")

}  // namespace

SqlAccountDriver::SqlAccountDriver(std::shared_ptr<SqlConnectionPool> pool,
                                   std::function<void()> beforeWrite)
    : pool_(std::move(pool)), beforeWrite_(std::move(beforeWrite)) {}

// The body returns whether subscribers are to be told and collects in its second argument the
// workspaces whose comment counts changed. An exception from it leaves through here after the
// pool's write has ended, with nothing recorded and nobody notified.
void SqlAccountDriver::writeNotifyingIf(
    const std::function<bool(SqlConnection&, SqlTaskCommentCountChanges&)>& body) {
    SqlTaskCommentCountChanges changes;
    std::vector<TouchedTaskDocument> touched;
    bool notifies = false;
    // From the first write on that finds the tables; kept once committed.
    bool noting = notesTouchedTasks_;
    std::set<std::string> toRebuild;
    try {
        pool_->write([&](SqlConnection& writer) {
            beforeWrite_();
            // Works on the local copy: if this write fails, the member stays false and the next
            // write tries again.
            if (!noting) {
                noting = noteTouchedTaskDocuments(writer);
            }
            notifies = body(writer, changes);
            // After the body, which may have forgotten every stale document (an opening that made
            // the projection fresh): the projection rows found unreadable so far are rebuilt by
            // the next opening.
            toRebuild = unreadable_->takeDocumentsToRebuild();
            // These rows go in with the body's own changes, so both are kept or lost together. OR
            // IGNORE lets a path that is already listed pass instead of failing the whole write.
            for (const std::string& path : toRebuild) {
                writer.execute(
                    "INSERT OR IGNORE INTO projection_stale_documents (document_path) VALUES (?)",
                    {boundText(path)});
            }
            if (noting) {
                // Read on the writer before the write ends, so the list covers the body's changes
                // and belongs to this write alone.
                touched = takeTouchedTaskDocuments(writer);
            }
            // Asked a second time once the work is done: if it throws now, the body's changes do
            // not get through either.
            beforeWrite_();
        });
    } catch (const SqlDatabaseError& error) {
        // The one trace of the cause: above this layer a failed write is only a failed write.
        qCWarning(accountWriteLog, "a write to the account database %s failed: SQLite code %d: %s",
                  pool_->file().c_str(), error.resultCode(), error.message().c_str());
        // The documents were taken out of the shared record but their rows did not reach the
        // table, so they go back for the next write. When the failure came before they were taken,
        // the set is empty and nothing changes.
        unreadable_->keepDocumentsToRebuild(toRebuild);
        throw;
    } catch (...) {
        // Other exceptions, such as those a body throws on purpose, pass on without a log line but
        // hand the documents back in the same way.
        unreadable_->keepDocumentsToRebuild(toRebuild);
        throw;
    }
    // From here on the write stands. These steps are outside the try, so an exception in one of
    // them neither logs a failed write nor hands back documents that are already stored.
    if (noting) {
        notesTouchedTasks_ = true;
    }
    // Before the notification, so that a subscriber who asks its follower at once finds these
    // tasks. It also happens when the body wants no notification.
    touchedTasks_->record(touched);
    if (notifies) {
        invalidations_->notifyCommitted(changes.workspaceIds);
    }
}

// For documents found by reads when no other write is due. The check spares the writer a write
// with nothing to store.
void SqlAccountDriver::recordDocumentsToRebuild() {
    if (!unreadable_->hasDocumentsToRebuild()) {
        return;
    }
    // The body is empty because the shared path stores the documents itself; false, since no
    // projection row has changed for subscribers.
    writeNotifyingIf([](SqlConnection&, SqlTaskCommentCountChanges&) { return false; });
}

// Notifies after every successful write, even if the body changed nothing.
void SqlAccountDriver::write(
    const std::function<void(SqlConnection&, SqlTaskCommentCountChanges&)>& body) {
    writeNotifyingIf([&body](SqlConnection& writer, SqlTaskCommentCountChanges& changes) {
        body(writer, changes);
        return true;
    });
}

void SqlAccountDriver::outboxTransaction(
    const std::function<void(local_db::LocalTaskOutboxTransaction&)>& body) {
    writeNotifyingIf([&body, this](SqlConnection& writer, SqlTaskCommentCountChanges& changes) {
        SqlTaskOutboxTransaction transaction(writer, changes, *unreadable_);
        body(transaction);
        // Asked after the body, when the answer is final. A body that leaves the projection alone
        // is committed without waking subscribers.
        return transaction.projectionWasUpdated();
    });
}

void SqlAccountDriver::listOutboxTransaction(
    const std::function<void(local_db::LocalListOutboxTransaction&)>& body) {
    writeNotifyingIf([&body, this](SqlConnection& writer, SqlTaskCommentCountChanges& changes) {
        SqlListOutboxTransaction transaction(writer, changes, *unreadable_);
        body(transaction);
        // As for tasks: the body's effect on the projection decides whether subscribers hear of
        // it.
        return transaction.projectionWasUpdated();
    });
}

void SqlAccountDriver::transaction(
    const std::function<void(local_db::LocalInitialSyncTransaction&)>& body) {
    write([&body, this](SqlConnection& writer, SqlTaskCommentCountChanges& changes) {
        SqlAccountTransaction transaction(writer, changes, *unreadable_);
        // The start and finish calls must enclose the body. If the body throws, the finish is
        // skipped and the exception ends the write, so a half-applied page is not kept.
        transaction.startSyncPageWrites();
        body(transaction);
        transaction.finishSyncPageWrites();
    });
}

void SqlAccountDriver::reportUnreadableRow(const local_db::LocalUnreadableRow& row) {
    unreadable_->report(row);
}

std::vector<local_db::LocalUnreadableRow> SqlAccountDriver::unreadableRows() const {
    return unreadable_->rows();
}

local_db::ReactiveQuerySubscription SqlAccountDriver::subscribe(
    local_db::LocalSyncChangeCallback onChange) {
    return invalidations_->subscribe(std::move(onChange));
}

local_db::ReactiveQuerySubscription SqlAccountDriver::subscribeTaskCommentCounts(
    const domain::WorkspaceId& workspaceId, local_db::LocalSyncChangeCallback onChange) {
    return invalidations_->subscribeTaskCommentCounts(workspaceId, std::move(onChange));
}

std::size_t SqlAccountDriver::changeRegistrationCount() const {
    return invalidations_->registrationCount();
}

std::shared_ptr<local_db::TouchedTaskFollower> SqlAccountDriver::followTouchedTasks(
    const domain::WorkspaceId& workspaceId) {
    return touchedTasks_->follow(workspaceId);
}

// For changes that did not come through this driver's writes: there is no list of tasks or
// workspaces to go by, so everything counts as touched. As after a write, the followers are marked
// before the subscribers are called.
void SqlAccountDriver::invalidateExternalChanges() {
    touchedTasks_->recordAll();
    invalidations_->notifyAll();
}

// True says that the reads did run together; a failure among them leaves as an exception, not as
// false.
bool SqlAccountDriver::readInOneSnapshot(const std::function<void()>& reads) {
    pool_->readTogether(reads);
    return true;
}

std::optional<local_db::LocalRawDocumentRecord> SqlAccountDriver::readRawDocument(
    const std::string& documentPath) {
    return pool_->read([&documentPath, this](SqlConnection& reader) {
        return readStoredRawDocument(reader, documentPath, *unreadable_);
    });
}

std::vector<local_db::SubtaskProjectionRecord> SqlAccountDriver::readSubtasks(
    const domain::WorkspaceId& workspaceId, const std::string& taskId) {
    return pool_->read([&](SqlConnection& reader) {
        // The arguments are bound in the order of the question marks. Ordering by id after
        // `order_key` gives subtasks with equal keys the same order on each read.
        return fetchReadableRows(
            reader,
            "SELECT * FROM subtasks WHERE workspace_id = ? AND task_id = ? ORDER "
            "BY order_key ASC, id ASC",
            {boundText(workspaceId.value), boundText(taskId)}, kSubtasksTable, *unreadable_,
            decodeSubtaskRow);
    });
}

std::vector<local_db::TaskAssigneeProjectionRecord> SqlAccountDriver::readTaskAssignees(
    const domain::WorkspaceId& workspaceId, const std::string& taskId) {
    return pool_->read([&](SqlConnection& reader) {
        return fetchReadableRows(
            reader,
            "SELECT * FROM task_assignees WHERE workspace_id = ? AND task_id = ? "
            "ORDER BY user_id ASC",
            {boundText(workspaceId.value), boundText(taskId)}, kTaskAssigneesTable, *unreadable_,
            decodeTaskAssigneeRow);
    });
}

std::vector<local_db::TaskReminderProjectionRecord> SqlAccountDriver::readTaskReminders(
    const domain::WorkspaceId& workspaceId, const std::string& taskId) {
    return pool_->read([&](SqlConnection& reader) {
        return fetchReadableRows(
            reader,
            "SELECT * FROM task_reminders WHERE workspace_id = ? AND task_id = ? "
            "ORDER BY id ASC",
            {boundText(workspaceId.value), boundText(taskId)}, kTaskRemindersTable, *unreadable_,
            decodeTaskReminderRow);
    });
}

std::vector<local_db::LocalTaskChildRows> SqlAccountDriver::readTaskChildRows(
    const std::vector<local_db::TaskProjectionRecord>& tasks) {
    // No tasks means no rows, so no reader is borrowed.
    if (tasks.empty()) {
        return {};
    }
    return pool_->read([&](SqlConnection& reader) {
        // Qualified, because inside this method the plain name finds the member and not the free
        // function.
        return persistence::readTaskChildRows(reader, tasks, *unreadable_);
    });
}

std::unordered_map<domain::TaskId, std::int64_t> SqlAccountDriver::readTaskCommentCounts(
    const domain::WorkspaceId& workspaceId) {
    // Only tasks with at least one comment appear: with three comments on one task and none on
    // another, the map holds the first with 3 and lacks the second, which callers must take as 0.
    return pool_->read([&](SqlConnection& reader) {
        std::unordered_map<domain::TaskId, std::int64_t> counts;
        // A task id that is no text names no task; the comments reads report such rows.
        for (const auto& row : reader.fetchAll(
                 "SELECT task_id, COUNT(*) AS comment_count FROM comments WHERE workspace_id = ? "
                 "AND typeof(task_id) = 'text' GROUP BY task_id",
                 {boundText(workspaceId.value)})) {
            // GROUP BY yields each task id once, so `emplace` never meets a key it would have to
            // drop.
            counts.emplace(domain::TaskId{readTextColumn(row, "task_id")},
                           readIntegerColumn(row, "comment_count"));
        }
        return counts;
    });
}

std::vector<local_db::CommentProjectionRecord> SqlAccountDriver::readComments(
    const domain::WorkspaceId& workspaceId, const std::string& taskId) {
    return pool_->read([&](SqlConnection& reader) {
        // Seconds come before nanoseconds, so 10 s 7 ns sorts ahead of 11 s 0 ns; the id settles
        // comments of the same instant.
        return fetchReadableRows(
            reader,
            "SELECT * FROM comments WHERE workspace_id = ? AND task_id = ? ORDER "
            "BY created_at_seconds ASC, created_at_nanoseconds ASC, id ASC",
            {boundText(workspaceId.value), boundText(taskId)}, kCommentsTable, *unreadable_,
            decodeCommentRow);
    });
}

std::optional<local_db::ListProjectionRecord> SqlAccountDriver::readList(
    const domain::WorkspaceId& workspaceId, const std::string& listId) {
    // Both ids are needed to pick the row: a list with this id in another workspace is not found.
    return pool_->read([&](SqlConnection& reader) {
        return fetchReadableRow(reader, "SELECT * FROM lists WHERE workspace_id = ? AND id = ?",
                                {boundText(workspaceId.value), boundText(listId)}, kListsTable,
                                *unreadable_, decodeListRow);
    });
}

std::vector<local_db::ListProjectionRecord> SqlAccountDriver::readLists(
    const domain::WorkspaceId& workspaceId) {
    return pool_->read([&](SqlConnection& reader) {
        return fetchReadableRows(
            reader, "SELECT * FROM lists WHERE workspace_id = ? ORDER BY order_key ASC, id ASC",
            {boundText(workspaceId.value)}, kListsTable, *unreadable_, decodeListRow);
    });
}

std::vector<local_db::MembershipProjectionRecord> SqlAccountDriver::readMemberships(
    const domain::WorkspaceId& workspaceId) {
    return pool_->read([&](SqlConnection& reader) {
        return fetchReadableRows(
            reader, "SELECT * FROM memberships WHERE workspace_id = ? ORDER BY user_id ASC",
            {boundText(workspaceId.value)}, kMembershipsTable, *unreadable_, decodeMembershipRow);
    });
}

std::optional<local_db::TaskProjectionRecord> SqlAccountDriver::readTask(
    const domain::WorkspaceId& workspaceId, const std::string& taskId) {
    return pool_->read([&](SqlConnection& reader) {
        return fetchReadableRow(reader, "SELECT * FROM tasks WHERE workspace_id = ? AND id = ?",
                                {boundText(workspaceId.value), boundText(taskId)}, kTasksTable,
                                *unreadable_, decodeTaskRow);
    });
}

std::optional<local_db::UserProjectionRecord> SqlAccountDriver::readUser(
    const domain::UserId& userId) {
    return pool_->read([&](SqlConnection& reader) {
        return fetchReadableRow(reader, "SELECT * FROM users WHERE id = ?",
                                {boundText(userId.value)}, kUsersTable, *unreadable_,
                                decodeUserRow);
    });
}

std::vector<local_db::UserWorkspaceAccessRecord> SqlAccountDriver::readUserWorkspaceAccess(
    const domain::UserId& userId) {
    // Goes by user across all workspaces, unlike `readMemberships`, which goes by workspace across
    // its users.
    return pool_->read([&](SqlConnection& reader) {
        return fetchReadableRows(
            reader,
            "SELECT * FROM user_workspace_access WHERE user_id = ? ORDER BY workspace_id ASC",
            {boundText(userId.value)}, kUserWorkspaceAccessTable, *unreadable_,
            decodeUserWorkspaceAccessRow);
    });
}

std::optional<local_db::WorkspaceProjectionRecord> SqlAccountDriver::readWorkspace(
    const domain::WorkspaceId& workspaceId) {
    return pool_->read([&](SqlConnection& reader) {
        return fetchReadableRow(reader, "SELECT * FROM workspaces WHERE id = ?",
                                {boundText(workspaceId.value)}, kWorkspacesTable, *unreadable_,
                                decodeWorkspaceRow);
    });
}

}  // namespace quorla::persistence
