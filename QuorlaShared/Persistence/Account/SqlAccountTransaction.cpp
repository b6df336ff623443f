/*
 * Carries out the account database's writes and point reads for one transaction on a SQLite
 * connection, turning records into bound values for statement texts that are mostly built once and
 * kept. Single writes run at once, but after startSyncPageWrites task upserts and task child rows
 * collect in memory and go in later as multi-row statements. Methods that delete, insert or update
 * the same rows directly first flush what waits, so the tables end as if each write had run in
 * call order. Task rows and child rows already stored as they are get dropped before writing.
 * Child rows and raw documents read ahead are held in memory, and methods that change those rows
 * drop the held copies.
 */
#include "Persistence/Account/SqlAccountTransaction.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Domain/Core/RawValue.h"
#include "LocalDBModel/SyncStore/Ledgers/CursorRecordMerge.h"
#include "LocalDBModel/SyncStore/Writes/ProjectionRebuildPage.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Access/SqlColumnCursor.h"
#include "Persistence/Access/SqlStatementRow.h"
#include "Persistence/Rows/AccountRowDecoders.h"
#include "Persistence/Rows/RawDocumentPageRead.h"
#include "Persistence/Rows/RowDecoding.h"
#include "Persistence/Rows/SyncRowDecoders.h"

namespace quorla::persistence {
namespace {

using local_db::SQLiteValue;

// The task columns in the order every task statement lists them.
constexpr std::array<std::string_view, 30> kTaskColumns = {
    "id",
    "attachments_json",
    "appeared_at_seconds",
    "appeared_at_nanoseconds",
    "completed_at_seconds",
    "completed_at_nanoseconds",
    "pinned_at_seconds",
    "pinned_at_nanoseconds",
    "workspace_id",
    "list_id",
    "created_by_user_id",
    "title",
    "title_normalized",
    "title_reading_ja",
    "title_reading_ja_normalized",
    "note",
    "note_normalized",
    "onboarding_guide_key",
    "onboarding_guide_version",
    "status",
    "order_key",
    "due_at_seconds",
    "due_at_nanoseconds",
    "due_time_zone",
    "recurrence_json",
    "recurrence_due_json",
    "recurrence_edited_at_seconds",
    "recurrence_edited_at_nanoseconds",
    "schedule_generation",
    "projection_version",
};

// The INTEGER columns among kTaskColumns; the others are TEXT.
bool isIntegerTaskColumn(std::string_view column) {
    // The match is by name ending, so onboarding_guide_version and projection_version both fall
    // under "_version", while due_time_zone counts as TEXT. A new INTEGER column with another
    // ending has to be named here, or the upsert's test for a stored real leaves it out.
    return column.ends_with("_seconds") || column.ends_with("_nanoseconds") ||
           column.ends_with("_version") || column == "schedule_generation";
}

// The rows of each multi-row statement text of a table, at the text's place: few texts, and any
// count of rows in few statements. A sync or rebuild page holds 100 documents, whose task rows then
// go in as one statement: each statement that fires the search index's triggers flushes the
// index's pending terms once.
constexpr std::array<std::size_t, 8> kStatementRowCounts = {1, 2, 4, 8, 16, 32, 64, 100};

// `row` `count` times, separated by commas.
std::string repeatedRow(const std::string& row, std::size_t count) {
    // The first copy is taken before the loop, so a count of 0 still gives one row. With "(?, ?)"
    // and 3 the result is "(?, ?), (?, ?), (?, ?)".
    std::string rows = row;
    for (std::size_t index = 1; index < count; ++index) {
        rows += ", " + row;
    }
    return rows;
}

// The upserts of each of kStatementRowCounts task rows ("INSERT INTO tasks (...) VALUES (?, ...),
// ... ON CONFLICT ..."), made once. A page's task rows go in through them.
const std::vector<std::string>& taskUpsertStatements() {
    // A static local is built on the first call and then lives as long as the program, so the
    // returned reference stays valid and later calls cost no string work.
    static const std::vector<std::string> statements = [] {
        std::string names;
        std::string placeholders;
        std::string assignments;
        for (const auto column : kTaskColumns) {
            names += (names.empty() ? "" : ", ") + std::string(column);
            placeholders += placeholders.empty() ? "?" : ", ?";
            // The two key columns are the conflict target. They are equal in both rows whenever
            // the update branch runs, so they need neither an assignment nor a comparison.
            if (column != "workspace_id" && column != "id") {
                assignments += (assignments.empty() ? "" : ", ") + std::string(column) +
                               " = excluded." + std::string(column);
            }
        }
        // A stored row equal in every value and storage class is left as it is: a rebuild then
        // rewrites no page of an unchanged task. Every task column is declared TEXT or INTEGER,
        // whose affinity stores a number as text and an integral real as an integer, so a TEXT
        // column's values are IS-equal only in the same storage class. An INTEGER column keeps
        // the real -2^63 as a real, IS-equal to the integer -2^63 alone; the class is compared
        // for that value only, which costs the other values one integer comparison.
        std::string changed;
        for (const auto column : kTaskColumns) {
            if (column != "workspace_id" && column != "id") {
                const std::string stored = "tasks." + std::string(column);
                // IS NOT treats two NULLs as equal. With <> a comparison with NULL would itself be
                // NULL, and a column going from NULL to a value would not count as a change.
                changed += (changed.empty() ? "" : " OR ") + stored + " IS NOT excluded." +
                           std::string(column);
                if (isIntegerTaskColumn(column)) {
                    changed += " OR (excluded." + std::string(column) +
                               " = -9223372036854775808 AND typeof(" + stored + ") = 'real')";
                }
            }
        }
        std::vector<std::string> upserts;
        // The texts are pushed in the order of kStatementRowCounts, and executeInRowBatches picks
        // a text by that same place. The largest binds 100 rows of 30 columns, 3,000 values in one
        // statement, which the connection's limit on bound variables has to allow.
        for (const std::size_t count : kStatementRowCounts) {
            upserts.push_back("INSERT INTO tasks (" + names + ") VALUES " +
                              repeatedRow("(" + placeholders + ")", count) +
                              " ON CONFLICT(workspace_id, id) DO UPDATE SET " + assignments +
                              " WHERE " + changed);
        }
        return upserts;
    }();
    return statements;
}

// The plain insert has no conflict clause, unlike the upserts: a task whose key is already stored
// makes the statement fail instead of being overwritten.
const std::string& taskInsertStatement() {
    static const std::string statement = [] {
        std::string names;
        std::string placeholders;
        for (const auto column : kTaskColumns) {
            names += (names.empty() ? "" : ", ") + std::string(column);
            placeholders += placeholders.empty() ? "?" : ", ?";
        }
        return "INSERT INTO tasks (" + names + ") VALUES (" + placeholders + ")";
    }();
    return statement;
}

// The places of a task row's key among kTaskColumns.
constexpr std::size_t kTaskIdColumn = 0;
constexpr std::size_t kTaskWorkspaceColumn = 8;
// Stops the build when a column is added or moved ahead of workspace_id, since
// dropTaskRowsStoredAsIs finds the key of a row by these places alone.
static_assert(kTaskColumns[kTaskIdColumn] == "id" &&
              kTaskColumns[kTaskWorkspaceColumn] == "workspace_id");

// The place in kStatementRowCounts of the fewest rows that hold `count`, up to the last.
std::size_t statementPlaceFor(std::size_t count) {
    // lower_bound finds the first count that is not smaller. For 5 that is 8, at place 3; for 100
    // it is the last, at place 7. For 101 it would be the end, which min brings back to place 7,
    // so a caller must not pass more rows than the last count and expect them all to fit.
    const auto fitting = std::ranges::lower_bound(kStatementRowCounts, count);
    return static_cast<std::size_t>(std::min(fitting, kStatementRowCounts.end() - 1) -
                                    kStatementRowCounts.begin());
}

// The reads of the stored task rows (kTaskColumns) of one workspace whose ids are bound to ?2 on,
// one for each of kStatementRowCounts ids; a shorter list repeats its first id.
const std::vector<std::string>& storedTaskRowsStatements() {
    static const std::vector<std::string> statements = [] {
        std::string names;
        for (const auto column : kTaskColumns) {
            names += (names.empty() ? "" : ", ") + std::string(column);
        }
        std::vector<std::string> reads;
        for (const std::size_t count : kStatementRowCounts) {
            std::string ids;
            // Place ?1 is the workspace, so the ids start at ?2. For a count of 2 the list reads
            // "?2, ?3".
            for (std::size_t place = 2; place < count + 2; ++place) {
                ids += (ids.empty() ? "?" : ", ?") + std::to_string(place);
            }
            reads.push_back("SELECT " + names + " FROM tasks WHERE workspace_id = ?1 AND id IN (" +
                            ids + ")");
        }
        return reads;
    }();
    return statements;
}

// A page walks its documents in path order, so its tasks are mostly one run of the key: one
// range read (?2 to ?3, in the key's byte order) costs a single seek where ids cost one each. It
// returns at most ?4 rows; a read that fills them is taken as a sparse range and read again by ids.
const std::string& storedTaskRowsInRangeStatement() {
    static const std::string statement = [] {
        std::string names;
        for (const auto column : kTaskColumns) {
            names += (names.empty() ? "" : ", ") + std::string(column);
        }
        return "SELECT " + names +
               " FROM tasks WHERE workspace_id = ?1 AND id >= ?2 AND id <= ?3 LIMIT ?4";
    }();
    return statement;
}

// Stored rows a range read returns at most for each task it is for, before the ids are read one
// by one instead: a range with many tasks of other pages between the page's costs at most this.
constexpr std::int64_t kRangeRowsPerTask = 2;

// Leaves out of `rows` (values in kTaskColumns order) each row stored already in every value and
// storage class, whose upsert would change nothing: the upsert of a table with triggers copies
// all its rows through a temporary table first, which an unchanged page then skips. A task given
// more than one row keeps them all, as a later one compares with what an earlier one writes.
void dropTaskRowsStoredAsIs(SqlConnection& db, std::vector<std::vector<SQLiteValue>>& rows) {
    // Marks a task that several rows name. No vector reaches this size, so it cannot be mistaken
    // for a row's index.
    constexpr auto kRepeated = std::numeric_limits<std::size_t>::max();
    // The keys are views into the strings of `rows`, so no row may be moved or dropped until the
    // last lookup is done. The map's order matters as well: tasks come grouped by workspace and,
    // within one, by id in byte order, which is what lets a batch be read as one range.
    std::map<std::pair<std::string_view, std::string_view>, std::size_t> rowOfTask;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const auto* workspaceId =
            std::get_if<std::string>(&rows[index][kTaskWorkspaceColumn].value);
        const auto* taskId = std::get_if<std::string>(&rows[index][kTaskIdColumn].value);
        // A row whose workspace or id is not text never enters the map. It is then never marked as
        // stored and stays among the rows to write.
        if (workspaceId != nullptr && taskId != nullptr) {
            const auto [place, inserted] = rowOfTask.try_emplace({*workspaceId, *taskId}, index);
            if (!inserted) {
                place->second = kRepeated;
            }
        }
    }
    // Rows start as not stored, so a task that the reads below do not find keeps its row.
    std::vector<bool> storedAsIs(rows.size(), false);
    // Each turn takes one batch, of one workspace and at most 100 ids, and moves `first` to where
    // the batch ended. At least one entry is consumed per turn, which ends the loop.
    for (auto first = rowOfTask.begin(); first != rowOfTask.end();) {
        const std::string_view workspaceId = first->first.first;
        std::vector<SQLiteValue> arguments{SQLiteValue::text(std::string(workspaceId))};
        auto next = first;
        // `arguments` holds the workspace in front of the ids. At size 100 it has 99 ids and may
        // take one more; at 101 it has 100 ids, the most that the largest read by ids can bind,
        // and the batch ends.
        for (; next != rowOfTask.end() && next->first.first == workspaceId &&
               arguments.size() <= kStatementRowCounts.back();
             ++next) {
            if (next->second != kRepeated) {
                arguments.push_back(SQLiteValue::text(std::string(next->first.second)));
            }
        }
        first = next;
        const std::size_t count = arguments.size() - 1;
        // Happens when the batch met nothing but tasks with several rows. `first` has already
        // moved on, and without an id there would be no arguments[1] to read from.
        if (count == 0) {
            continue;
        }
        // Comparing a stored row again sets the same answer: the read by ids after a full range
        // read needs no undoing.
        std::int64_t read = 0;
        // Serves both reads below. It counts each row handed to it, including rows of tasks that
        // are not in the batch, because the limit of the range read counts those too.
        const auto compare = [&](const SqlStatementRow& stored) {
            ++read;
            const auto taskId = stored.textInPlace(kTaskIdColumn);
            // A range read also returns stored tasks that lie between the batch's ids but have no
            // row here. They are not found, or are marked as repeated, and have no answer to set.
            const auto found = taskId ? rowOfTask.find({workspaceId, *taskId}) : rowOfTask.end();
            if (found == rowOfTask.end() || found->second == kRepeated) {
                return;
            }
            const std::vector<SQLiteValue>& values = rows[found->second];
            bool same = true;
            // Stops at the first column that differs, so a changed task rarely costs all 30
            // comparisons.
            for (std::size_t column = 0; column < kTaskColumns.size() && same; ++column) {
                same = stored.holds(column, values[column]);
            }
            storedAsIs[found->second] = same;
        };
        // 40 ids allow 80 rows. A single id allows 2 while its key matches one row at most, so a
        // batch of one task never needs the second read.
        const auto limit = static_cast<std::int64_t>(count) * kRangeRowsPerTask;
        // The ids were pushed in the map's order, so arguments[1] is the smallest and the last
        // argument the largest. With one id both ends are the same value.
        db.forEachStatementRow(
            storedTaskRowsInRangeStatement(),
            {arguments[0], arguments[1], arguments.back(), SQLiteValue::integer(limit)}, compare);
        // Fewer rows than the limit means the range was read to its end, so each batch task that
        // is stored has been compared. At the limit the read may have been cut off, and tasks
        // beyond the cut would wrongly look as if they were not stored.
        if (read < limit) {
            continue;
        }
        const std::size_t place = statementPlaceFor(count);
        // Fills the places left over with the first id. 5 ids use the statement for 8, so
        // `arguments` grows from 6 to 9 values; a repeated id in an IN list does not return its
        // row twice.
        arguments.resize(kStatementRowCounts.at(place) + 1, arguments[1]);
        db.forEachStatementRow(storedTaskRowsStatements().at(place), arguments, compare);
    }
    // Closes the gaps in place and keeps the order of the rows that stay. The order matters for a
    // task with several rows, whose last one has to win.
    std::size_t kept = 0;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (!storedAsIs[index]) {
            // Avoids moving a row onto itself, which could leave the vector empty.
            if (kept != index) {
                rows[kept] = std::move(rows[index]);
            }
            ++kept;
        }
    }
    rows.resize(kept);
}

