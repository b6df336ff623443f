/*
 * Keeps a whole sync store in memory behind the driver and transaction interfaces, so that reads,
 * writes and change notices work without a database. The current state is an immutable snapshot
 * behind a shared pointer. Reads take that pointer under a short lock, then filter and sort copies
 * of the rows, so they do not wait for a transaction body to finish. A transaction edits a private
 * copy through InMemoryTransaction, and the copy replaces the snapshot in one step once the body
 * returns. The subscribers concerned are called last, after both locks are released.
 */
#include "LocalDBModel/testing/SyncStore/InMemoryLocalInitialSyncDriver.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "LocalDBModel/SyncStore/ChangeCallbacks.h"
#include "LocalDBModel/SyncStore/Ledgers/CursorRecordMerge.h"
#include "SyncContract/Cursor/CursorLogic.h"
#include "SyncContract/Outbox/OutboxEntry.h"

namespace quorla::local_db::testing {
namespace {

using State = SyncStoreState;

// Both ids must match, so rows of an equal task id in another workspace are left alone. Works for
// any row type with workspaceId and taskId, which is why subtasks, comments, reminders and
// assignees all share it.
bool inWorkspaceTask(const auto& row, const domain::WorkspaceId& workspaceId,
                     const std::string& taskId) {
    return row.workspaceId.value == workspaceId.value && row.taskId.value == taskId;
}

// Returns copies in stored order. Callers can sort, cut or hand out the result without touching
// the shared snapshot, and the result stays valid after the snapshot is released.
template <class Row>
std::vector<Row> filtered(const std::vector<Row>& rows, const auto& keep) {
    std::vector<Row> result;
    std::ranges::copy_if(rows, std::back_inserter(result), keep);
    return result;
}

// Returns a copy of the first match in stored order, or nothing. Where rows share a key, the one
// stored earlier wins.
template <class Row>
std::optional<Row> firstMatching(const std::vector<Row>& rows, const auto& matches) {
    const auto found = std::ranges::find_if(rows, matches);
    return found == rows.end() ? std::nullopt : std::optional(*found);
}

template <class Row>
void eraseWhere(std::vector<Row>& rows, const auto& matches) {
    std::erase_if(rows, matches);
}

// The id breaks ties between equal order keys. Without it std::ranges::sort, which is not stable,
// could return such rows in a different order from one read to the next.
constexpr auto byOrderKeyThenId = [](const auto& lhs, const auto& rhs) {
    return std::tie(lhs.orderKey.value, lhs.id.value) < std::tie(rhs.orderKey.value, rhs.id.value);
};

// A completion time counts as known only when both halves are stored. Seconds without nanoseconds
// gives nothing, while a stored 0 in either half is a real value.
std::optional<domain::Instant> completedAt(const TaskProjectionRecord& task) {
    if (!task.completedAtSeconds || !task.completedAtNanoseconds) {
        return std::nullopt;
    }
    return domain::Instant{.seconds = *task.completedAtSeconds,
                           .nanoseconds = *task.completedAtNanoseconds};
}

// Looks at the status alone, so a task can be completed and still have no known completion time.
// The completed-task reads below treat that combination as a case of its own.
bool isCompleted(const TaskProjectionRecord& task) {
    return task.status.value == domain::toRawValue(domain::TaskStatus::completed);
}

// Lists the evictions of one workspace with the lowest generation first. The driver passes its
// committed snapshot and the transaction its working copy, so inside a transaction the result
// includes that transaction's own writes and removals.
std::vector<LocalAttachmentCacheEvictionRecord> pendingEvictionsOf(
    const State& state, const domain::WorkspaceId& workspaceId) {
    auto rows = filtered(state.pendingAttachmentCacheEvictions,
                         [&](const auto& record) { return record.workspaceId() == workspaceId; });
    std::ranges::stable_sort(rows, {}, &LocalAttachmentCacheEvictionRecord::generation);
    return rows;
}

// Sorting by workspace id makes the result independent of the order in which
// replaceUserWorkspaceAccess appended the rows.
std::vector<UserWorkspaceAccessRecord> accessOf(const State& state, const domain::UserId& userId) {
    auto rows = filtered(state.userWorkspaceAccess,
                         [&](const auto& row) { return row.userId.value == userId.value; });
    std::ranges::sort(rows, {}, [](const auto& row) { return row.workspaceId.value; });
    return rows;
}

// The table name and the key built from the path identify the report. The driver drops a report
// whose table and key it already holds, so reading the same bad path many times leaves one entry.
void reportUnreadableRawDocument(LocalInitialSyncDriver& driver, const std::string& path) {
    driver.reportUnreadableRow({.table = "firestore_raw_documents",
                                .key = unreadableRowKey({{"document_path", path}}),
                                .reason = "stored unreadable"});
}

// None for a path never stored and, reported, for an unreadable row.
std::optional<LocalRawDocumentRecord> rawDocumentOf(const State& state, const std::string& path,
                                                    LocalInitialSyncDriver& driver) {
    // The unreadable set is checked before the readable map, so a path found in both is reported
    // and yields nothing.
    if (state.unreadableRawDocuments.contains(path)) {
        reportUnreadableRawDocument(driver, path);
        return std::nullopt;
    }
    const auto found = state.rawDocuments.find(path);
    return found == state.rawDocuments.end() ? std::nullopt : std::optional(found->second);
}

// Reads one page of raw documents by merging two path-ordered tables. With readable paths a and c,
// unreadable path b and a limit of 2, the first page is a, b; asking again after b gives c.
// Unreadable paths take up places in the page, so a caller can page past them by path. A limit of
// zero or less gives an empty page.
std::vector<LocalRawDocumentReadResult> rawDocumentsAfter(
    const State& state, const std::optional<std::string>& afterPath, std::int64_t limit,
    LocalInitialSyncDriver& driver) {
    const auto& readable = state.rawDocuments;
    const auto& unreadable = state.unreadableRawDocuments;
    // upper_bound makes afterPath exclusive, so the last path of one page can be passed in for the
    // next without being repeated. The path itself need not exist any more. Without afterPath both
    // iterators start at the beginning.
    auto nextReadable = afterPath ? readable.upper_bound(*afterPath) : readable.begin();
    auto nextUnreadable = afterPath ? unreadable.upper_bound(*afterPath) : unreadable.begin();
    std::vector<LocalRawDocumentReadResult> results;
    // Both tables are ordered by path; the page takes the smaller path of the two each time.
    while (std::cmp_less(results.size(), limit)) {
        // Once one table runs out, the other supplies the rest of the page. The end checks come
        // first because an iterator at the end must not be dereferenced for the comparison.
        const bool readableLeft = nextReadable != readable.end();
        const bool unreadableLeft = nextUnreadable != unreadable.end();
        if (readableLeft && (!unreadableLeft || nextReadable->first < *nextUnreadable)) {
            results.push_back(LocalRawDocumentReadResult{nextReadable++->second});
        } else if (unreadableLeft) {
            // The report is made before the iterator moves on in the next statement, so both the
            // report and the result name the same path.
            reportUnreadableRawDocument(driver, *nextUnreadable);
            results.push_back(
                LocalRawDocumentReadResult{LocalUnreadableRawDocument{{*nextUnreadable++}}});
        } else {
            break;
        }
    }
    return results;
}

// Replaces the whole row in place or appends it, so an updated row keeps its position. Fields that
// the new row leaves empty are not filled from the old one. Only the first row with the same key
// is replaced, which relies on keys being unique in the table.
template <class Row>
void upsertByKey(std::vector<Row>& rows, const Row& row, const auto& sameKey) {
    const auto found =
        std::ranges::find_if(rows, [&](const Row& each) { return sameKey(each, row); });
    if (found == rows.end()) {
        rows.push_back(row);
    } else {
        *found = row;
    }
}

// Orders completed tasks: unknown completion first (highest local sequence first), then newest
// completion first, then id.
auto completedTaskOrder(const State& state) {
    // The comparator keeps a reference to the state for its sequence lookups, so the state must
    // outlive the sort. Example: tasks with no completion time and sequences 7 and 3 come first in
    // that order, then a task completed at second 200, then one completed at second 100.
    return [&state](const TaskProjectionRecord& lhs, const TaskProjectionRecord& rhs) {
        const auto lhsAt = completedAt(lhs);
        const auto rhsAt = completedAt(rhs);
        // If just one side has a known time, the unknown side goes first. Past this check both are
        // known or both are unknown, so testing lhs alone is enough below.
        if (lhsAt.has_value() != rhsAt.has_value()) {
            return !lhsAt.has_value();
        }
        if (!lhsAt) {
            // A task without a stored sequence counts as 0 and so sorts behind tasks with positive
            // sequences. Two such tasks tie here and fall through to the id comparison.
            const auto sequence = [&state](const TaskProjectionRecord& task) {
                const auto found =
                    state.localCompletionSequences.find({task.workspaceId.value, task.id.value});
                return found == state.localCompletionSequences.end() ? std::int64_t{0}
                                                                     : found->second;
            };
            if (sequence(lhs) != sequence(rhs)) {
                return sequence(lhs) > sequence(rhs);
            }
        } else if (*lhsAt != *rhsAt) {
            // The operands are swapped to put the later completion first. Nanoseconds decide
            // between completions in the same second.
            return std::tie(rhsAt->seconds, rhsAt->nanoseconds) <
                   std::tie(lhsAt->seconds, lhsAt->nanoseconds);
        }
        return lhs.id.value < rhs.id.value;
    };
}

// The sort position of a task, in the same form as the paging cursor. Sorting and paging both use
// it, so a cursor taken from the last row of one page lines up with the order of the next.
PreviousCompletedTaskCursor previousCompletedPosition(const TaskProjectionRecord& task) {
    return PreviousCompletedTaskCursor{.completedAt = completedAt(task), .taskID = task.id.value};
}

// Selects the completed tasks of a list that belong to its earlier history. The count and the
// paged read both go through here, so they agree on which tasks are included. readVisibleListTasks
// returns no completed task when hidesImmediately is set, and in that case every completed task
// lands here.
std::vector<TaskProjectionRecord> previousCompletedTasksOf(const State& state,
                                                           const domain::WorkspaceId& workspaceId,
                                                           const std::string& listId,
                                                           const domain::Instant& completedThrough,
                                                           bool hidesImmediately) {
    auto rows = filtered(state.tasks, [&](const TaskProjectionRecord& task) {
        if (task.workspaceId.value != workspaceId.value || task.listId.value != listId ||
            !isCompleted(task)) {
            return false;
        }
        const auto at = completedAt(task);
        // With hidesImmediately set the time does not matter, and tasks with no known time are
        // included. Otherwise the time must be known and the bound is inclusive: with
        // completedThrough at 100 seconds and 0 nanoseconds, a task at exactly 100/0 is in and one
        // at 100/1 is out.
        return hidesImmediately ||
               (at && std::tie(at->seconds, at->nanoseconds) <=
                          std::tie(completedThrough.seconds, completedThrough.nanoseconds));
    });
    std::ranges::sort(rows, previousCompletedTaskPrecedes, previousCompletedPosition);
    return rows;
}

// Applies the writes of one transaction to the working copy that transaction() owns, so its reads
// see its earlier writes while other readers still see the old snapshot. It holds references only
// and must not outlive that call. No method here adds outbox rows, confirmed deletions, completion
// sequences or unreadable paths, so setState is the way to seed them.
class InMemoryTransaction final : public LocalInitialSyncTransaction {
public:
    InMemoryTransaction(State& state, LocalInitialSyncDriver& driver)
        : state_(state), driver_(driver) {}

