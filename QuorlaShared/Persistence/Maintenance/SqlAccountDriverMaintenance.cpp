// The account driver's reads and writes for the background maintenance and the support counts.
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Domain/Time/Instant.h"
#include "FirestoreContract/FirestoreDocumentPath.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/SyncStore/SyncStoreAnswers.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/Account/SqlAccountTransaction.h"
#include "Persistence/Maintenance/CompletedRecurringTasks.h"
#include "Persistence/Maintenance/StrayTaskDocuments.h"
#include "Persistence/Maintenance/TouchedTaskDocuments.h"
#include "Persistence/Rows/ProjectionRowDecoders.h"
#include "Persistence/Rows/RowDecoding.h"

namespace quorla::persistence {
namespace {

// Converts the row by itself, with the converter's three other inputs empty, so callers must not
// rely on task parts that those would fill. A failed conversion throws, which lets the row readers
// it is passed to report the row as unreadable.
domain::Task taskOfRow(const SqlRow& row) {
    return local_db::valueOrThrow(
        local_db::ProjectionConverter::fromTaskProjection(decodeTaskRow(row), {}, {}, {}));
}

// The same test as the WHERE clause in readCompletedTaskPurgeCandidates, for tasks that have no
// row to select. Change both together, or a task would be purged or kept depending on whether it
// has a row.
bool isPurgeCandidate(const domain::Task& task) {
    return task.status == domain::TaskStatus::completed && !task.recurrence && task.completedAt;
}

// The counterpart of isPurgeCandidate: of the completed tasks with a completion time, those with a
// recurrence come here and those without go to the purge, so no task is a candidate for both.
std::optional<local_db::LocalRecurrenceRepairCandidate> recurrenceRepairCandidateOf(
    const domain::Task& task) {
    if (task.status != domain::TaskStatus::completed || !task.recurrence || !task.completedAt) {
        return std::nullopt;
    }
    return local_db::LocalRecurrenceRepairCandidate{.taskId = task.id,
                                                    .recurrence = *task.recurrence,
                                                    .completedAt = *task.completedAt,
                                                    .recurrenceEditedAt = task.recurrenceEditedAt,
                                                    .scheduleGeneration = task.scheduleGeneration};
}

// What the recurrence repair's observer of one workspace holds of its stray task documents: the
// candidates among them by document id, and the documents it has not checked since.
struct StrayRepairCandidates {
    // Owned here, while the log keeps only a weak pointer: when the last copy of the observer's
    // reader goes, the follower ends and the log drops it.
    std::shared_ptr<TouchedTaskDocumentLog::Follower> unchecked;
    // Held for a whole read, because taking the unchecked names and bringing `byDocument` up to
    // date belong together.
    std::mutex lock;
    // Kept from one read to the next, so that a read only has to look at the documents touched in
    // between.
    std::map<std::string, local_db::LocalRecurrenceRepairCandidate> byDocument;
};

// Checks the stray documents `unchecked` names (every one with the full scan) and keeps the
// candidates among them.
void checkStrayDocuments(SqlConnection& reader, const domain::WorkspaceId& workspaceId,
                         SqlUnreadableRows& unreadable, const UncheckedTaskDocuments& unchecked,
                         StrayRepairCandidates& strays) {
    if (unchecked.all) {
        // A full scan names only what is stray now, so entries of earlier reads must go first or
        // they would stay for good.
        strays.byDocument.clear();
        for (const domain::Task& task : readStrayActiveTasks(reader, workspaceId, unreadable)) {
            if (auto candidate = recurrenceRepairCandidateOf(task)) {
                // The task's id serves as the document id, so the entry is found again when a
                // later read checks that document by name.
                strays.byDocument.insert_or_assign(task.id.value, std::move(*candidate));
            }
        }
        return;
    }
    for (const std::string& documentId : unchecked.documentIds) {
        // None covers several cases alike: the task has gained a row, its document is gone or no
        // longer active, a pending deletion removes it, or it does not read.
        const auto task = readStrayActiveTask(reader, workspaceId, documentId, unreadable);
        auto candidate = task ? recurrenceRepairCandidateOf(*task) : std::nullopt;
        if (candidate) {
            strays.byDocument.insert_or_assign(documentId, std::move(*candidate));
        } else {
            // For example, a stray task that gets its row is noted by the insert, reads as none
            // here and is erased, and from then on the row query alone gives it. Without the erase
            // it would be listed twice.
            strays.byDocument.erase(documentId);
        }
    }
}

local_db::LocalRecurrenceRepairState readRecurrenceRepairState(
    SqlConnection& reader, const domain::WorkspaceId& workspaceId, SqlUnreadableRows& unreadable,
    const UncheckedTaskDocuments& unchecked, StrayRepairCandidates& strays) {
    local_db::LocalRecurrenceRepairState state;
    // The rows are read afresh every time, through their partial index; only the stray documents,
    // which have to be parsed, are remembered between reads.
    for (const domain::Task& task :
         fetchReadableRows(reader, kCompletedRecurringTasksQuery, {boundText(workspaceId.value)},
                           kTasksTable, unreadable, taskOfRow)) {
        if (auto candidate = recurrenceRepairCandidateOf(task)) {
            state.candidates.push_back(std::move(*candidate));
        }
    }
    checkStrayDocuments(reader, workspaceId, unreadable, unchecked, strays);
    // Copied, not moved, since the map serves the next read too. Rows and strays are each in id
    // order, but the joined list is not.
    for (const auto& [documentId, candidate] : strays.byDocument) {
        state.candidates.push_back(candidate);
    }
    return state;
}

// Removes one task and everything stored for its two documents, recording the task document's
// confirmed deletion; gives the attachment ids of its row, none when it has no row. A row that
// does not read is reported and kept, with everything of its task.
void purgeTask(SqlConnection& writer, SqlAccountTransaction& transaction,
               SqlUnreadableRows& unreadable, const domain::WorkspaceId& workspaceId,
               const domain::TaskId& taskId, std::vector<domain::AttachmentId>& attachmentIds) {
    // The row is read before anything is deleted, because the attachment ids are known only from
    // it. A task without a row is purged all the same, since a stray task has just its stored
    // documents.
    if (const auto row = writer.fetchOne("SELECT * FROM tasks WHERE workspace_id = ? AND id = ?",
                                         {boundText(workspaceId.value), boundText(taskId.value)})) {
        const auto task = readableRow(*row, kTasksTable, unreadable, taskOfRow);
        if (!task) {
            // Returns before the first write, so nothing of this task has changed.
            return;
        }
        for (const domain::TaskAttachment& attachment : task->attachments) {
            attachmentIds.push_back(attachment.id);
        }
    }
    const std::string taskPath =
        local_db::valueOrThrow(firestore::taskDocumentPath(workspaceId, taskId));
    const std::string commentsPath =
        local_db::valueOrThrow(firestore::taskCommentsDocumentPath(workspaceId, taskId));
    // The deletion is recorded with sequence 0, but an existing record keeps its higher one: a
    // stored 7 stays MAX(7, 0) = 7, while a path without a record gets 0. Lowering it would lose
    // what the earlier record had confirmed.
    writer.execute(
        "INSERT INTO confirmed_deletions (document_path, workspace_id, entity_kind, "
        "mutation_sequence) VALUES (?, ?, 'TASK', 0) ON CONFLICT (document_path) DO UPDATE SET "
        "workspace_id = excluded.workspace_id, entity_kind = excluded.entity_kind, "
        "mutation_sequence = MAX(confirmed_deletions.mutation_sequence, "
        "excluded.mutation_sequence)",
        {boundText(taskPath), boundText(workspaceId.value)});
    transaction.deleteTask(workspaceId, taskId.value);
    // A table name cannot be a bound argument, so it is joined into the text, which is sound only
    // because the names are the literals of this list. The deletion record written above is not
    // among these tables and stays.
    for (const char* table : {"firestore_raw_documents", "sync_failures", "confirmed_placements"}) {
        writer.execute(std::string("DELETE FROM ") + table + " WHERE document_path IN (?, ?)",
                       {boundText(taskPath), boundText(commentsPath)});
    }
}

}  // namespace

std::vector<local_db::LocalCompletedTaskPurgeCandidate>
SqlAccountDriver::readCompletedTaskPurgeCandidates(const domain::WorkspaceId& workspaceId) {
    // Rows and stray documents are read in the same read: in two reads, a task whose row was
    // stored in between could show up in both parts or in neither.
    return pool_->read([&](SqlConnection& reader) {
        auto candidates = fetchReadableRows(
            reader,
            "SELECT workspace_id, id, completed_at_seconds, completed_at_nanoseconds FROM tasks\n"
            "WHERE workspace_id = ? AND status = 'COMPLETED' AND recurrence_json IS NULL\n"
            "    AND completed_at_seconds IS NOT NULL AND completed_at_nanoseconds IS NOT NULL\n"
            "ORDER BY id ASC",
            {boundText(workspaceId.value)}, kTasksTable, *unreadable_, [](const SqlRow& row) {
                // Only four columns are read, so a row whose other columns do not decode can still
                // be a candidate; purgeTask decodes the whole row and then keeps it.
                auto id = local_db::valueOrThrow(
                    domain::Identifiers::createTaskId(readTextColumn(row, "id")));
                const auto seconds = readIntegerColumn(row, "completed_at_seconds");
                const auto nanoseconds = readIntegerColumn(row, "completed_at_nanoseconds");
                return local_db::LocalCompletedTaskPurgeCandidate{
                    .taskId = std::move(id),
                    .completedAt = local_db::valueOrThrow(domain::InstantLogic::createInstant(
                        static_cast<double>(seconds), static_cast<double>(nanoseconds)))};
            });
        // The query above cannot see tasks without a row, so they are added after it; the result
        // as a whole is therefore not sorted by id.
        for (domain::Task& task : readStrayActiveTasks(reader, workspaceId, *unreadable_)) {
            if (isPurgeCandidate(task)) {
                candidates.push_back({.taskId = task.id, .completedAt = *task.completedAt});
            }
        }
        return candidates;
    });
}

std::vector<domain::AttachmentId> SqlAccountDriver::applyCompletedTaskPurge(
    const domain::WorkspaceId& workspaceId, const std::vector<domain::TaskId>& removedTaskIds) {
    std::vector<domain::AttachmentId> attachmentIds;
    // With nothing to remove, no write is begun.
    if (removedTaskIds.empty()) {
        return attachmentIds;
    }
    // One write covers all the tasks, and the attachment ids are handed over only after it has
    // returned. The ids are taken as given, without asking isPurgeCandidate again. A task kept for
    // its unreadable row adds no attachment ids.
    write([&](SqlConnection& writer, SqlTaskCommentCountChanges& changes) {
        SqlAccountTransaction transaction(writer, changes, *unreadable_);
        for (const domain::TaskId& taskId : removedTaskIds) {
            purgeTask(writer, transaction, *unreadable_, workspaceId, taskId, attachmentIds);
        }
    });
    return attachmentIds;
}

// Gives a query whose reader carries its own memory of the stray documents. Copies of the reader
// share that memory, while another call of this method starts a new one with its own follower.
local_db::ReactiveQuery<local_db::LocalRecurrenceRepairState, local_db::LocalRepositoryReadError>
SqlAccountDriver::observeRecurrenceRepairState(const domain::WorkspaceId& workspaceId) {
    // The first read scans every stray document; each later one checks those touched since.
    auto strays = std::make_shared<StrayRepairCandidates>();
    // Followed before the first read, so a change made between that read and the next is not
    // missed.
    strays->unchecked = touchedTasks_->follow(workspaceId);
    // Captures copies of the members it needs instead of `this`, so a read does not go through the
    // driver object.
    return {.reader = [pool = pool_, unreadable = unreadable_, workspaceId,
                       strays]() -> std::expected<local_db::LocalRecurrenceRepairState,
                                                  local_db::LocalRepositoryReadError> {
                // Reads of one observer run one after another; otherwise an older read that
                // finished late could put back a candidate that a newer one had erased.
                const std::lock_guard guard(strays->lock);
                // Taken before the read's snapshot, which then holds every change it names.
                const auto unchecked = strays->unchecked->take();
                try {
                    return pool->read([&](SqlConnection& reader) {
                        return readRecurrenceRepairState(reader, workspaceId, *unreadable,
                                                         unchecked, *strays);
                    });
                } catch (...) {
                    // The names were already taken from the follower, and `byDocument` may be half
                    // updated. Unchecking everything makes the next read clear the map and scan
                    // again, so nothing is lost with the failed read.
                    strays->unchecked->uncheckAll();
                    return std::unexpected(local_db::LocalRepositoryReadError::queryFailed);
                }
            },
            .subscriber =
                [invalidations = invalidations_](std::function<void()> onChange) {
                    return invalidations->subscribe(std::move(onChange));
                }};
}

local_db::SupportRequestLocalWorkspaceCounts SqlAccountDriver::readSupportRequestWorkspaceCounts(
    const domain::WorkspaceId& workspaceId) {
    const auto bound = boundText(workspaceId.value);
    return pool_->read([&](SqlConnection& reader) {
        // The workspace is bound four times, once for each subquery. The join leaves out reminders
        // whose task has no row, and a task with a status other than the two named is in neither
        // task count.
        const auto row = reader.fetchOne(
            "SELECT (SELECT COUNT(*) FROM tasks WHERE workspace_id = ? AND status = 'OPEN') AS "
            "open_tasks, (SELECT COUNT(*) FROM tasks WHERE workspace_id = ? AND status = "
            "'COMPLETED') AS completed_tasks, (SELECT COUNT(*) FROM lists WHERE workspace_id = ?) "
            "AS lists, (SELECT COUNT(*) FROM task_reminders AS reminders INNER JOIN tasks ON "
            "tasks.workspace_id = reminders.workspace_id AND tasks.id = reminders.task_id WHERE "
            "reminders.workspace_id = ?) AS reminders",
            {bound, bound, bound, bound});
        // A SELECT of scalar subqueries without a FROM gives exactly one row, with zeros for an
        // empty workspace, so `row` holds a value.
        return local_db::SupportRequestLocalWorkspaceCounts{
            .openTasks = readIntegerColumn(*row, "open_tasks"),
            .completedTasks = readIntegerColumn(*row, "completed_tasks"),
            .lists = readIntegerColumn(*row, "lists"),
            .reminders = readIntegerColumn(*row, "reminders")};
    });
}

// Counts over all workspaces, unlike the counts above: 3 waiting task changes and 2 waiting list
// changes give 5. Entries in states other than the two named are left out.
std::int64_t SqlAccountDriver::readSupportRequestPendingMutationCount() {
    return pool_->read([](SqlConnection& reader) {
        const auto row = reader.fetchOne(
            "SELECT (SELECT COUNT(*) FROM outbox WHERE state IN ('QUEUED', 'IN_FLIGHT')) + (SELECT "
            "COUNT(*) FROM list_outbox WHERE state IN ('QUEUED', 'IN_FLIGHT')) AS pending");
        return readIntegerColumn(*row, "pending");
    });
}

}  // namespace quorla::persistence