// Columns that a local update of a task leaves as stored.
bool keepsTaskColumnOnUpdate(std::string_view column) {
    // The first two are the key, which the update finds the row by. The projection version keeps
    // its stored value, so a local edit does not pass for a new projection.
    return column == "id" || column == "workspace_id" || column == "projection_version";
}

// The "UPDATE tasks" of the task columns `writes` takes, then of `extra`, by key.
std::string taskUpdateOf(bool (*writes)(std::string_view), std::string_view extra) {
    // The arguments have to follow the text: the taken columns in the order of kTaskColumns, then
    // the value for `extra` if there is one, then the workspace and the id.
    std::string assignments;
    for (const auto column : kTaskColumns) {
        if (writes(column)) {
            assignments += (assignments.empty() ? "" : ", ") + std::string(column) + " = ?";
        }
    }
    if (!extra.empty()) {
        // The leading comma relies on `writes` having taken at least one column; otherwise the SET
        // list would begin with a comma.
        assignments += ", " + std::string(extra) + " = ?";
    }
    return "UPDATE tasks SET " + assignments + " WHERE workspace_id = ? AND id = ?";
}

// A plain function, so that it can be passed as the `writes` pointer and give the text and the
// bound values the same choice of columns.
bool writesTaskColumnOnUpdate(std::string_view column) {
    return !keepsTaskColumnOnUpdate(column);
}

// The columns a status change may change (TaskLogic::setTaskStatus).
bool isTaskStatusColumn(std::string_view column) {
    // The prefixes take in both the seconds and the nanoseconds, so five columns count as status
    // columns: the status, two for the completion time and two for the time the recurrence was
    // edited.
    return column == "status" || column.starts_with("completed_at_") ||
           column.starts_with("recurrence_edited_at_");
}

// Names 27 of the 30 columns and then the key, so it takes 29 arguments. updateTaskRow binds them.
const std::string& taskUpdateStatement() {
    static const std::string statement = taskUpdateOf(writesTaskColumnOnUpdate, "");
    return statement;
}

// The record's values in the order of kTaskColumns.
std::vector<SQLiteValue> taskColumnValues(const local_db::TaskProjectionRecord& row) {
    // The match with kTaskColumns is by position alone. A value missing or out of place here would
    // shift the ones after it into other columns, and the key would no longer be at the places
    // where dropTaskRowsStoredAsIs looks for it.
    return boundArguments(
        boundText(row.id), boundText(row.attachmentsJson),
        boundOptionalInteger(row.appearedAtSeconds),
        boundOptionalInteger(row.appearedAtNanoseconds),
        boundOptionalInteger(row.completedAtSeconds),
        boundOptionalInteger(row.completedAtNanoseconds), boundOptionalInteger(row.pinnedAtSeconds),
        boundOptionalInteger(row.pinnedAtNanoseconds), boundText(row.workspaceId),
        boundText(row.listId), boundText(row.createdByUserId), boundText(row.title),
        boundText(row.titleNormalized), boundOptionalText(row.titleReadingJa),
        boundOptionalText(row.titleReadingJaNormalized), boundOptionalText(row.note),
        boundOptionalText(row.noteNormalized), boundOptionalText(row.onboardingGuideKey),
        boundOptionalInteger(row.onboardingGuideVersion), boundText(row.status),
        boundText(row.orderKey), boundOptionalInteger(row.dueAtSeconds),
        boundOptionalInteger(row.dueAtNanoseconds), boundOptionalText(row.dueTimeZone),
        boundOptionalText(row.recurrenceJson), boundOptionalText(row.recurrenceDueJson),
        boundOptionalInteger(row.recurrenceEditedAtSeconds),
        boundOptionalInteger(row.recurrenceEditedAtNanoseconds),
        boundInteger(row.scheduleGeneration), boundInteger(row.projectionVersion));
}

// Updates the task's columns but its key and projection version, or only its status columns, and
// its local completion sequence, by its key; the rows changed.
std::int64_t updateTaskColumns(SqlConnection& db, bool statusAlone,
                               const std::vector<SQLiteValue>& values,
                               const SQLiteValue& localCompletionSequence,
                               const local_db::TaskProjectionRecord& row) {
    // Both texts are built once and take the sequence as `extra`, after the task columns. The
    // short one sets five task columns and binds 8 values with the sequence and the key; the long
    // one sets 27 and binds 30.
    static const std::string everyColumn =
        taskUpdateOf(writesTaskColumnOnUpdate, "local_completion_sequence");
    static const std::string statusColumns =
        taskUpdateOf(isTaskStatusColumn, "local_completion_sequence");
    // The same test that built the chosen text picks the values, which keeps each value at its own
    // placeholder.
    const auto writes = statusAlone ? isTaskStatusColumn : writesTaskColumnOnUpdate;
    std::vector<SQLiteValue> arguments;
    for (std::size_t index = 0; index < kTaskColumns.size(); ++index) {
        if (writes(kTaskColumns[index])) {
            arguments.push_back(values[index]);
        }
    }
    arguments.push_back(localCompletionSequence);
    arguments.push_back(boundText(row.workspaceId));
    arguments.push_back(boundText(row.id));
    db.execute(statusAlone ? statusColumns : everyColumn, arguments);
    // Counts the rows of the update just run, so no other statement may come between. It is 0 when
    // no task has the key; a row that was found counts even if its values did not change.
    return db.changes();
}