    // Goes straight to the driver rather than into the working copy, so a report remains even when
    // the transaction body later throws and its writes are dropped.
    void reportUnreadableRow(const LocalUnreadableRow& row) override {
        driver_.reportUnreadableRow(row);
    }

    // Workspaces whose comments this transaction may have changed. transaction() compares them
    // with the subscribers that follow comment counts. An entry says a comment write or delete was
    // made, not that a count really changed.
    [[nodiscard]] const std::set<std::string>& commentWorkspaces() const {
        return commentWorkspaces_;
    }

    void clearCollectionRereadPending(const domain::WorkspaceId& workspaceId,
                                      sync::SyncCollection collection) override {
        // Uses find rather than operator[] so that clearing the flag for a collection never synced
        // does not create an empty cursor row.
        const auto found = state_.syncCursors.find({workspaceId.value, collection});
        if (found != state_.syncCursors.end()) {
            found->second.rereadPending = false;
        }
    }
    // Returns true when the eviction is no longer pending, whether it was removed now or was
    // already gone. It returns false when a record with the same workspace and generation but
    // other contents is stored. For example, if generation 4 was rewritten after the caller read
    // it, the newer record stays and the caller gets false.
    bool removePendingAttachmentCacheEviction(
        const LocalAttachmentCacheEvictionRecord& record) override {
        if (std::erase(state_.pendingAttachmentCacheEvictions, record) == 1) {
            return true;
        }
        return std::ranges::none_of(state_.pendingAttachmentCacheEvictions, [&](const auto& each) {
            return each.workspaceId() == record.workspaceId() &&
                   each.generation() == record.generation();
        });
    }
    void deletePendingAttachmentCacheEvictions(const domain::WorkspaceId& workspaceId) override {
        eraseWhere(state_.pendingAttachmentCacheEvictions,
                   [&](const auto& each) { return each.workspaceId() == workspaceId; });
    }
    void deleteSyncFailure(const std::string& documentPath) override {
        state_.syncFailures.erase(documentPath);
    }
    // Removes the list row only. Tasks that name this list stay and have to be deleted or moved
    // separately.
    void deleteList(const domain::WorkspaceId& workspaceId, const std::string& listId) override {
        eraseWhere(state_.lists, [&](const auto& row) {
            return row.workspaceId.value == workspaceId.value && row.id.value == listId;
        });
    }
    void deletePendingWorkspaceArtifactCleanup(const domain::UserId& userId,
                                               const domain::WorkspaceId& workspaceId) override {
        state_.pendingWorkspaceArtifactCleanups.erase({userId.value, workspaceId.value});
    }
    // Removes the task together with the rows that hang off it, since nothing else here cascades
    // from a task to its children. Raw documents, outbox rows and confirmed placements or
    // deletions are kept. The workspace is marked even if the task had no comments, so a
    // comment-count subscriber may be called without a change.
    void deleteTask(const domain::WorkspaceId& workspaceId, const std::string& taskId) override {
        const auto ofTask = [&](const auto& row) {
            return inWorkspaceTask(row, workspaceId, taskId);
        };
        eraseWhere(state_.subtasks, ofTask);
        eraseWhere(state_.comments, ofTask);
        eraseWhere(state_.taskReminders, ofTask);
        eraseWhere(state_.taskAssignees, ofTask);
        eraseWhere(state_.tasks, [&](const auto& row) {
            return row.workspaceId.value == workspaceId.value && row.id.value == taskId;
        });
        state_.localCompletionSequences.erase({workspaceId.value, taskId});
        commentWorkspaces_.insert(workspaceId.value);
    }
    // Clears the workspace's rows table by table, as these containers have no foreign keys to do
    // it. A table added to the state later with a workspace id needs a line here as well. User
    // rows and pending artifact cleanups stay; a cleanup is removed by its own delete method.
    void deleteWorkspace(const domain::WorkspaceId& workspaceId) override {
        const std::string& id = workspaceId.value;
        const auto ofWorkspace = [&](const auto& row) { return row.workspaceId.value == id; };
        state_.attachmentCacheEvictionCursors.erase(id);
        eraseWhere(state_.subtasks, ofWorkspace);
        eraseWhere(state_.comments, ofWorkspace);
        eraseWhere(state_.taskReminders, ofWorkspace);
        eraseWhere(state_.taskAssignees, ofWorkspace);
        // For the keyed maps the workspace is read from the stored record, because the key is a
        // document path and does not give the workspace id directly.
        std::erase_if(state_.confirmedDeletions,
                      [&](const auto& entry) { return entry.second.workspaceId.value == id; });
        std::erase_if(state_.confirmedPlacements,
                      [&](const auto& entry) { return entry.second.workspaceId.value == id; });
        // Outbox rows hold raw SQLite values instead of typed ids, so the id is wrapped as text
        // before comparing. A row whose stored value is not that text does not match.
        eraseWhere(state_.taskOutbox,
                   [&](const auto& row) { return row.workspaceId == SQLiteValue::text(id); });
        eraseWhere(state_.listOutbox,
                   [&](const auto& row) { return row.workspaceId == SQLiteValue::text(id); });
        deletePendingAttachmentCacheEvictions(workspaceId);
        eraseWhere(state_.tasks, ofWorkspace);
        std::erase_if(state_.localCompletionSequences,
                      [&](const auto& entry) { return entry.first.first == id; });
        eraseWhere(state_.lists, ofWorkspace);
        eraseWhere(state_.memberships, ofWorkspace);
        std::erase_if(state_.syncCursors,
                      [&](const auto& entry) { return entry.first.first == id; });
        // The workspace is optional on failures and raw documents. Entries without one belong to
        // no workspace and survive this delete.
        std::erase_if(state_.syncFailures, [&](const auto& entry) {
            return entry.second.workspaceId && entry.second.workspaceId->value == id;
        });
        std::erase_if(state_.rawDocuments, [&](const auto& entry) {
            return entry.second.workspaceId && entry.second.workspaceId->value == id;
        });
        eraseWhere(state_.userWorkspaceAccess, ofWorkspace);
        eraseWhere(state_.workspaces, [&](const auto& row) { return row.id.value == id; });
        commentWorkspaces_.insert(id);
    }
    std::optional<LocalAttachmentCacheEvictionCursorRecord> readAttachmentCacheEvictionCursor(
        const domain::WorkspaceId& workspaceId) override {
        const auto found = state_.attachmentCacheEvictionCursors.find(workspaceId.value);
        return found == state_.attachmentCacheEvictionCursors.end() ? std::nullopt
                                                                    : std::optional(found->second);
    }
    std::vector<LocalAttachmentCacheEvictionRecord> readPendingAttachmentCacheEvictions(
        const domain::WorkspaceId& workspaceId) override {
        return pendingEvictionsOf(state_, workspaceId);
    }
    void insertPendingWorkspaceArtifactCleanup(const domain::UserId& userId,
                                               const domain::WorkspaceId& workspaceId) override {
        state_.pendingWorkspaceArtifactCleanups.insert({userId.value, workspaceId.value});
    }
    void writeAttachmentCacheEvictionCursor(
        const LocalAttachmentCacheEvictionCursorRecord& record) override {
        state_.attachmentCacheEvictionCursors.insert_or_assign(record.workspaceId.value, record);
    }
    void writePendingAttachmentCacheEviction(
        const LocalAttachmentCacheEvictionRecord& record) override {
        // Workspace and generation together form the key. Writing the same generation again
        // replaces the pending record rather than queueing a second one, and
        // removePendingAttachmentCacheEviction depends on that.
        upsertByKey(state_.pendingAttachmentCacheEvictions, record,
                    [](const auto& lhs, const auto& rhs) {
                        return lhs.workspaceId() == rhs.workspaceId() &&
                               lhs.generation() == rhs.generation();
                    });
    }
    std::optional<LocalRawDocumentRecord> readRawDocument(
        const std::string& documentPath) override {
        return rawDocumentOf(state_, documentPath, driver_);
    }
    std::vector<LocalRawDocumentReadResult> readRawDocumentsAfter(
        const std::optional<std::string>& afterPath, std::int64_t limit) override {
        return rawDocumentsAfter(state_, afterPath, limit, driver_);
    }
    std::optional<LocalConfirmedDeletionRecord> readConfirmedDeletion(
        const std::string& documentPath) override {
        const auto found = state_.confirmedDeletions.find(documentPath);
        return found == state_.confirmedDeletions.end() ? std::nullopt
                                                        : std::optional(found->second);
    }
    std::optional<LocalConfirmedPlacementRecord> readConfirmedPlacement(
        const std::string& documentPath) override {
        const auto found = state_.confirmedPlacements.find(documentPath);
        return found == state_.confirmedPlacements.end() ? std::nullopt
                                                         : std::optional(found->second);
    }
    // Merges a confirmed placement so that results arriving late cannot move a task back. With
    // revision 5 and sequence 9 stored, a record with revision 6 and sequence 7 leaves revision 6
    // and its list and order key, but sequence 9. A record with revision 4 and sequence 12 changes
    // only the sequence, to 12.
    void writeConfirmedPlacement(const LocalConfirmedPlacementRecord& record) override {
        const auto [found, inserted] =
            state_.confirmedPlacements.try_emplace(record.documentPath.value, record);
        if (inserted) {
            return;
        }
        LocalConfirmedPlacementRecord& stored = found->second;
        // List, order key and revision change together, since they describe one placement. An
        // equal revision keeps the stored values, so applying the same record twice has no further
        // effect.
        if (record.placementRevision > stored.placementRevision) {
            stored.listId = record.listId;
            stored.orderKey = record.orderKey;
            stored.placementRevision = record.placementRevision;
        }
        // Outside the revision check on purpose of the merge rule: the sequence rises to the
        // larger value even when the placement itself is older.
        stored.mutationSequence = std::max(stored.mutationSequence, record.mutationSequence);
    }
    std::vector<LocalTaskOutboxRow> readTaskOutboxRows(const domain::WorkspaceId& workspaceId,
                                                       const std::string& taskId) override {
        // Workspace and task are compared as SQLite text values, as in deleteWorkspace. The stable
        // sort then puts lower sequences first and leaves rows with equal sequences in stored
        // order.
        auto rows = filtered(state_.taskOutbox, [&](const LocalTaskOutboxRow& row) {
            return row.workspaceId == SQLiteValue::text(workspaceId.value) &&
                   row.taskId == SQLiteValue::text(taskId);
        });
        std::ranges::stable_sort(rows, outboxSequenceOrder);
        return rows;
    }
    std::vector<LocalListOutboxRow> readListOutboxRows(
        const domain::WorkspaceId& workspaceId) override {
        auto rows = filtered(state_.listOutbox, [&](const LocalListOutboxRow& row) {
            return row.workspaceId == SQLiteValue::text(workspaceId.value);
        });
        std::ranges::stable_sort(rows, outboxSequenceOrder);
        return rows;
    }
    std::vector<UserWorkspaceAccessRecord> readUserWorkspaceAccess(
        const domain::UserId& userId) override {
        return accessOf(state_, userId);
    }
    void replaceSubtasks(const domain::WorkspaceId& workspaceId, const std::string& taskId,
                         const std::vector<SubtaskProjectionRecord>& rows) override {
        replaceTaskRows(state_.subtasks, workspaceId, taskId, rows);
    }
    void replaceTaskAssignees(const domain::WorkspaceId& workspaceId, const std::string& taskId,
                              const std::vector<TaskAssigneeProjectionRecord>& rows) override {
        replaceTaskRows(state_.taskAssignees, workspaceId, taskId, rows);
    }
    void replaceTaskReminders(const domain::WorkspaceId& workspaceId, const std::string& taskId,
                              const std::vector<TaskReminderProjectionRecord>& rows) override {
        replaceTaskRows(state_.taskReminders, workspaceId, taskId, rows);
    }
    // The one replace method that also marks the workspace, because comment-count subscribers
    // follow comments and not subtasks, assignees or reminders.
    void replaceComments(const domain::WorkspaceId& workspaceId, const std::string& taskId,
                         const std::vector<CommentProjectionRecord>& rows) override {
        replaceTaskRows(state_.comments, workspaceId, taskId, rows);
        commentWorkspaces_.insert(workspaceId.value);
    }
    // Drops the cursor and the projected rows of one collection so that it can be read again from
    // the start. The cursor row carries the completed and reread flags too, so
    // readCollectionProgress then returns its defaults.
    void resetCollection(const domain::WorkspaceId& workspaceId,
                         sync::SyncCollection collection) override {
        state_.syncCursors.erase({workspaceId.value, collection});
        const auto ofWorkspace = [&](const auto& row) {
            return row.workspaceId.value == workspaceId.value;
        };
        switch (collection) {
            // Resetting lists does not touch the tasks in them; those belong to the tasks
            // collection and have their own cursor.
            case sync::SyncCollection::lists:
                eraseWhere(state_.lists, ofWorkspace);
                return;
            case sync::SyncCollection::tasks:
                // Subtasks, comments, reminders and assignees go with the tasks, otherwise they
                // would remain as rows without a task. The cursor of the comments collection is
                // not reset along with them.
                eraseWhere(state_.subtasks, ofWorkspace);
                eraseWhere(state_.comments, ofWorkspace);
                eraseWhere(state_.taskReminders, ofWorkspace);
                eraseWhere(state_.taskAssignees, ofWorkspace);
                eraseWhere(state_.tasks, ofWorkspace);
                commentWorkspaces_.insert(workspaceId.value);
                return;
            case sync::SyncCollection::comments:
                eraseWhere(state_.comments, ofWorkspace);
                commentWorkspaces_.insert(workspaceId.value);
                return;
        }
    }
    // Swaps the full membership set of a workspace. An empty vector removes all its members. The
    // rows are appended as given, so the caller must pass rows of this workspace only, without
    // duplicates.
    void replaceMemberships(const domain::WorkspaceId& workspaceId,
                            const std::vector<MembershipProjectionRecord>& rows) override {
        eraseWhere(state_.memberships,
                   [&](const auto& row) { return row.workspaceId.value == workspaceId.value; });
        state_.memberships.insert(state_.memberships.end(), rows.begin(), rows.end());
    }
    void replaceUserWorkspaceAccess(const domain::UserId& userId,
                                    const std::vector<UserWorkspaceAccessRecord>& rows) override {
        eraseWhere(state_.userWorkspaceAccess,
                   [&](const auto& row) { return row.userId.value == userId.value; });
        state_.userWorkspaceAccess.insert(state_.userWorkspaceAccess.end(), rows.begin(),
                                          rows.end());
    }
    // Merges instead of overwriting: CursorRecordMerge gets the stored position, or nothing on the
    // first write, and decides what the new position is.
    void writeSyncCursor(const LocalSyncCursorRecord& record) override {
        const auto key = std::pair(record.workspaceId.value, record.collection);
        const auto found = state_.syncCursors.find(key);
        const auto stored = found == state_.syncCursors.end()
                                ? std::nullopt
                                : std::optional(found->second.position);
        // operator[] creates the row on the first write. Only position is assigned, so a pending
        // reread flag on an existing row survives until clearCollectionRereadPending clears it.
        state_.syncCursors[key].position = CursorRecordMerge::mergeCursorRecord(stored, record);
    }
    void writeSyncFailure(const LocalSyncFailureRecord& record) override {
        state_.syncFailures.insert_or_assign(record.documentPath.value, record);
    }
    void upsertList(const ListProjectionRecord& row) override {
        upsertByKey(state_.lists, row, sameWorkspaceAndId);
    }
    void upsertRawDocument(const LocalRawDocumentRecord& record) override {
        state_.rawDocuments.insert_or_assign(record.documentPath.value, record);
    }
    void upsertTask(const TaskProjectionRecord& row) override {
        upsertByKey(state_.tasks, row, sameWorkspaceAndId);
    }
    void upsertUser(const UserProjectionRecord& row) override {
        upsertByKey(state_.users, row,
                    [](const auto& lhs, const auto& rhs) { return lhs.id.value == rhs.id.value; });
    }
    void upsertWorkspace(const WorkspaceProjectionRecord& row) override {
        upsertByKey(state_.workspaces, row,
                    [](const auto& lhs, const auto& rhs) { return lhs.id.value == rhs.id.value; });
    }

private:
    // Sequences are SQLite values and may hold something other than an integer, so get_if is used
    // and two rows are ordered only when both hold integers.
    static constexpr auto outboxSequenceOrder = [](const auto& lhs, const auto& rhs) {
        const auto* lhsSequence = std::get_if<std::int64_t>(&lhs.sequence.value);
        const auto* rhsSequence = std::get_if<std::int64_t>(&rhs.sequence.value);
        return lhsSequence != nullptr && rhsSequence != nullptr && *lhsSequence < *rhsSequence;
    };
    static constexpr auto sameWorkspaceAndId = [](const auto& lhs, const auto& rhs) {
        return lhs.workspaceId.value == rhs.workspaceId.value && lhs.id.value == rhs.id.value;
    };
    // Removes all rows of one task and appends the new ones, so rows missing from the input are
    // deleted and an empty input clears the task. The new rows are not checked against workspaceId
    // and taskId; a row of another task would be stored and would not be removed by the next
    // replace.
    template <class Row>
    static void replaceTaskRows(std::vector<Row>& stored, const domain::WorkspaceId& workspaceId,
                                const std::string& taskId, const std::vector<Row>& rows) {
        eraseWhere(stored,
                   [&](const Row& row) { return inWorkspaceTask(row, workspaceId, taskId); });
        stored.insert(stored.end(), rows.begin(), rows.end());
    }