// The kind text and attachment id an eviction is stored under.
std::pair<SQLiteValue, SQLiteValue> evictionKindAndAttachment(
    const local_db::LocalAttachmentCacheEvictionRecord& record) {
    // Any eviction that is not of a single attachment is stored under the workspace kind. A
    // further alternative in the variant would fall under it too until it gets a branch here.
    if (const auto* attachment = std::get_if<local_db::AttachmentCacheEviction>(&record.value)) {
        return {boundText(std::string(local_db::kAttachmentEvictionKind)),
                boundText(attachment->attachmentId.value)};
    }
    // The attachment id is NULL for this kind, which is why the delete in
    // removePendingAttachmentCacheEviction compares with IS: an = with NULL matches no row.
    return {boundText(std::string(local_db::kWorkspaceReconcileKind)), SQLiteValue::null()};
}

// The child tables of a task, in the order a task's deletion empties them.
constexpr const char* kTaskChildTables[] = {"subtasks", "comments", "task_reminders",
                                            "task_assignees"};

// The tables holding a workspace's rows, in the order its removal empties them.
constexpr const char* kWorkspaceTables[] = {
    "attachment_cache_eviction_cursors",
    "subtasks",
    "comments",
    "task_reminders",
    "task_assignees",
    "confirmed_deletions",
    "confirmed_placements",
    "outbox_rejections",
    "outbox",
    "list_outbox_rejections",
    "list_outbox",
    "pending_attachment_cache_evictions",
    "tasks",
    "lists",
    "memberships",
    "sync_cursors",
    "sync_failures",
    "firestore_raw_documents",
    "user_workspace_access",
};

// A table name cannot be bound as a parameter, so it is joined into the text. The callers pass
// names written in this code, and each such table needs a workspace_id column.
void deleteWorkspaceRowsOf(SqlConnection& db, const char* table,
                           const domain::WorkspaceId& workspaceId) {
    db.execute(std::string("DELETE FROM ") + table + " WHERE workspace_id = ?",
               {boundText(workspaceId.value)});
}

// The order is that of kSubtaskRows.columns. The values are not only written but also compared
// with the rows read back, so one bound in another storage class than the stored one would look
// changed each time and have the task's rows rewritten.
std::vector<SQLiteValue> subtaskValues(const local_db::SubtaskProjectionRecord& row) {
    return boundArguments(
        boundFlag(row.completed), boundText(row.id), boundText(row.orderKey),
        boundInteger(row.projectionVersion), boundText(row.taskId), boundText(row.text),
        boundText(row.textNormalized), boundOptionalText(row.textReadingJa),
        boundOptionalText(row.textReadingJaNormalized), boundText(row.workspaceId));
}

// Follows the columns of kTaskAssigneeRows by position and, like subtaskValues, serves both the
// comparison and the insert.
std::vector<SQLiteValue> taskAssigneeValues(const local_db::TaskAssigneeProjectionRecord& row) {
    return boundArguments(boundInteger(row.projectionVersion), boundText(row.taskId),
                          boundText(row.userId), boundText(row.workspaceId));
}

// Follows the columns of kTaskReminderRows by position; a column added there needs its value at
// the same place here.
std::vector<SQLiteValue> taskReminderValues(const local_db::TaskReminderProjectionRecord& row) {
    return boundArguments(boundText(row.id), boundInteger(row.offsetSecondsBeforeDue),
                          boundInteger(row.projectionVersion), boundText(row.taskId),
                          boundText(row.workspaceId));
}

// A child table of a task the sync replaces, and the columns its rows are compared and written by.
struct TaskChildTable {
    std::string_view name;
    // Separated by single commas with none at the end, as columnCount counts them. The same text
    // is used in the read and in the insert, so both see the columns in one order.
    std::string_view columns;

    // One more than the commas: "projection_version, task_id, user_id, workspace_id" has 3 and
    // gives 4. An expression with a comma of its own would be counted as two columns.
    [[nodiscard]] constexpr std::size_t columnCount() const {
        return static_cast<std::size_t>(std::count(columns.begin(), columns.end(), ',')) + 1;
    }
};

// statementsOf tells the tables apart by the address of these constants, so they are passed on by
// reference and not copied.
constexpr TaskChildTable kSubtaskRows{
    "subtasks",
    "completed, id, order_key, projection_version, task_id, text, text_normalized, "
    "text_reading_ja, text_reading_ja_normalized, workspace_id"};
constexpr TaskChildTable kTaskReminderRows{
    "task_reminders", "id, offset_seconds_before_due, projection_version, task_id, workspace_id"};
constexpr TaskChildTable kTaskAssigneeRows{"task_assignees",
                                           "projection_version, task_id, user_id, workspace_id"};

// Keeps the order of the records, which later decides the order of the inserts and with it the row
// ids.
template <class Record>
std::vector<std::vector<SQLiteValue>> valuesOfRows(
    const std::vector<Record>& rows, std::vector<SQLiteValue> (*values)(const Record&)) {
    std::vector<std::vector<SQLiteValue>> result;
    result.reserve(rows.size());
    for (const Record& row : rows) {
        result.push_back(values(row));
    }
    return result;
}

// The statement texts of one child table, made once: its rows' read, their delete and the
// multi-row inserts of each of kStatementRowCounts rows ("INSERT INTO <table> (<columns>) VALUES
// (?, ...), ...").
struct TaskChildStatements {
    explicit TaskChildStatements(const TaskChildTable& table) {
        const std::string name(table.name);
        const std::string columns(table.columns);
        // Has no ORDER BY, so the rows come in whatever order SQLite finds them. writeChildRows
        // therefore compares them without regard to order.
        select = "SELECT " + columns + " FROM " + name + " WHERE workspace_id = ? AND task_id = ?";
        remove = "DELETE FROM " + name + " WHERE workspace_id = ? AND task_id = ?";
        // The first placeholder is already in the text, so the loop starts at column 1. The 4
        // assignee columns give "(?, ?, ?, ?)".
        std::string row = "(?";
        for (std::size_t column = 1; column < table.columnCount(); ++column) {
            row += ", ?";
        }
        row += ')';
        for (const std::size_t count : kStatementRowCounts) {
            inserts.push_back("INSERT INTO " + name + " (" + columns + ") VALUES " +
                              repeatedRow(row, count));
        }
    }

    std::string select;
    std::string remove;
    // The text at place i takes kStatementRowCounts[i] rows, the layout executeInRowBatches
    // expects. The first one is thus the single-row insert that the insert...Row methods use.
    std::vector<std::string> inserts;
};

// Compares addresses, not contents. A copy of a table, or a fourth table without a branch of its
// own, would get the statements of the assignees.
const TaskChildStatements& statementsOf(const TaskChildTable& table) {
    static const TaskChildStatements subtasks(kSubtaskRows);
    static const TaskChildStatements reminders(kTaskReminderRows);
    static const TaskChildStatements assignees(kTaskAssigneeRows);
    if (&table == &kSubtaskRows) {
        return subtasks;
    }
    return &table == &kTaskReminderRows ? reminders : assignees;
}

// The stored rows of the three child tables of the tasks that `taskCondition` names, in one
// statement, each row tagged with its table's place in `kChildTablesReadTogether`, then its task
// id, then padded with NULLs to the widest table's columns.
constexpr std::array kChildTablesReadTogether = {&kSubtaskRows, &kTaskReminderRows,
                                                 &kTaskAssigneeRows};

std::string storedChildRowsStatement(std::string_view taskCondition) {
    // A UNION ALL needs the same number of columns in each SELECT. The subtasks have 10 and set
    // the width; the reminders with 5 get 5 NULLs and the assignees with 4 get 6.
    std::size_t widest = 0;
    for (const TaskChildTable* table : kChildTablesReadTogether) {
        widest = std::max(widest, table->columnCount());
    }
    std::string sql;
    for (std::size_t index = 0; index < kChildTablesReadTogether.size(); ++index) {
        const TaskChildTable& table = *kChildTablesReadTogether[index];
        // The number is the tag that forEachStoredChildRow reads back to learn the table. With the
        // task id after it, a table's own columns start at column 2 of the result.
        sql += (sql.empty() ? "SELECT " : " UNION ALL SELECT ") + std::to_string(index) +
               ", task_id, " + std::string(table.columns);
        for (std::size_t column = table.columnCount(); column < widest; ++column) {
            sql += ", NULL";
        }
        // The numbered parameters mean the same value in all three SELECTs, so the workspace and
        // the task ids are bound once and not once per table.
        sql += " FROM " + std::string(table.name) + " WHERE workspace_id = ?1 AND " +
               std::string(taskCondition);
    }
    return sql;
}

const std::string& storedChildRowsOfTaskStatement() {
    static const std::string statement = storedChildRowsStatement("task_id = ?2");
    return statement;
}

// Tasks whose stored child rows one statement reads ahead at most: a rebuild page's.
constexpr auto kTasksReadAhead = static_cast<std::size_t>(local_db::kProjectionRebuildPageSize);
// If a page were larger than the last statement, statementPlaceFor would still give the last one,
// and the read by ids would leave out the tasks that do not fit.
static_assert(kTasksReadAhead == kStatementRowCounts.back());

// The read aheads of the tasks bound to ?2 on, one for each of kStatementRowCounts tasks (a
// shorter list repeats its first id).
const std::vector<std::string>& storedChildRowsOfTasksStatements() {
    static const std::vector<std::string> statements = [] {
        std::vector<std::string> reads;
        for (const std::size_t count : kStatementRowCounts) {
            std::string tasks;
            // The numbering is that of storedTaskRowsStatements. The finished list goes into each
            // of the three SELECTs, which share the bound ids.
            for (std::size_t place = 2; place < count + 2; ++place) {
                tasks += (tasks.empty() ? "?" : ", ?") + std::to_string(place);
            }
            reads.push_back(storedChildRowsStatement("task_id IN (" + tasks + ")"));
        }
        return reads;
    }();
    return statements;
}

// The read ahead of the tasks from ?2 to ?3 in the key's byte order, at most ?4 rows (see
// storedTaskRowsInRangeStatement).
const std::string& storedChildRowsInRangeStatement() {
    // A LIMIT after a UNION ALL holds for the whole result, so ?4 bounds the rows of the three
    // tables together. A read that was cut off may lack rows of any of them.
    static const std::string statement =
        storedChildRowsStatement("task_id >= ?2 AND task_id <= ?3") + " LIMIT ?4";
    return statement;
}

// Stored child rows a range read ahead returns at most for each task it is for, before the ids
// are read one by one instead.
constexpr std::int64_t kRangeChildRowsPerTask = 16;

// Runs a statement of `storedChildRowsStatement`, handing each row's table, task id (valid during
// the call) and values on.
template <class Each>
void forEachStoredChildRow(SqlConnection& db, const std::string& sql,
                           const std::vector<SQLiteValue>& arguments, Each each) {
    db.forEachStatementRow(sql, arguments, [&each](const SqlStatementRow& row) {
        // The tag picks the table, whose own column count decides how many values are taken. The
        // NULLs used as padding are left out, so the values have the same length as those made
        // from records and can be compared with them.
        const auto index = static_cast<std::size_t>(row.integer(0, "table"));
        const std::size_t columns = kChildTablesReadTogether.at(index)->columnCount();
        std::vector<SQLiteValue> values;
        values.reserve(columns);
        for (std::size_t column = 0; column < columns; ++column) {
            // Skips the table tag and the task id in front. The task id appears once more among
            // the table's own columns and is kept there.
            values.push_back(row.value(column + 2));
        }
        each(index, row.textInPlace(1).value_or(std::string_view()), std::move(values));
    });
}

using StoredChildRows = std::vector<std::vector<SQLiteValue>>;

StoredChildRows storedChildRowsOf(SqlConnection& db, const TaskChildTable& table,
                                  const domain::WorkspaceId& workspaceId,
                                  const std::string& taskId) {
    // Reads one table for one task, for the methods that replace a single table.
    // replaceTaskChildRows reads the three tables together instead.
    StoredChildRows stored;
    db.forEachRow(statementsOf(table).select,
                  boundArguments(boundText(workspaceId.value), boundText(taskId)),
                  [&stored](SqlRow&& row) { stored.push_back(row.values()); });
    return stored;
}

// Runs `rows` in their order through `statements`, the statement of kStatementRowCounts[i] rows
// at i, each time the largest that the rows left fill; the rows' values are moved out.
void executeInRowBatches(SqlConnection& db, const std::vector<std::string>& statements,
                         std::vector<std::vector<SQLiteValue>>& rows) {
    std::size_t first = 0;
    while (first < rows.size()) {
        // upper_bound finds the first count above the rows left, and the one before it is the
        // largest that fits. 11 rows go in as 8, 2 and 1, and 250 as 100, 100, 32, 16 and 2. At
        // least one row is left here and the smallest count is 1, so the step back stays inside
        // the array.
        const auto fitting = std::ranges::upper_bound(kStatementRowCounts, rows.size() - first) - 1;
        const std::size_t count = *fitting;
        std::vector<SQLiteValue> arguments;
        arguments.reserve(count * rows[first].size());
        for (std::size_t index = first; index < first + count; ++index) {
            // Lays the values of the rows end to end, the order of the placeholders. The vectors
            // stay in `rows` with moved-out values, so a caller that keeps the container has to
            // clear it before using it again.
            std::ranges::move(rows[index], std::back_inserter(arguments));
        }
        db.execute(statements.at(static_cast<std::size_t>(fitting - kStatementRowCounts.begin())),
                   arguments);
        first += count;
    }
}

// Inserts `rows` of the child table at `table` (its place in `kChildTablesReadTogether`), in their
// order, in a few multi-row inserts, which store them with the row ids single inserts would give.
void insertChildRows(SqlConnection& db, std::size_t table,
                     std::vector<std::vector<SQLiteValue>>& rows) {
    executeInRowBatches(db, statementsOf(*kChildTablesReadTogether.at(table)).inserts, rows);
}

// The answer of a "SELECT EXISTS (...)" statement.
bool rowExists(SqlConnection& db, std::string_view sql, const std::vector<SQLiteValue>& arguments) {
    const auto row = db.fetchOne(sql, arguments);
    // EXISTS gives 0 or 1, so comparing with the integer 0 is enough. No row at all would count as
    // false.
    return row && row->values().at(0) != SQLiteValue::integer(0);
}

}  // namespace

// Goes to the same collector that the read methods of this class pass to the row decoders.
void SqlAccountTransaction::reportUnreadableRow(const local_db::LocalUnreadableRow& row) {
    unreadable_.report(row);
}

// A collection without a cursor row is left without one: the update finds nothing and creates
// nothing.
void SqlAccountTransaction::clearCollectionRereadPending(const domain::WorkspaceId& workspaceId,
                                                         sync::SyncCollection collection) {
    db_.execute(
        "UPDATE sync_cursors SET reread_pending = 0 WHERE workspace_id = ? AND collection = ?",
        {boundText(workspaceId.value), boundRawValue(collection)});
}

bool SqlAccountTransaction::removePendingAttachmentCacheEviction(
    const local_db::LocalAttachmentCacheEvictionRecord& record) {
    // True means that the eviction is no longer pending, whether this call removed it or it was
    // already gone. False means that the generation is now stored with another kind or attachment,
    // and that row is kept. If generation 7 was noted for one attachment and then overwritten with
    // a workspace reconcile, removing the attachment's record gives false.
    auto [kind, attachmentId] = evictionKindAndAttachment(record);
    const auto workspace = boundText(record.workspaceId().value);
    const auto generation = boundInteger(record.generation());
    db_.execute(
        "DELETE FROM pending_attachment_cache_evictions\n"
        "WHERE workspace_id = ? AND generation = ? AND kind = ? AND attachment_id IS ?",
        {workspace, generation, std::move(kind), std::move(attachmentId)});
    if (db_.changes() == 1) {
        return true;
    }
    // Asks by workspace and generation alone, the key that writePendingAttachmentCacheEviction
    // upserts on, so a row found here must differ in its kind or its attachment.
    return !db_.fetchOne(
                   "SELECT 1 FROM pending_attachment_cache_evictions WHERE workspace_id = ? AND "
                   "generation = ?",
                   {workspace, generation})
                .has_value();
}

// Removes the pending evictions of all generations. The workspace's eviction cursor is in another
// table and keeps its generation.
void SqlAccountTransaction::deletePendingAttachmentCacheEvictions(
    const domain::WorkspaceId& workspaceId) {
    deleteWorkspaceRowsOf(db_, "pending_attachment_cache_evictions", workspaceId);
}

void SqlAccountTransaction::deleteSyncFailure(const std::string& documentPath) {
    // Within a sync page most documents have no failure to delete, so once the table is known to
    // be empty the statement is skipped. The order of the tests matters: holdsNoSyncFailure counts
    // its calls, and outside a page it is not called.
    if (writesSyncPage_ && holdsNoSyncFailure()) {
        return;
    }
    db_.execute("DELETE FROM sync_failures WHERE document_path = ?",
                boundArguments(boundText(documentPath)));
}

// Needs no flush first, as the rows that wait belong to tasks and to their child tables, never to
// lists.
void SqlAccountTransaction::deleteList(const domain::WorkspaceId& workspaceId,
                                       const std::string& listId) {
    db_.execute("DELETE FROM lists WHERE workspace_id = ? AND id = ?",
                {boundText(workspaceId.value), boundText(listId)});
}

void SqlAccountTransaction::deletePendingWorkspaceArtifactCleanup(
    const domain::UserId& userId, const domain::WorkspaceId& workspaceId) {
    db_.execute(
        "DELETE FROM pending_workspace_artifact_cleanups WHERE user_id = ? AND workspace_id = ?",
        {boundText(userId.value), boundText(workspaceId.value)});
}

void SqlAccountTransaction::deleteTask(const domain::WorkspaceId& workspaceId,
                                       const std::string& taskId) {
    // A waiting upsert of this task would otherwise run after the delete and bring the task back.
    upsertDeferredTaskRows();
    childRowsAhead_.forget(workspaceId.value, taskId);
    // The children go before the task itself. deleteTaskChildRows first inserts the child rows
    // that wait, so those of this task are deleted with the stored ones.
    for (const char* table : kTaskChildTables) {
        deleteTaskChildRows(table, workspaceId, taskId);
    }
    db_.execute("DELETE FROM tasks WHERE workspace_id = ? AND id = ?",
                {boundText(workspaceId.value), boundText(taskId)});
    // The task's comments went with it, so the workspace is noted as one whose comment counts may
    // have changed.
    commentCountChanges_.workspaceIds.insert(workspaceId);
}