    State& state_;
    LocalInitialSyncDriver& driver_;
    std::set<std::string> commentWorkspaces_;
};

}  // namespace

// Returns a full copy, which the caller may change freely without affecting the driver.
SyncStoreState InMemoryLocalInitialSyncDriver::state() const {
    const std::scoped_lock lock(mutex_);
    return *state_;
}

// Installs a complete state without calling any subscriber. The shared object is built before the
// lock is taken, which keeps that work out of the locked section. Reads that already hold the
// previous snapshot finish on it.
void InMemoryLocalInitialSyncDriver::setState(SyncStoreState state) {
    auto stored = std::make_shared<const State>(std::move(state));
    const std::scoped_lock lock(mutex_);
    state_ = std::move(stored);
}

// Counts task and list mutations that still have to be settled, across all workspaces. Only the
// queued and in-flight states count, and a row whose state is not text is passed over.
std::int64_t InMemoryLocalInitialSyncDriver::pendingMutationCount() {
    const auto snapshot = readableState();
    const State& state = *snapshot;
    const auto pending = [](const auto& row) {
        const auto text = row.state.text();
        return text && (*text == domain::toRawValue(sync::OutboxStatus::queued) ||
                        *text == domain::toRawValue(sync::OutboxStatus::inFlight));
    };
    return std::ranges::count_if(state.taskOutbox, pending) +
           std::ranges::count_if(state.listOutbox, pending);
}

// All four counts come from one snapshot, so a commit in between cannot make them disagree. A
// status that is neither open nor completed adds to neither task count.
SupportRequestLocalWorkspaceCounts InMemoryLocalInitialSyncDriver::workspaceCounts(
    const domain::WorkspaceId& workspaceId) {
    const auto snapshot = readableState();
    const State& state = *snapshot;
    const auto inWorkspace = [&](const auto& row) {
        return row.workspaceId.value == workspaceId.value;
    };
    const auto completedTasks = std::ranges::count_if(
        state.tasks, [&](const auto& task) { return inWorkspace(task) && isCompleted(task); });
    const auto openTasks = std::ranges::count_if(state.tasks, [&](const auto& task) {
        return inWorkspace(task) &&
               task.status.value == domain::toRawValue(domain::TaskStatus::open);
    });
    // A reminder counts only if its task exists in the same workspace, so leftover reminders are
    // ignored. any_of makes each reminder count at most once.
    const auto reminders = std::ranges::count_if(state.taskReminders, [&](const auto& reminder) {
        return inWorkspace(reminder) &&
               std::ranges::any_of(state.tasks, [&](const TaskProjectionRecord& task) {
                   return inWorkspaceTask(reminder, workspaceId, task.id.value) &&
                          inWorkspace(task);
               });
    });
    return SupportRequestLocalWorkspaceCounts{
        .openTasks = openTasks,
        .completedTasks = completedTasks,
        .lists = std::ranges::count_if(state.lists, inWorkspace),
        .reminders = reminders};
}

// Only the pointer is copied under the lock. The state behind it is const and is replaced rather
// than edited, so a caller can go on reading its snapshot while a transaction commits a new one. A
// method that looks at several tables should take one snapshot and keep it.
std::shared_ptr<const SyncStoreState> InMemoryLocalInitialSyncDriver::readableState() {
    const std::scoped_lock lock(mutex_);
    return state_;
}

std::vector<LocalUnreadableRow> InMemoryLocalInitialSyncDriver::unreadableRows() const {
    const std::scoped_lock lock(mutex_);
    return unreadableRows_;
}

// Keeps the first report for each table and key, so a later report with another reason is dropped.
// It locks mutex_ itself, and for that reason transaction() does not hold mutex_ while the body
// runs.
void InMemoryLocalInitialSyncDriver::reportUnreadableRow(const LocalUnreadableRow& row) {
    const std::scoped_lock lock(mutex_);
    const bool known = std::ranges::any_of(unreadableRows_, [&row](const LocalUnreadableRow& each) {
        return each.table == row.table && each.key == row.key;
    });
    if (!known) {
        unreadableRows_.push_back(row);
    }
}

// There is no index to rebuild, since readTaskSearchMatches scans the normalized text stored on
// the rows at each query.
void InMemoryLocalInitialSyncDriver::reindexTaskSearchProjections() {
    readableState();
}

std::vector<SubtaskProjectionRecord> InMemoryLocalInitialSyncDriver::readSubtasks(
    const domain::WorkspaceId& workspaceId, const std::string& taskId) {
    auto rows = filtered(readableState()->subtasks, [&](const auto& row) {
        return inWorkspaceTask(row, workspaceId, taskId);
    });
    std::ranges::sort(rows, byOrderKeyThenId);
    return rows;
}

std::vector<TaskAssigneeProjectionRecord> InMemoryLocalInitialSyncDriver::readTaskAssignees(
    const domain::WorkspaceId& workspaceId, const std::string& taskId) {
    auto rows = filtered(readableState()->taskAssignees, [&](const auto& row) {
        return inWorkspaceTask(row, workspaceId, taskId);
    });
    std::ranges::sort(rows, {}, [](const auto& row) { return row.userId.value; });
    return rows;
}

std::vector<TaskReminderProjectionRecord> InMemoryLocalInitialSyncDriver::readTaskReminders(
    const domain::WorkspaceId& workspaceId, const std::string& taskId) {
    auto rows = filtered(readableState()->taskReminders, [&](const auto& row) {
        return inWorkspaceTask(row, workspaceId, taskId);
    });
    std::ranges::sort(rows, {}, [](const auto& row) { return row.id.value; });
    return rows;
}

// Only tasks with at least one comment get an entry, so a missing task id means zero. Comments are
// counted by the task id they carry, whether or not that task is stored.
std::unordered_map<domain::TaskId, std::int64_t>
InMemoryLocalInitialSyncDriver::readTaskCommentCounts(const domain::WorkspaceId& workspaceId) {
    std::unordered_map<domain::TaskId, std::int64_t> counts;
    for (const auto& row : readableState()->comments) {
        if (row.workspaceId.value == workspaceId.value) {
            ++counts[domain::TaskId{row.taskId.value}];
        }
    }
    return counts;
}

std::vector<CommentProjectionRecord> InMemoryLocalInitialSyncDriver::readComments(
    const domain::WorkspaceId& workspaceId, const std::string& taskId) {
    auto rows = filtered(readableState()->comments, [&](const auto& row) {
        return inWorkspaceTask(row, workspaceId, taskId);
    });
    // Oldest comment first, with nanoseconds and then the id deciding between comments of the same
    // second, so the order is the same on each read.
    std::ranges::sort(rows, [](const auto& lhs, const auto& rhs) {
        return std::tie(lhs.createdAtSeconds, lhs.createdAtNanoseconds, lhs.id.value) <
               std::tie(rhs.createdAtSeconds, rhs.createdAtNanoseconds, rhs.id.value);
    });
    return rows;
}

std::optional<LocalRawDocumentRecord> InMemoryLocalInitialSyncDriver::readRawDocument(
    const std::string& documentPath) {
    return rawDocumentOf(*readableState(), documentPath, *this);
}

// Tells three cases apart: no stored row gives the defaults, a row without a full position gives
// its flags but no cursor, and a full position gives flags and cursor. It throws when the stored
// position cannot be turned into a valid cursor, so bad data is not mistaken for a collection that
// has yet to start.
LocalSyncCollectionProgress InMemoryLocalInitialSyncDriver::readCollectionProgress(
    const domain::WorkspaceId& workspaceId, sync::SyncCollection collection) {
    const auto snapshot = readableState();
    const State& state = *snapshot;
    const auto found = state.syncCursors.find({workspaceId.value, collection});
    if (found == state.syncCursors.end()) {
        return LocalSyncCollectionProgress{};
    }
    const SyncCursorRow& row = found->second;
    LocalSyncCollectionProgress progress{.cursor = std::nullopt,
                                         .initialSyncCompleted = row.position.initialSyncCompleted,
                                         .rereadPending = row.rereadPending};
    const StoredCursorPosition& position = row.position;
    // A cursor needs the document id and both halves of the time. If one is missing the flags are
    // still returned, so a collection can be marked complete without having a position.
    if (!position.documentId || !position.updatedAtSeconds || !position.updatedAtNanoseconds) {
        return progress;
    }
    // The stored values are put through the same factory functions that validate ids, times and
    // cursors, rather than copied into a cursor unchecked.
    const auto workspace = domain::Identifiers::createWorkspaceId(workspaceId.value);
    const auto updatedAt =
        domain::InstantLogic::createInstant(static_cast<double>(*position.updatedAtSeconds),
                                            static_cast<double>(*position.updatedAtNanoseconds));
    if (!workspace || !updatedAt) {
        throw std::runtime_error("stored cursor position breaks the cursor rules");
    }
    auto cursor = sync::CursorLogic::createSyncCursor(
        sync::CreateSyncCursorInput{.collection = collection,
                                    .documentId = position.documentId->value,
                                    .updatedAt = *updatedAt,
                                    .workspaceId = *workspace});
    if (!cursor) {
        throw std::runtime_error("stored cursor position breaks the cursor rules");
    }
    progress.cursor = std::move(*cursor);
    return progress;
}

std::optional<ListProjectionRecord> InMemoryLocalInitialSyncDriver::readList(
    const domain::WorkspaceId& workspaceId, const std::string& listId) {
    return firstMatching(readableState()->lists, [&](const auto& row) {
        return row.workspaceId.value == workspaceId.value && row.id.value == listId;
    });
}

std::vector<ListProjectionRecord> InMemoryLocalInitialSyncDriver::readLists(
    const domain::WorkspaceId& workspaceId) {
    auto rows = filtered(readableState()->lists, [&](const auto& row) {
        return row.workspaceId.value == workspaceId.value;
    });
    std::ranges::sort(rows, byOrderKeyThenId);
    return rows;
}

std::vector<MembershipProjectionRecord> InMemoryLocalInitialSyncDriver::readMemberships(
    const domain::WorkspaceId& workspaceId) {
    auto rows = filtered(readableState()->memberships, [&](const auto& row) {
        return row.workspaceId.value == workspaceId.value;
    });
    std::ranges::sort(rows, {}, [](const auto& row) { return row.userId.value; });
    return rows;
}

// Compares whole seconds with an exclusive bound. With seconds at 1000, a task due at 999 is
// returned and one due at 1000 is not, whatever its nanoseconds. Any status other than completed
// passes.
std::vector<TaskProjectionRecord> InMemoryLocalInitialSyncDriver::readOpenTasksDueBefore(
    const domain::WorkspaceId& workspaceId, std::int64_t seconds) {
    auto rows = filtered(readableState()->tasks, [&](const TaskProjectionRecord& task) {
        if (task.workspaceId.value != workspaceId.value || isCompleted(task)) {
            return false;
        }
        // A due date decides alone. Only a task without one falls back to its appearance time, and
        // then only if it recurs: with a bound of 1000, a recurring undated task that appeared at
        // 900 is returned, while a task due at 1500 is not, even if it appeared at 900.
        if (task.dueAtSeconds) {
            return *task.dueAtSeconds < seconds;
        }
        return task.recurrenceJson.has_value() && task.appearedAtSeconds &&
               *task.appearedAtSeconds < seconds;
    });
    // An empty optional compares less than a set one, so recurring tasks without a due date come
    // before all dated ones.
    std::ranges::sort(rows, [](const auto& lhs, const auto& rhs) {
        return std::tie(lhs.dueAtSeconds, lhs.dueAtNanoseconds, lhs.orderKey.value, lhs.id.value) <
               std::tie(rhs.dueAtSeconds, rhs.dueAtNanoseconds, rhs.orderKey.value, rhs.id.value);
    });
    return rows;
}

std::vector<PendingWorkspaceArtifactCleanupRecord>
InMemoryLocalInitialSyncDriver::readPendingWorkspaceArtifactCleanups(const domain::UserId& userId) {
    std::vector<PendingWorkspaceArtifactCleanupRecord> records;
    for (const auto& [user, workspace] : readableState()->pendingWorkspaceArtifactCleanups) {
        if (user == userId.value) {
            records.push_back(
                {.userId = domain::UserId{user}, .workspaceId = domain::WorkspaceId{workspace}});
        }
    }
    return records;
}

std::vector<LocalAttachmentCacheEvictionRecord>
InMemoryLocalInitialSyncDriver::readPendingAttachmentCacheEvictions(
    const domain::WorkspaceId& workspaceId) {
    return pendingEvictionsOf(*readableState(), workspaceId);
}

std::vector<domain::WorkspaceId>
InMemoryLocalInitialSyncDriver::readPendingAttachmentCacheEvictionWorkspaceIds() {
    // The set removes repeats and orders the ids: records for w2, w1 and w2 give w1, w2.
    std::set<std::string> ids;
    for (const auto& record : readableState()->pendingAttachmentCacheEvictions) {
        ids.insert(record.workspaceId().value);
    }
    std::vector<domain::WorkspaceId> result;
    for (const std::string& id : ids) {
        result.push_back(domain::WorkspaceId{id});
    }
    return result;
}

// Looks through all workspaces. A task counts as the user's own when it has no onboarding guide
// key, so a store that holds only guide tasks gives false.
bool InMemoryLocalInitialSyncDriver::readUserCreatedTaskExists() {
    return std::ranges::any_of(readableState()->tasks,
                               [](const auto& task) { return !task.onboardingGuideKey; });
}

std::int64_t InMemoryLocalInitialSyncDriver::readWorkspaceTaskCount(
    const domain::WorkspaceId& workspaceId) {
    return std::ranges::count_if(readableState()->tasks, [&](const auto& task) {
        return task.workspaceId.value == workspaceId.value;
    });
}

std::vector<TaskProjectionRecord> InMemoryLocalInitialSyncDriver::readTasks(
    const domain::WorkspaceId& workspaceId, const std::string& listId) {
    auto rows = filtered(readableState()->tasks, [&](const auto& task) {
        return task.workspaceId.value == workspaceId.value && task.listId.value == listId;
    });
    std::ranges::sort(rows, byOrderKeyThenId);
    return rows;
}

ListTaskPageRows InMemoryLocalInitialSyncDriver::readListTaskPage(
    const domain::WorkspaceId& workspaceId, const std::string& listId,
    const ListTaskPageRequest& request) {
    // Both runs below read this one snapshot, so the places and the open tasks of a page describe
    // the same moment.
    const auto snapshot = readableState();
    const State& state = *snapshot;
    // Without a requested assignee each task passes. With one, the task needs an assignee row for
    // that user in this workspace.
    const auto assigned = [&](const TaskProjectionRecord& task) {
        return !request.assignee ||
               std::ranges::any_of(state.taskAssignees, [&](const auto& assignee) {
                   return assignee.workspaceId.value == workspaceId.value &&
                          assignee.taskId.value == task.id.value &&
                          assignee.userId.value == request.assignee->value;
               });
    };
    // The rows of the list after `after` in `precedes`' order, at most `limit`.
    const auto run = [&](bool openOnly, const std::optional<ListTaskKey>& after,
                         bool (*precedes)(const ListTaskKey&, const ListTaskKey&)) {
        // Keeps the rows that come after the given key. The filter and the sort use the same
        // precedes function; using different ones would skip or repeat rows between pages.
        auto rows = filtered(state.tasks, [&](const TaskProjectionRecord& task) {
            return task.workspaceId.value == workspaceId.value && task.listId.value == listId &&
                   (!openOnly ||
                    task.status.value == domain::toRawValue(domain::TaskStatus::open)) &&
                   assigned(task) && (!after || precedes(*after, listTaskKey(task)));
        });
        std::ranges::sort(rows, [&](const auto& lhs, const auto& rhs) {
            return precedes(listTaskKey(lhs), listTaskKey(rhs));
        });
        // Cut only after sorting, so that the page holds the first rows in order and not the first
        // stored ones. A limit of zero or less is clamped to an empty page.
        if (std::cmp_less(request.limit, rows.size())) {
            rows.resize(static_cast<std::size_t>(std::max<std::int64_t>(request.limit, 0)));
        }
        // The count is set in a separate statement because rows has already been moved from here;
        // its size has to be read from the new owner.
        ListTaskRows read{.rows = std::move(rows), .yielded = 0, .last = std::nullopt};
        read.yielded = static_cast<std::int64_t>(read.rows.size());
        // The key of the last row kept is where the next page continues. It stays empty when the
        // run found nothing.
        if (!read.rows.empty()) {
            read.last = listTaskKey(read.rows.back());
        }
        return read;
    };
    ListTaskPageRows rows;
    // Places include tasks of any status and have their own order and starting key. They are left
    // empty when the request does not ask for them, while open tasks are read each time.
    if (request.readsPlaces) {
        rows.places = run(false, request.placesAfter, &placePrecedes);
    }
    rows.open = run(true, request.openAfter, &openTaskPrecedes);
    return rows;
}

// Returns what a list shows: open tasks first, then the completed tasks that are still visible.
// Here a task is open when its status is anything but completed.
std::vector<TaskProjectionRecord> InMemoryLocalInitialSyncDriver::readVisibleListTasks(
    const domain::WorkspaceId& workspaceId, const std::string& listId,
    const std::optional<domain::Instant>& completedAfter, bool hidesImmediately) {
    const auto snapshot = readableState();
    const State& state = *snapshot;
    auto open = filtered(state.tasks, [&](const auto& task) {
        return task.workspaceId.value == workspaceId.value && task.listId.value == listId &&
               !isCompleted(task);
    });
    // Pinned tasks come first, latest pin on top, and the rest follow by order key. Pins at
    // seconds 50 and 80 therefore give 80, 50, then the unpinned tasks. Tasks pinned at the same
    // instant fall back to order key and id.
    std::ranges::sort(open, [](const TaskProjectionRecord& lhs, const TaskProjectionRecord& rhs) {
        const bool lhsPinned = lhs.pinnedAtSeconds.has_value();
        const bool rhsPinned = rhs.pinnedAtSeconds.has_value();
        if (lhsPinned != rhsPinned) {
            return lhsPinned;
        }
        if (lhsPinned && std::tie(lhs.pinnedAtSeconds, lhs.pinnedAtNanoseconds) !=
                             std::tie(rhs.pinnedAtSeconds, rhs.pinnedAtNanoseconds)) {
            return std::tie(rhs.pinnedAtSeconds, rhs.pinnedAtNanoseconds) <
                   std::tie(lhs.pinnedAtSeconds, lhs.pinnedAtNanoseconds);
        }
        return byOrderKeyThenId(lhs, rhs);
    });
    if (hidesImmediately) {
        return open;
    }
    auto completed = filtered(state.tasks, [&](const auto& task) {
        if (task.workspaceId.value != workspaceId.value || task.listId.value != listId ||
            !isCompleted(task)) {
            return false;
        }
        const auto at = completedAt(task);
        // Without completedAfter all completed tasks stay visible, and so does a task with no
        // known completion time. The bound is exclusive, whereas previousCompletedTasksOf includes
        // it, so when both get the same instant a task completed exactly then appears in only one
        // of the two results.
        return !completedAfter || !at ||
               std::tie(completedAfter->seconds, completedAfter->nanoseconds) <
                   std::tie(at->seconds, at->nanoseconds);
    });
    std::ranges::sort(completed, completedTaskOrder(state));
    open.insert(open.end(), completed.begin(), completed.end());
    return open;
}

std::int64_t InMemoryLocalInitialSyncDriver::readPreviousCompletedTaskCount(
    const domain::WorkspaceId& workspaceId, const std::string& listId,
    const domain::Instant& completedThrough, bool hidesImmediately) {
    return static_cast<std::int64_t>(previousCompletedTasksOf(*readableState(), workspaceId, listId,
                                                              completedThrough, hidesImmediately)
                                         .size());
}

// Returns one page of the earlier completed tasks. The cursor is compared by position, so paging
// goes on correctly even if the task it was taken from has since been deleted.
std::vector<TaskProjectionRecord> InMemoryLocalInitialSyncDriver::readPreviousCompletedTasks(
    const domain::WorkspaceId& workspaceId, const std::string& listId,
    const domain::Instant& completedThrough, bool hidesImmediately,
    const std::optional<PreviousCompletedTaskCursor>& after, std::int64_t limit) {
    const auto snapshot = readableState();
    const State& state = *snapshot;
    auto rows =
        previousCompletedTasksOf(state, workspaceId, listId, completedThrough, hidesImmediately);
    // Rows up to and including the cursor are dropped before the limit is applied. In the other
    // order the limit would keep cutting to the first page, and later pages would come back empty.
    if (after) {
        std::erase_if(rows, [&](const TaskProjectionRecord& task) {
            return !followsPreviousCompletedTaskCursor(*after, previousCompletedPosition(task));
        });
    }
    if (std::cmp_less(limit, rows.size())) {
        rows.resize(static_cast<std::size_t>(std::max<std::int64_t>(limit, 0)));
    }
    return rows;
}

std::optional<TaskProjectionRecord> InMemoryLocalInitialSyncDriver::readTask(
    const domain::WorkspaceId& workspaceId, const std::string& taskId) {
    return firstMatching(readableState()->tasks, [&](const auto& task) {
        return task.workspaceId.value == workspaceId.value && task.id.value == taskId;
    });
}

// Compares the stored JSON as text, so a task without attachments must be stored as exactly these
// two characters. Any other spelling of an empty array, such as one with a space inside, would
// count as having attachments.
std::vector<TaskProjectionRecord> InMemoryLocalInitialSyncDriver::readTasksWithAttachments(
    const domain::WorkspaceId& workspaceId) {
    auto rows = filtered(readableState()->tasks, [&](const auto& task) {
        return task.workspaceId.value == workspaceId.value && task.attachmentsJson.value != "[]";
    });
    std::ranges::sort(rows, {}, [](const auto& task) { return task.id.value; });
    return rows;
}

// Finds tasks by plain substring search in their own normalized texts or in those of their
// subtasks. The query is used as it is, so the caller must normalize it in the same way as the
// stored text. Completed tasks are included.
std::vector<TaskProjectionRecord> InMemoryLocalInitialSyncDriver::readTaskSearchMatches(
    const domain::WorkspaceId& workspaceId, const std::string& normalizedQuery,
    std::optional<std::int64_t> limit) {
    const auto snapshot = readableState();
    const State& state = *snapshot;
    // A text that was never stored does not match, whatever the query is.
    const auto holds = [&](const std::optional<domain::CanonicalText>& text) {
        return text && text->value.find(normalizedQuery) != std::string::npos;
    };
    auto rows = filtered(state.tasks, [&](const TaskProjectionRecord& task) {
        if (task.workspaceId.value != workspaceId.value) {
            return false;
        }
        if (holds(task.titleNormalized) || holds(task.noteNormalized) ||
            holds(task.titleReadingJaNormalized)) {
            return true;
        }
        // Subtasks are searched only when the task's own texts do not match. Since the filter runs
        // once per task, a task with several matching subtasks is still returned once.
        return std::ranges::any_of(state.subtasks, [&](const SubtaskProjectionRecord& subtask) {
            return inWorkspaceTask(subtask, workspaceId, task.id.value) &&
                   (holds(subtask.textNormalized) || holds(subtask.textReadingJaNormalized));
        });
    });
    std::ranges::sort(rows, byOrderKeyThenId);
    if (limit && std::cmp_less(*limit, rows.size())) {
        rows.resize(static_cast<std::size_t>(*limit));
    }
    return rows;
}

std::optional<UserProjectionRecord> InMemoryLocalInitialSyncDriver::readUser(
    const domain::UserId& userId) {
    return firstMatching(readableState()->users,
                         [&](const auto& row) { return row.id.value == userId.value; });
}

std::vector<UserWorkspaceAccessRecord> InMemoryLocalInitialSyncDriver::readUserWorkspaceAccess(
    const domain::UserId& userId) {
    return accessOf(*readableState(), userId);
}

std::optional<WorkspaceProjectionRecord> InMemoryLocalInitialSyncDriver::readWorkspace(
    const domain::WorkspaceId& workspaceId) {
    return firstMatching(readableState()->workspaces,
                         [&](const auto& row) { return row.id.value == workspaceId.value; });
}

// Ids only count up and are not reused, so a late unsubscribe cannot remove another subscriber.
// The unsubscribe function refers to this driver, which therefore has to be alive when it runs. A
// callback already collected by a committing transaction can still be called once after
// unsubscribing.
ReactiveQuerySubscription InMemoryLocalInitialSyncDriver::addSubscriber(Subscriber subscriber) {
    const std::scoped_lock lock(mutex_);
    const int id = nextSubscriberId_++;
    subscribers_.emplace(id, std::move(subscriber));
    return ReactiveQuerySubscription([this, id] {
        const std::scoped_lock unsubscribeLock(mutex_);
        subscribers_.erase(id);
    });
}

// The workspace id limits the callback to commits that marked this workspace through a comment
// write, a task or workspace delete, or a reset of tasks or comments.
ReactiveQuerySubscription InMemoryLocalInitialSyncDriver::subscribeTaskCommentCounts(
    const domain::WorkspaceId& workspaceId, LocalSyncChangeCallback onChange) {
    return addSubscriber(Subscriber{workspaceId.value, std::move(onChange)});
}

// Without a workspace id the callback runs after each committed transaction, even one whose body
// changed nothing.
ReactiveQuerySubscription InMemoryLocalInitialSyncDriver::subscribe(
    LocalSyncChangeCallback onChange) {
    return addSubscriber(Subscriber{std::nullopt, std::move(onChange)});
}

// Runs the body on a copy of the state and publishes the copy as a whole. If the body throws, the
// copy is discarded, the old snapshot stays and no callback is made.
void InMemoryLocalInitialSyncDriver::transaction(
    const std::function<void(LocalInitialSyncTransaction&)>& body) {
    std::vector<LocalSyncChangeCallback> callbacks;
    {
        // Held from the copy until the commit, so transactions run one after another. If two could
        // overlap, both would start from the same snapshot and the later commit would wipe out the
        // earlier one.
        const std::scoped_lock transactionLock(transactionMutex_);
        State working = *readableState();
        InMemoryTransaction transaction(working, *this);
        body(transaction);
        // Taken only once the body is done, so reads and unreadable-row reports go on working
        // while it runs. The same lock covers the swap and the choice of subscribers, so the list
        // cannot change between them.
        const std::scoped_lock lock(mutex_);
        state_ = std::make_shared<const State>(std::move(working));
        for (const auto& [id, subscriber] : subscribers_) {
            if (!subscriber.commentWorkspaceId ||
                transaction.commentWorkspaces().contains(*subscriber.commentWorkspaceId)) {
                callbacks.push_back(subscriber.onChange);
            }
        }
    }
    // Called outside the block, with both locks released, so a callback can read the new state,
    // unsubscribe or start another transaction without waiting on this one.
    callChangeCallbacks(callbacks);
}

}  // namespace quorla::local_db::testing