void SqlAccountTransaction::deleteWorkspace(const domain::WorkspaceId& workspaceId) {
    // Rows that wait may belong to this workspace. Written first, they are removed by the deletes
    // below; left waiting, they would be inserted into a workspace that no longer exists.
    upsertDeferredTaskRows();
    insertDeferredChildRows();
    childRowsAhead_.forgetAll();
    // The held documents are keyed by path and not by workspace, so all are dropped. Those of
    // other workspaces are simply read from the database again.
    rawDocumentsAhead_.clear();
    // The list empties the child tables before tasks and ends with the user's access. The
    // workspace's own row follows separately, because it is keyed by id and has no workspace_id.
    for (const char* table : kWorkspaceTables) {
        deleteWorkspaceRowsOf(db_, table, workspaceId);
    }
    db_.execute("DELETE FROM workspaces WHERE id = ?", {boundText(workspaceId.value)});
    commentCountChanges_.workspaceIds.insert(workspaceId);
}

std::optional<local_db::LocalAttachmentCacheEvictionCursorRecord>
SqlAccountTransaction::readAttachmentCacheEvictionCursor(const domain::WorkspaceId& workspaceId) {
    // Gives no cursor when the workspace has none or when its row does not decode; in the second
    // case the row is handled through unreadable_.
    return readableRowIfAny(
        db_.fetchOne("SELECT * FROM attachment_cache_eviction_cursors WHERE workspace_id = ?",
                     {boundText(workspaceId.value)}),
        kEvictionCursorsTable, unreadable_, [&workspaceId](const SqlRow& row) {
            return decodeAttachmentCacheEvictionCursorRow(row, workspaceId);
        });
}

std::vector<local_db::LocalAttachmentCacheEvictionRecord>
SqlAccountTransaction::readPendingAttachmentCacheEvictions(const domain::WorkspaceId& workspaceId) {
    return readPendingAttachmentCacheEvictionRows(db_, workspaceId, unreadable_);
}

void SqlAccountTransaction::insertPendingWorkspaceArtifactCleanup(
    const domain::UserId& userId, const domain::WorkspaceId& workspaceId) {
    // Noting the same pair again changes nothing. The table is not among those deleteWorkspace
    // empties, so the note has to be removed by deletePendingWorkspaceArtifactCleanup.
    db_.execute(
        "INSERT INTO pending_workspace_artifact_cleanups (user_id, workspace_id) VALUES (?, ?) "
        "ON CONFLICT(user_id, workspace_id) DO NOTHING",
        {boundText(userId.value), boundText(workspaceId.value)});
}

void SqlAccountTransaction::writeAttachmentCacheEvictionCursor(
    const local_db::LocalAttachmentCacheEvictionCursorRecord& record) {
    // One row per workspace, whose generation is replaced without being compared with the stored
    // one. Keeping generations in order is up to the caller.
    db_.execute(
        "INSERT INTO attachment_cache_eviction_cursors (workspace_id, generation) VALUES (?, ?) "
        "ON CONFLICT(workspace_id) DO UPDATE SET generation = excluded.generation",
        {boundText(record.workspaceId.value), boundInteger(record.generation)});
}

void SqlAccountTransaction::writePendingAttachmentCacheEviction(
    const local_db::LocalAttachmentCacheEvictionRecord& record) {
    // A generation holds one eviction: a second write for the same workspace and generation
    // replaces its kind and attachment. An attachment id stored before becomes NULL when the new
    // kind has none.
    auto [kind, attachmentId] = evictionKindAndAttachment(record);
    db_.execute(
        "INSERT INTO pending_attachment_cache_evictions (workspace_id, generation, kind, "
        "attachment_id) VALUES (?, ?, ?, ?) ON CONFLICT(workspace_id, generation) DO UPDATE SET "
        "kind = excluded.kind, attachment_id = excluded.attachment_id",
        {boundText(record.workspaceId().value), boundInteger(record.generation()), std::move(kind),
         std::move(attachmentId)});
}

std::optional<local_db::LocalRawDocumentRecord> SqlAccountTransaction::readRawDocument(
    const std::string& documentPath) {
    // Takes the held copy out, so a record read ahead serves one read and a second read of the
    // same path goes to the database.
    if (auto held = rawDocumentsAhead_.extract(documentPath)) {
        return std::move(held.mapped());
    }
    return readStoredRawDocument(db_, documentPath, unreadable_);
}

std::vector<local_db::LocalRawDocumentReadResult> SqlAccountTransaction::readRawDocumentsAfter(
    const std::optional<std::string>& afterPath, std::int64_t limit) {
    // The namespace in front names the free function; without it the member of the same name would
    // be found. The readable documents of the page are held, so the projection of each can read
    // its document without another query.
    return holdingDocumentsOf(
        persistence::readRawDocumentsAfter(db_, afterPath, limit, unreadable_));
}

std::vector<local_db::LocalRawDocumentReadResult> SqlAccountTransaction::readStaleRawDocumentsAfter(
    const std::string& afterPath, std::int64_t limit, std::int64_t projectionVersion) {
    return holdingDocumentsOf(persistence::readStaleRawDocumentsAfter(
        db_, afterPath, limit, projectionVersion, unreadable_));
}

std::vector<local_db::LocalRawDocumentReadResult> SqlAccountTransaction::holdingDocumentsOf(
    std::vector<local_db::LocalRawDocumentReadResult> page) {
    // Rows that did not read are skipped, so a later readRawDocument of such a path asks the
    // database. The records are copied, as the page itself goes on to the caller.
    for (const local_db::LocalRawDocumentReadResult& row : page) {
        if (const auto* record = std::get_if<local_db::LocalRawDocumentRecord>(&row.value)) {
            // A path that is already held takes the record read last.
            rawDocumentsAhead_.insert_or_assign(record->documentPath.value, *record);
        }
    }
    return page;
}

std::optional<local_db::LocalConfirmedDeletionRecord> SqlAccountTransaction::readConfirmedDeletion(
    const std::string& documentPath) {
    return readableRowIfAny(
        db_.fetchOne("SELECT * FROM confirmed_deletions WHERE document_path = ?",
                     boundArguments(boundText(documentPath))),
        kConfirmedDeletionsTable, unreadable_, decodeConfirmedDeletionRow);
}

std::optional<local_db::LocalConfirmedPlacementRecord>
SqlAccountTransaction::readConfirmedPlacement(const std::string& documentPath) {
    return readableRowIfAny(
        db_.fetchOne("SELECT * FROM confirmed_placements WHERE document_path = ?",
                     boundArguments(boundText(documentPath))),
        kConfirmedPlacementsTable, unreadable_, decodeConfirmedPlacementRow);
}

// Asks about the whole table, so a true answer says nothing about a particular document. A false
// one means that readConfirmedDeletion would find nothing for any path.
bool SqlAccountTransaction::mayHoldConfirmedDeletions() {
    return rowExists(db_, "SELECT EXISTS (SELECT 1 FROM confirmed_deletions)", {});
}

bool SqlAccountTransaction::mayHoldConfirmedPlacements() {
    return rowExists(db_, "SELECT EXISTS (SELECT 1 FROM confirmed_placements)", {});
}

// Counts a row of any task in the workspace. When it is false, readTaskOutboxRows would give an
// empty list for each of the workspace's tasks.
bool SqlAccountTransaction::mayHoldTaskOutboxRows(const domain::WorkspaceId& workspaceId) {
    return rowExists(db_, "SELECT EXISTS (SELECT 1 FROM outbox WHERE workspace_id = ?)",
                     boundArguments(boundText(workspaceId.value)));
}

// The newer revision wins for the order key and the list, while the mutation sequence takes its
// own maximum. With revision 5 and sequence 9 stored, writing revision 4 and sequence 11 keeps
// revision 5 with its order key and list but stores sequence 11. An equal revision also keeps the
// stored placement. The entity kind and the workspace stay as first inserted.
void SqlAccountTransaction::writeConfirmedPlacement(
    const local_db::LocalConfirmedPlacementRecord& record) {
    // The CASE tests compare with the stored revision, not with the MAX computed beside them.
    db_.execute(
        "INSERT INTO confirmed_placements (document_path, entity_kind, workspace_id, "
        "placement_revision, order_key, list_id, mutation_sequence) VALUES (?, ?, ?, ?, ?, ?, ?)\n"
        "ON CONFLICT(document_path) DO UPDATE SET\n"
        "placement_revision = MAX(excluded.placement_revision, "
        "confirmed_placements.placement_revision),\n"
        "order_key = CASE WHEN excluded.placement_revision > "
        "confirmed_placements.placement_revision "
        "THEN excluded.order_key ELSE confirmed_placements.order_key END,\n"
        "list_id = CASE WHEN excluded.placement_revision > confirmed_placements.placement_revision "
        "THEN excluded.list_id ELSE confirmed_placements.list_id END,\n"
        "mutation_sequence = MAX(excluded.mutation_sequence, "
        "confirmed_placements.mutation_sequence)",
        {boundText(record.documentPath), boundRawValue(record.entityKind),
         boundText(record.workspaceId), boundInteger(record.placementRevision),
         boundText(record.orderKey), boundOptionalText(record.listId),
         boundInteger(record.mutationSequence)});
}

std::vector<local_db::LocalTaskOutboxRow> SqlAccountTransaction::readTaskOutboxRows(
    const domain::WorkspaceId& workspaceId, const std::string& taskId) {
    // The rows come in the order of their sequence. No unreadable_ is passed here, unlike in the
    // reads that go through fetchReadableRows.
    return fetchDecodedRows(
        db_, "SELECT * FROM outbox WHERE workspace_id = ? AND task_id = ? ORDER BY sequence ASC",
        boundArguments(boundText(workspaceId.value), boundText(taskId)), decodeTaskOutboxRow);
}

std::vector<local_db::LocalListOutboxRow> SqlAccountTransaction::readListOutboxRows(
    const domain::WorkspaceId& workspaceId) {
    return fetchDecodedRows(
        db_, "SELECT * FROM list_outbox WHERE workspace_id = ? ORDER BY sequence ASC",
        {boundText(workspaceId.value)}, decodeListOutboxRow);
}

std::vector<local_db::UserWorkspaceAccessRecord> SqlAccountTransaction::readUserWorkspaceAccess(
    const domain::UserId& userId) {
    // Ordered by workspace id, so the same rows always come back in the same order.
    return fetchReadableRows(
        db_, "SELECT * FROM user_workspace_access WHERE user_id = ? ORDER BY workspace_id ASC",
        {boundText(userId.value)}, kUserWorkspaceAccessTable, unreadable_,
        decodeUserWorkspaceAccessRow);
}

void SqlAccountTransaction::deleteTaskChildRows(const char* table,
                                                const domain::WorkspaceId& workspaceId,
                                                const std::string& taskId) {
    // Rows of this task may still wait in memory, where the delete would miss them and a later
    // flush would bring them back. The flush inserts the waiting rows of all tasks, which keeps
    // their order.
    insertDeferredChildRows();
    // What was read ahead for the task no longer matches its tables, and replaceTaskChildRows
    // would compare with rows that are gone.
    childRowsAhead_.forget(workspaceId.value, taskId);
    db_.execute(std::string("DELETE FROM ") + table + " WHERE workspace_id = ? AND task_id = ?",
                {boundText(workspaceId.value), boundText(taskId)});
}

void SqlAccountTransaction::insertSubtaskRow(const local_db::SubtaskProjectionRecord& row) {
    // The waiting rows go in first so that row ids follow the order of the calls. The rows read
    // ahead for the task are then forgotten, since they lack the one inserted here.
    insertDeferredChildRows();
    childRowsAhead_.forget(row.workspaceId.value, row.taskId.value);
    db_.execute(statementsOf(kSubtaskRows).inserts.front(), subtaskValues(row));
}

void SqlAccountTransaction::replaceSubtasks(
    const domain::WorkspaceId& workspaceId, const std::string& taskId,
    const std::vector<local_db::SubtaskProjectionRecord>& rows) {
    // The 0 is the place of the subtasks in kChildTablesReadTogether, which also indexes the
    // deferred rows. Reordering that array means changing the numbers in the replace methods too.
    replaceChildRowsOf(0, workspaceId, taskId, valuesOfRows(rows, &subtaskValues));
}

void SqlAccountTransaction::insertTaskAssigneeRow(
    const local_db::TaskAssigneeProjectionRecord& row) {
    insertDeferredChildRows();
    childRowsAhead_.forget(row.workspaceId.value, row.taskId.value);
    db_.execute(statementsOf(kTaskAssigneeRows).inserts.front(), taskAssigneeValues(row));
}

void SqlAccountTransaction::replaceTaskAssignees(
    const domain::WorkspaceId& workspaceId, const std::string& taskId,
    const std::vector<local_db::TaskAssigneeProjectionRecord>& rows) {
    // Place 2 in kChildTablesReadTogether is the assignees' table; valuesOfRows has to be given
    // the function that matches it.
    replaceChildRowsOf(2, workspaceId, taskId, valuesOfRows(rows, &taskAssigneeValues));
}

void SqlAccountTransaction::insertTaskReminderRow(
    const local_db::TaskReminderProjectionRecord& row) {
    insertDeferredChildRows();
    childRowsAhead_.forget(row.workspaceId.value, row.taskId.value);
    db_.execute(statementsOf(kTaskReminderRows).inserts.front(), taskReminderValues(row));
}

void SqlAccountTransaction::replaceTaskReminders(
    const domain::WorkspaceId& workspaceId, const std::string& taskId,
    const std::vector<local_db::TaskReminderProjectionRecord>& rows) {
    // Place 1 in kChildTablesReadTogether is the reminders' table.
    replaceChildRowsOf(1, workspaceId, taskId, valuesOfRows(rows, &taskReminderValues));
}

void SqlAccountTransaction::replaceTaskChildRows(const domain::WorkspaceId& workspaceId,
                                                 const std::string& taskId,
                                                 const local_db::LocalTaskChildRows& rows) {
    // Taking the rows also removes them from what is held. A second replacement of the same task
    // then finds nothing held and reads the tables, where the first one's rows are by then.
    std::optional<StoredTaskChildRows> stored = childRowsAhead_.take(workspaceId.value, taskId);
    if (!stored) {
        // The read below sees stored rows only, so this task's waiting rows must be inserted
        // first. When rows were held there is no need: they were read after a flush, and the
        // methods that change a task's child rows drop them.
        insertDeferredChildRowsOf(workspaceId, taskId);
        stored.emplace();
        forEachStoredChildRow(db_, storedChildRowsOfTaskStatement(),
                              boundArguments(boundText(workspaceId.value), boundText(taskId)),
                              [&stored](std::size_t table, std::string_view /*taskId*/,
                                        std::vector<SQLiteValue> values) {
                                  stored->at(table).push_back(std::move(values));
                              });
    }
    // Each table is compared and written on its own, so a changed reminder leaves the subtasks and
    // assignees untouched.
    writeChildRows(0, workspaceId, taskId, (*stored)[0],
                   valuesOfRows(rows.subtasks, &subtaskValues));
    writeChildRows(1, workspaceId, taskId, (*stored)[1],
                   valuesOfRows(rows.reminders, &taskReminderValues));
    writeChildRows(2, workspaceId, taskId, (*stored)[2],
                   valuesOfRows(rows.assignees, &taskAssigneeValues));
}

void SqlAccountTransaction::readTaskChildRowsAhead(const domain::WorkspaceId& workspaceId,
                                                   const std::vector<std::string>& taskIds) {
    // What is held must count the rows that wait.
    insertDeferredChildRows();
    // Takes the tasks in groups of at most 100, so 250 ids are read as 100, 100 and 50. An empty
    // list causes no read at all.
    for (std::size_t first = 0; first < taskIds.size(); first += kTasksReadAhead) {
        const std::size_t count = std::min(kTasksReadAhead, taskIds.size() - first);
        const std::size_t place = statementPlaceFor(count);
        // The keys are views into `taskIds`, and an id listed twice has one entry. The map is
        // ordered, so its ends are the smallest and the largest id of the group.
        std::map<std::string_view, StoredTaskChildRows, std::less<>> stored;
        for (std::size_t index = 0; index < count; ++index) {
            // Gives each task an entry even if nothing is stored for it. An empty entry is then
            // held as the knowledge that the task has no child rows, which spares the read in
            // replaceTaskChildRows.
            stored.try_emplace(taskIds[first + index]);
        }
        std::int64_t read = 0;
        const auto keep = [&stored, &read](std::size_t table, std::string_view taskId,
                                           std::vector<SQLiteValue> values) {
            // Counted before the lookup, since rows of tasks outside the group also use up the
            // limit. Those rows are then left out.
            ++read;
            const auto rows = stored.find(taskId);
            if (rows != stored.end()) {
                rows->second.at(table).push_back(std::move(values));
            }
        };
        // 100 tasks allow 1,600 rows for the three tables together.
        const auto limit = static_cast<std::int64_t>(count) * kRangeChildRowsPerTask;
        forEachStoredChildRow(
            db_, storedChildRowsInRangeStatement(),
            {boundText(workspaceId.value), boundText(std::string(stored.begin()->first)),
             boundText(std::string(stored.rbegin()->first)), SQLiteValue::integer(limit)},
            keep);
        // At the limit the range may have been cut off, and what was kept may lack rows. The group
        // is then read again by ids.
        if (read >= limit) {
            for (auto& [taskId, rows] : stored) {
                // The second read returns the rows already kept as well. Without emptying the
                // entries they would be held twice, and an unchanged task would look changed.
                rows = {};
            }
            std::vector<SQLiteValue> arguments{boundText(workspaceId.value)};
            for (std::size_t index = 0; index < kStatementRowCounts.at(place); ++index) {
                // Places beyond the group repeat its first id, which returns no row twice. 5 tasks
                // use the statement for 8 and bind the first id three more times.
                arguments.push_back(boundText(taskIds[first + (index < count ? index : 0)]));
            }
            forEachStoredChildRow(db_, storedChildRowsOfTasksStatements().at(place), arguments,
                                  keep);
        }
        for (auto& [taskId, rows] : stored) {
            childRowsAhead_.hold(workspaceId.value, std::string(taskId), std::move(rows));
        }
    }
}

void SqlAccountTransaction::startSyncPageWrites() {
    // From here on upsertTask and writeChildRows collect their rows. Comments, lists, memberships
    // and raw documents are still written at once.
    writesSyncPage_ = true;
}

void SqlAccountTransaction::finishSyncPageWrites() {
    // Writes what no other method has flushed so far; rows collected in the page have to pass
    // through here before the transaction ends. The page mode itself is not switched off, so rows
    // written afterwards wait again and need another call.
    upsertDeferredTaskRows();
    insertDeferredChildRows();
}

bool SqlAccountTransaction::holdsNoSyncFailure() {
    // The first call only counts and returns noSyncFailure_ as it stands. The second one asks the
    // table, and later calls reuse its answer, so a page with a single deletion pays for no extra
    // query. writeSyncFailure sets the count to 2 and the answer to false, after which the table
    // is not asked again.
    if (syncFailureDeletions_ < 2 && ++syncFailureDeletions_ == 2) {
        noSyncFailure_ = !rowExists(db_, "SELECT EXISTS (SELECT 1 FROM sync_failures)", {});
    }
    return noSyncFailure_;
}

void SqlAccountTransaction::insertDeferredChildRows() {
    // Each table's rows go in by the order in which they were collected. insertChildRows moves the
    // values out, so the lists are cleared before new rows are added.
    for (std::size_t table = 0; table < deferredChildRows_.size(); ++table) {
        insertChildRows(db_, table, deferredChildRows_[table]);
        deferredChildRows_[table].clear();
    }
    // Kept in step with the rows: a task is listed here only while rows of it may be waiting.
    deferredChildTasks_.clear();
}

void SqlAccountTransaction::insertDeferredChildRowsOf(const domain::WorkspaceId& workspaceId,
                                                      const std::string& taskId) {
    // Flushing is held back until it is needed, because each flush splits the page's rows into
    // more statements. When it does happen, the rows of all tasks go in and not just those of this
    // one.
    if (deferredChildTasks_.contains({workspaceId.value, taskId})) {
        insertDeferredChildRows();
    }
}

void SqlAccountTransaction::replaceChildRowsOf(std::size_t table,
                                               const domain::WorkspaceId& workspaceId,
                                               const std::string& taskId,
                                               std::vector<std::vector<SQLiteValue>> rows) {
    // The stored rows are read a few lines below and have to include those of this task that still
    // wait.
    insertDeferredChildRowsOf(workspaceId, taskId);
    childRowsAhead_.forget(workspaceId.value, taskId);
    writeChildRows(table, workspaceId, taskId,
                   storedChildRowsOf(db_, *kChildTablesReadTogether.at(table), workspaceId, taskId),
                   std::move(rows));
}

void SqlAccountTransaction::writeChildRows(std::size_t table,
                                           const domain::WorkspaceId& workspaceId,
                                           const std::string& taskId,
                                           const std::vector<std::vector<SQLiteValue>>& stored,
                                           std::vector<std::vector<SQLiteValue>> rows) {
    // The same rows in another order count as unchanged, and two empty lists do too. The sizes are
    // compared first because this form of is_permutation takes the second range to be as long as
    // the first.
    if (stored.size() == rows.size() &&
        std::is_permutation(stored.begin(), stored.end(), rows.begin())) {
        return;
    }
    // With nothing stored there is nothing to delete, and the rows that wait can go on waiting.
    // This keeps a page of new tasks in a few large inserts.
    if (!stored.empty()) {
        // The rows that wait go in first, so each row keeps the row id it would have had.
        insertDeferredChildRows();
        db_.execute(statementsOf(*kChildTablesReadTogether.at(table)).remove,
                    boundArguments(boundText(workspaceId.value), boundText(taskId)));
    }
    if (!writesSyncPage_) {
        insertChildRows(db_, table, rows);
        return;
    }
    // Returns before the task is listed, so a task whose rows were merely removed does not cause a
    // flush later.
    if (rows.empty()) {
        return;
    }
    deferredChildTasks_.emplace(workspaceId.value, taskId);
    // The rows join those of earlier tasks at the table's place, and insertDeferredChildRows later
    // writes them in this order.
    std::ranges::move(rows, std::back_inserter(deferredChildRows_.at(table)));
}

void SqlAccountTransaction::insertCommentRow(const local_db::CommentProjectionRecord& row) {
    // Comments are written at once even in a sync page and are not part of the rows read ahead, so
    // nothing has to be flushed or forgotten. The workspace is not noted in commentCountChanges_
    // here; replaceComments does that.
    db_.execute(
        "INSERT INTO comments (author_user_id, created_at_nanoseconds, created_at_seconds, id, "
        "projection_version, task_id, text, updated_at_nanoseconds, updated_at_seconds, "
        "workspace_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {boundOptionalText(row.authorUserId), boundInteger(row.createdAtNanoseconds),
         boundInteger(row.createdAtSeconds), boundText(row.id), boundInteger(row.projectionVersion),
         boundText(row.taskId), boundText(row.text), boundInteger(row.updatedAtNanoseconds),
         boundInteger(row.updatedAtSeconds), boundText(row.workspaceId)});
}

void SqlAccountTransaction::replaceComments(
    const domain::WorkspaceId& workspaceId, const std::string& taskId,
    const std::vector<local_db::CommentProjectionRecord>& rows) {
    // Unlike the other child tables, comments are deleted and inserted again without being
    // compared with what is stored. An empty list leaves the task without comments.
    deleteTaskChildRows("comments", workspaceId, taskId);
    for (const auto& row : rows) {
        insertCommentRow(row);
    }
    commentCountChanges_.workspaceIds.insert(workspaceId);
}

void SqlAccountTransaction::resetCollection(const domain::WorkspaceId& workspaceId,
                                            sync::SyncCollection collection) {
    // Waiting rows of this workspace would otherwise be written after the deletes and survive the
    // reset.
    upsertDeferredTaskRows();
    insertDeferredChildRows();
    childRowsAhead_.forgetAll();
    // Without the row the collection has no stored position, so the next writeSyncCursor merges
    // with nothing.
    db_.execute("DELETE FROM sync_cursors WHERE workspace_id = ? AND collection = ?",
                {boundText(workspaceId.value), boundRawValue(collection)});
    switch (collection) {
        case sync::SyncCollection::lists:
            deleteWorkspaceRowsOf(db_, "lists", workspaceId);
            // Returns at once, as removing lists does not touch a comment. The other two cases go
            // on to note the workspace below.
            return;
        case sync::SyncCollection::tasks:
            // The child tables are emptied with the tasks, comments included, since their rows
            // belong to tasks that no longer exist.
            for (const char* table :
                 {"subtasks", "comments", "task_reminders", "task_assignees", "tasks"}) {
                deleteWorkspaceRowsOf(db_, table, workspaceId);
            }
            break;
        case sync::SyncCollection::comments:
            deleteWorkspaceRowsOf(db_, "comments", workspaceId);
            break;
    }
    commentCountChanges_.workspaceIds.insert(workspaceId);
}

void SqlAccountTransaction::insertMembershipRow(const local_db::MembershipProjectionRecord& row) {
    // A plain insert without a conflict clause: it counts on replaceMemberships having emptied the
    // workspace's rows first. The 17 values follow the column list by position.
    db_.execute(
        "INSERT INTO memberships (avatar_byte_size, avatar_emoji, avatar_height, avatar_kind, "
        "avatar_mime_type, avatar_object_key, avatar_version, avatar_width, display_name, "
        "joined_at_nanoseconds, joined_at_seconds, notification_muted, "
        "notification_overrides_json, projection_version, role, user_id, workspace_id) VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {boundOptionalInteger(row.avatarByteSize), boundOptionalText(row.avatarEmoji),
         boundOptionalInteger(row.avatarHeight), boundText(row.avatarKind),
         boundOptionalText(row.avatarMimeType), boundOptionalText(row.avatarObjectKey),
         boundOptionalInteger(row.avatarVersion), boundOptionalInteger(row.avatarWidth),
         boundOptionalText(row.displayName), boundInteger(row.joinedAtNanoseconds),
         boundInteger(row.joinedAtSeconds), boundFlag(row.notificationMuted),
         boundText(row.notificationOverridesJson), boundInteger(row.projectionVersion),
         boundText(row.role), boundText(row.userId), boundText(row.workspaceId)});
}

void SqlAccountTransaction::replaceMemberships(
    const domain::WorkspaceId& workspaceId,
    const std::vector<local_db::MembershipProjectionRecord>& rows) {
    // The given rows are taken as the full membership, so someone not among them is gone
    // afterwards, and an empty list leaves none.
    deleteWorkspaceRowsOf(db_, "memberships", workspaceId);
    for (const auto& row : rows) {
        insertMembershipRow(row);
    }
}

void SqlAccountTransaction::insertUserWorkspaceAccessRow(
    const local_db::UserWorkspaceAccessRecord& row) {
    db_.execute(
        "INSERT INTO user_workspace_access (projection_version, user_id, workspace_id) VALUES "
        "(?, ?, ?)",
        {boundInteger(row.projectionVersion), boundText(row.userId), boundText(row.workspaceId)});
}

void SqlAccountTransaction::replaceUserWorkspaceAccess(
    const domain::UserId& userId, const std::vector<local_db::UserWorkspaceAccessRecord>& rows) {
    // Replaces the user's access to all workspaces at once; other users' rows stay.
    db_.execute("DELETE FROM user_workspace_access WHERE user_id = ?", {boundText(userId.value)});
    for (const auto& row : rows) {
        insertUserWorkspaceAccessRow(row);
    }
}

void SqlAccountTransaction::writeSyncCursor(const local_db::LocalSyncCursorRecord& record) {
    const auto row =
        db_.fetchOne("SELECT * FROM sync_cursors WHERE workspace_id = ? AND collection = ?",
                     {boundText(record.workspaceId), boundRawValue(record.collection)});
    // Stays empty when no cursor is stored, and mergeCursorRecord then has only the record to go
    // by.
    std::optional<local_db::StoredCursorPosition> stored;
    // A stored cursor that does not read is replaced by the page's, as no stored one would be.
    if (const auto cursor =
            readableRowIfAny(row, kSyncCursorsTable, unreadable_, decodeSyncCursorRow)) {
        stored = local_db::StoredCursorPosition{
            .documentId = cursor->documentId,
            .initialSyncCompleted = cursor->initialSyncCompleted,
            .updatedAtNanoseconds = cursor->updatedAtNanoseconds,
            .updatedAtSeconds = cursor->updatedAtSeconds,
        };
    }
    // The merge decides which position is kept, so the row written below may hold the stored
    // position and not the record's. The key columns are always those of the record.
    const auto kept = local_db::CursorRecordMerge::mergeCursorRecord(stored, record);
    // The update does not name reread_pending, so a flag already set there lasts until
    // clearCollectionRereadPending clears it.
    db_.execute(
        "INSERT INTO sync_cursors (collection, document_id, initial_sync_completed, "
        "updated_at_nanoseconds, updated_at_seconds, workspace_id) VALUES (?, ?, ?, ?, ?, ?) "
        "ON CONFLICT(workspace_id, collection) DO UPDATE SET document_id = excluded.document_id, "
        "initial_sync_completed = excluded.initial_sync_completed, updated_at_nanoseconds = "
        "excluded.updated_at_nanoseconds, updated_at_seconds = excluded.updated_at_seconds",
        {boundRawValue(record.collection), boundOptionalText(kept.documentId),
         boundFlag(kept.initialSyncCompleted), boundOptionalInteger(kept.updatedAtNanoseconds),
         boundOptionalInteger(kept.updatedAtSeconds), boundText(record.workspaceId)});
}

void SqlAccountTransaction::writeSyncFailure(const local_db::LocalSyncFailureRecord& record) {
    // The table holds a row from now on, so deleteSyncFailure must run its statement again.
    // Without these two lines an earlier answer of an empty table would make it skip this very
    // failure.
    syncFailureDeletions_ = 2;
    noSyncFailure_ = false;
    // One failure per document path: a later one replaces the error code, the time and the other
    // columns of the earlier one.
    db_.execute(
        "INSERT INTO sync_failures (document_id, document_path, entity_kind, error_code, "
        "failed_at_milliseconds, projection_version, workspace_id) VALUES (?, ?, ?, ?, ?, ?, ?) "
        "ON CONFLICT(document_path) DO UPDATE SET document_id = excluded.document_id, "
        "entity_kind = excluded.entity_kind, error_code = excluded.error_code, "
        "failed_at_milliseconds = excluded.failed_at_milliseconds, projection_version = "
        "excluded.projection_version, workspace_id = excluded.workspace_id",
        {boundText(record.documentId), boundText(record.documentPath),
         boundRawValue(record.entityKind), boundText(record.errorCode),
         boundInteger(record.failedAtMilliseconds), boundInteger(record.projectionVersion),
         boundOptionalText(record.workspaceId)});
}

void SqlAccountTransaction::upsertList(const local_db::ListProjectionRecord& row) {
    // A list that is stored already keeps its row and gets the new name, order key and projection
    // version. The values are written without a comparison with the stored ones.
    db_.execute(
        "INSERT INTO lists (id, name, order_key, projection_version, workspace_id) VALUES (?, ?, "
        "?, ?, ?) ON CONFLICT(workspace_id, id) DO UPDATE SET name = excluded.name, order_key = "
        "excluded.order_key, projection_version = excluded.projection_version",
        {boundText(row.id), boundText(row.name), boundText(row.orderKey),
         boundInteger(row.projectionVersion), boundText(row.workspaceId)});
}

void SqlAccountTransaction::upsertRawDocument(const local_db::LocalRawDocumentRecord& record) {
    // A copy read ahead would be older than the row written here, and readRawDocument would return
    // it in place of the new one.
    rawDocumentsAhead_.erase(record.documentPath.value);
    db_.execute(
        "INSERT INTO firestore_raw_documents (document_id, document_path, entity_kind, "
        "received_at_milliseconds, record_state, tagged_payload, updated_at_nanoseconds, "
        "updated_at_seconds, workspace_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
        "ON CONFLICT(document_path) DO UPDATE SET document_id = excluded.document_id, "
        "entity_kind = excluded.entity_kind, received_at_milliseconds = "
        "excluded.received_at_milliseconds, record_state = excluded.record_state, tagged_payload "
        "= excluded.tagged_payload, updated_at_nanoseconds = excluded.updated_at_nanoseconds, "
        "updated_at_seconds = excluded.updated_at_seconds, workspace_id = excluded.workspace_id",
        boundArguments(
            boundText(record.documentId), boundText(record.documentPath),
            boundRawValue(record.entityKind), boundInteger(record.receivedAtMilliseconds),
            boundRawValue(record.recordState), boundText(record.taggedPayload),
            boundInteger(record.updatedAtNanoseconds), boundInteger(record.updatedAtSeconds),
            boundOptionalText(record.workspaceId)));
    // Its projection is written in this same transaction: nothing is left to rebuild at opening.
    db_.execute("DELETE FROM projection_stale_documents WHERE document_path = ?",
                {boundText(record.documentPath)});
}

void SqlAccountTransaction::upsertTask(const local_db::TaskProjectionRecord& row) {
    if (writesSyncPage_) {
        // The row is kept as bound values, so the record need not outlive the call. Two upserts of
        // one task both wait, and the later one wins because the rows are written in order.
        deferredTaskRows_.push_back(taskColumnValues(row));
        return;
    }
    // The single-row text still carries the WHERE that leaves an equal stored row alone, so a
    // repeated upsert changes nothing.
    db_.execute(taskUpsertStatements().front(), taskColumnValues(row));
}

void SqlAccountTransaction::upsertDeferredTaskRows() {
    // Rows already stored are dropped before the batches are formed, so an unchanged page runs no
    // upsert at all. With nothing waiting neither call runs a statement.
    dropTaskRowsStoredAsIs(db_, deferredTaskRows_);
    executeInRowBatches(db_, taskUpsertStatements(), deferredTaskRows_);
    // The values have been moved out by now; left in the list, the emptied rows would be written
    // by the next flush.
    deferredTaskRows_.clear();
}

void SqlAccountTransaction::insertTaskRow(const local_db::TaskProjectionRecord& row) {
    // If the same task waits as an upsert, it has to be stored first. The insert then fails on the
    // key here, where otherwise the waiting row would later overwrite the inserted one.
    upsertDeferredTaskRows();
    db_.execute(taskInsertStatement(), taskColumnValues(row));
}

std::int64_t SqlAccountTransaction::updateTaskRow(const local_db::TaskProjectionRecord& row) {
    // The update has to find a task that so far only waits, and values from an earlier upsert must
    // not be written over it afterwards.
    upsertDeferredTaskRows();
    const auto values = taskColumnValues(row);
    std::vector<SQLiteValue> arguments;
    // Leaves out the same three columns as taskUpdateStatement, so the 27 values meet their
    // placeholders; the key follows for the WHERE.
    for (std::size_t index = 0; index < kTaskColumns.size(); ++index) {
        if (!keepsTaskColumnOnUpdate(kTaskColumns[index])) {
            arguments.push_back(values[index]);
        }
    }
    arguments.push_back(boundText(row.workspaceId));
    arguments.push_back(boundText(row.id));
    db_.execute(taskUpdateStatement(), arguments);
    // 0 tells the caller that no task has this key; the update never creates one.
    return db_.changes();
}

std::int64_t SqlAccountTransaction::updateTaskRowAndCompletionSequence(
    const local_db::TaskProjectionRecord& row, const SQLiteValue& localCompletionSequence) {
    // Waiting upserts go in first, as in updateTaskRow. The false asks for all updatable columns
    // and not just those of the status.
    upsertDeferredTaskRows();
    return updateTaskColumns(db_, false, taskColumnValues(row), localCompletionSequence, row);
}

std::int64_t SqlAccountTransaction::updateTaskRowAfterStatusChange(
    const SqlRow& stored, const local_db::TaskProjectionRecord& row,
    const SQLiteValue& localCompletionSequence) {
    upsertDeferredTaskRows();
    // `stored` has to be the row as the table holds it now, because a column judged equal to it is
    // left out of the short update.
    const auto values = taskColumnValues(row);
    thread_local SqlColumnPositions positions;
    SqlColumnCursor storedColumns(stored, positions);
    bool statusAlone = true;
    // Ends at the first updatable column outside the status group that differs. If only the status
    // and the completion time changed, five columns and the sequence are written; if the title
    // changed too, all 27 and the sequence are.
    for (std::size_t index = 0; index < kTaskColumns.size() && statusAlone; ++index) {
        const auto column = kTaskColumns[index];
        // Compared as stored, storage class included: writing an equal value changes nothing.
        statusAlone = !writesTaskColumnOnUpdate(column) || isTaskStatusColumn(column) ||
                      storedColumns.value(column) == values[index];
    }
    return updateTaskColumns(db_, statusAlone, values, localCompletionSequence, row);
}

void SqlAccountTransaction::upsertUser(const local_db::UserProjectionRecord& row) {
    // An existing user keeps the row and takes the new values. A record without a personal
    // workspace sets the column to NULL and does not keep the old id.
    db_.execute(
        "INSERT INTO users (id, personal_workspace_id, projection_version) VALUES (?, ?, ?) "
        "ON CONFLICT(id) DO UPDATE SET personal_workspace_id = excluded.personal_workspace_id, "
        "projection_version = excluded.projection_version",
        {boundText(row.id), boundOptionalText(row.personalWorkspaceId),
         boundInteger(row.projectionVersion)});
}

void SqlAccountTransaction::upsertWorkspace(const local_db::WorkspaceProjectionRecord& row) {
    // Replaces each column but the id, so the record has to be complete: a missing AI usage text
    // clears the stored one.
    db_.execute(
        "INSERT INTO workspaces (id, kind, name, compress_attachment_images, projection_version, "
        "attachment_bytes_used, limits_json, ai_extraction_usage_json) VALUES (?, ?, ?, ?, ?, ?, "
        "?, ?) ON CONFLICT(id) DO UPDATE SET kind = excluded.kind, name = excluded.name, "
        "compress_attachment_images = excluded.compress_attachment_images, projection_version = "
        "excluded.projection_version, attachment_bytes_used = excluded.attachment_bytes_used, "
        "limits_json = excluded.limits_json, ai_extraction_usage_json = "
        "excluded.ai_extraction_usage_json",
        {boundText(row.id), boundText(row.kind), boundText(row.name),
         boundFlag(row.compressAttachmentImages), boundInteger(row.projectionVersion),
         boundInteger(row.attachmentBytesUsed), boundText(row.limitsJson),
         boundOptionalText(row.aiExtractionUsageJson)});
}

}  // namespace quorla::persistence
