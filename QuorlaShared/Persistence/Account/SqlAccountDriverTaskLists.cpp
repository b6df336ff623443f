// The task list reads of the account driver.
#include <set>
#include <string_view>
#include <utility>
#include <variant>

#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Account/OpenTasksDueBefore.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/Account/UnitOrderedText.h"
#include "Persistence/Rows/ProjectionRowDecoders.h"
#include "Persistence/Rows/RowDecoding.h"

namespace quorla::persistence {
namespace {

using local_db::SQLiteValue;

// The one integer a counting statement yields; a statement that yields none failed.
std::int64_t countedValue(const std::optional<SqlRow>& row) {
    // Takes the first column of the row. A missing row, a row without values and a value that is
    // not an integer, NULL included, all end as a null pointer.
    const auto* count = row && !row->values().empty()
                            ? std::get_if<std::int64_t>(&row->values().front().value)
                            : nullptr;
    if (count == nullptr) {
        throw local_db::LocalRepositoryReadError::queryFailed;
    }
    return *count;
}

// The completed tasks counted as previous: all with `hidesImmediately`, else those completed at or
// before `completedThrough`.
void appendPreviousCompletedFilter(std::string& sql, std::vector<SQLiteValue>& arguments,
                                   const domain::Instant& completedThrough, bool hidesImmediately) {
    // Text and arguments stay untouched here, so the completed tasks of the list all count, those
    // without a completion time included.
    if (hidesImmediately) {
        return;
    }
    // Row values compare seconds first, then nanoseconds: through 100 s and 5 ns takes in 100 s 5
    // ns and 99 s 9 ns but not 100 s 6 ns. A task without a completion time compares as NULL and
    // is left out. The visible list uses the opposite test and shows such tasks, so for the same
    // instant a task with a full time falls on one side only.
    sql += " AND (completed_at_seconds, completed_at_nanoseconds) <= (?, ?)";
    arguments.push_back(boundInteger(completedThrough.seconds));
    arguments.push_back(boundInteger(completedThrough.nanoseconds));
}

// One statement of a list's visible tasks: the open ones, then the completed ones shown.
struct VisibleListStatement {
    // Its placeholders match the arguments below in order, except that a statement narrowed to one
    // task still lacks its final value.
    std::string sql;
    std::vector<SQLiteValue> arguments;
};

// Selects `columns` of the visible tasks, in the order each statement gives them. With
// `oneTask` each is narrowed to the task its last argument, to be bound, names.
std::vector<VisibleListStatement> visibleListStatements(
    std::string_view columns, const domain::WorkspaceId& workspaceId, const std::string& listId,
    const std::optional<domain::Instant>& completedAfter, bool hidesImmediately,
    bool oneTask = false) {
    const std::string select = "SELECT " + std::string(columns) + " FROM tasks";
    // This placeholder has no value yet; callers append the task id before running the statement.
    const std::string narrowed = oneTask ? " AND id = ?" : "";
    const std::string open = select + " WHERE workspace_id = ? AND list_id = ? AND status = 'OPEN'";
    std::vector<VisibleListStatement> statements;
    // Looking up one task needs no order among open ones, so a single statement replaces the three
    // ranges.
    if (oneTask) {
        statements.push_back({.sql = open + narrowed,
                              .arguments = {boundText(workspaceId.value), boundText(listId)}});
    } else {
        // The pinned tasks, the latest first, then the others by place: each a range that
        // `tasks_by_open_place` holds in this order, read without sorting a long list (a row with
        // a pin's nanoseconds alone comes between them, as it would sort).
        const std::string place = unitOrdered("order_key") + ", " + unitOrdered("id");
        for (const std::string& range :
             {" AND pinned_at_seconds IS NOT NULL ORDER BY pinned_at_seconds DESC, "
              "pinned_at_nanoseconds DESC, " +
                  place,
              " AND pinned_at_seconds IS NULL AND pinned_at_nanoseconds IS NOT NULL ORDER BY "
              "pinned_at_nanoseconds DESC, " +
                  place,
              " AND pinned_at_seconds IS NULL AND pinned_at_nanoseconds IS NULL ORDER BY " +
                  place}) {
            // The order lies in the sequence of statements as well as in their ORDER BY, so they
            // must be run in this order and their rows appended without sorting.
            statements.push_back({.sql = open + range,
                                  .arguments = {boundText(workspaceId.value), boundText(listId)}});
        }
    }
    // With completed tasks hidden at once, the list ends with the open ones and the instant is not
    // looked at.
    if (hidesImmediately) {
        return statements;
    }
    VisibleListStatement completed{
        .sql = select + " WHERE workspace_id = ? AND list_id = ? AND status = 'COMPLETED'",
        .arguments = {boundText(workspaceId.value), boundText(listId)}};
    // Without an instant no bound is added and the completed tasks are all shown.
    if (completedAfter) {
        // The NULL test is needed because a comparison with a missing time is not true, which
        // would drop a completed task whose time is not yet stored.
        completed.sql +=
            " AND (completed_at_seconds IS NULL OR (completed_at_seconds, "
            "completed_at_nanoseconds) > (?, ?))";
        completed.arguments.push_back(boundInteger(completedAfter->seconds));
        completed.arguments.push_back(boundInteger(completedAfter->nanoseconds));
    }
    // Added after the time bound so that the task id remains the last placeholder, where callers
    // put it.
    completed.sql += narrowed;
    // Completed tasks without a time come first, the highest local sequence leading; the others
    // follow from the latest completion to the earliest. The CASE is NULL for a task with a time,
    // so its sequence has no say in the order, and the id settles equal times.
    completed.sql +=
        " ORDER BY completed_at_seconds IS NULL DESC, CASE WHEN completed_at_seconds IS NULL "
        "THEN local_completion_sequence END DESC, completed_at_seconds DESC, "
        "completed_at_nanoseconds DESC, id ASC";
    statements.push_back(std::move(completed));
    return statements;
}

// The id of the visible open task just before the open `task` in the order the statements above
// give; none when it comes first. Each range nearest first is one look into
// `tasks_by_open_place`, read backwards: a long list's place without reading its order.
std::optional<std::string> openTaskBefore(SqlConnection& reader,
                                          const domain::WorkspaceId& workspaceId,
                                          const std::string& listId,
                                          const local_db::TaskProjectionRecord& task) {
    const std::string unitOrderKey = unitOrdered("order_key");
    const std::string unitId = unitOrdered("id");
    // The list's place order turned round, so that LIMIT 1 picks the nearest earlier task rather
    // than the first of the range.
    const std::string backwards = unitOrderKey + " DESC, " + unitId + " DESC";
    // For a task at order key "b" with id "7", this looks for the highest id below "7" at "b"; the
    // condition after it looks for the highest order key below "b".
    const std::string sameKey = unitOrderKey + " = " + unitOrdered("?") + " AND " + unitId + " < " +
                                unitOrdered("?") + " ORDER BY " + unitId + " DESC";
    const std::string earlierKeys =
        unitOrderKey + " < " + unitOrdered("?") + " ORDER BY " + backwards;
    const SQLiteValue orderKey = boundText(task.orderKey.value);
    const SQLiteValue id = boundText(task.id.value);
    struct Range {
        std::string condition;
        std::vector<SQLiteValue> arguments;
    };
    std::vector<Range> ranges;
    // The other branch treats the task as having no pin at all, so a task with only one half of a
    // pin must not be passed in. The caller checks this.
    if (task.pinnedAtSeconds && task.pinnedAtNanoseconds) {
        const SQLiteValue seconds = boundInteger(*task.pinnedAtSeconds);
        const SQLiteValue nanoseconds = boundInteger(*task.pinnedAtNanoseconds);
        const std::string samePin = "pinned_at_seconds = ? AND pinned_at_nanoseconds = ? AND ";
        // Later pins stand earlier in the list. Before a task pinned at 100 s and 5 ns, the
        // nearest is an earlier place with the same pin, then the smallest nanoseconds above 5 in
        // second 100, then the earliest second above 100. That is why the pin columns ascend here
        // while the places run backwards.
        ranges = {{samePin + sameKey, {seconds, nanoseconds, orderKey, id}},
                  {samePin + earlierKeys, {seconds, nanoseconds, orderKey}},
                  {"pinned_at_seconds = ? AND pinned_at_nanoseconds > ? ORDER BY "
                   "pinned_at_nanoseconds ASC, " +
                       backwards,
                   {seconds, nanoseconds}},
                  {"pinned_at_seconds > ? ORDER BY pinned_at_seconds ASC, pinned_at_nanoseconds "
                   "ASC, " +
                       backwards,
                   {seconds}}};
    } else {
        const std::string unpinned =
            "pinned_at_seconds IS NULL AND pinned_at_nanoseconds IS NULL AND ";
        // Once no unpinned task comes before, the search climbs to the group just above, rows with
        // nanoseconds alone, and then to the pinned ones. Ascending order finds the oldest pin,
        // which is the last of the pinned tasks in the list.
        ranges = {{unpinned + sameKey, {orderKey, id}},
                  {unpinned + earlierKeys, {orderKey}},
                  {"pinned_at_seconds IS NULL AND pinned_at_nanoseconds IS NOT NULL ORDER BY "
                   "pinned_at_nanoseconds ASC, " +
                       backwards,
                   {}},
                  {"pinned_at_seconds IS NOT NULL ORDER BY pinned_at_seconds ASC, "
                   "pinned_at_nanoseconds ASC, " +
                       backwards,
                   {}}};
    }
    // The ranges go from nearest to farthest, so the first id found is the answer and the
    // remaining ranges are not queried.
    for (const Range& range : ranges) {
        // Workspace and list come first because their placeholders precede the range's condition.
        std::vector<SQLiteValue> arguments{boundText(workspaceId.value), boundText(listId)};
        arguments.insert(arguments.end(), range.arguments.begin(), range.arguments.end());
        const std::optional<SqlRow> found = reader.fetchOne(
            "SELECT id FROM tasks WHERE workspace_id = ? AND list_id = ? AND status = 'OPEN' "
            "AND " +
                range.condition + " LIMIT 1",
            arguments);
        if (found) {
            if (const auto* before = std::get_if<std::string>(&found->values().front().value)) {
                return *before;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<local_db::TaskProjectionRecord> SqlAccountDriver::readTasks(
    const domain::WorkspaceId& workspaceId, const std::string& listId) {
    return pool_->read([&](SqlConnection& reader) {
        // Takes open and completed tasks alike and ignores pins, unlike the visible list below.
        return fetchReadableRows(
            reader,
            "SELECT * FROM tasks WHERE workspace_id = ? AND list_id = ? ORDER BY "
            "order_key ASC, id ASC",
            {boundText(workspaceId.value), boundText(listId)}, kTasksTable, *unreadable_,
            decodeTaskRow);
    });
}

std::vector<local_db::TaskProjectionRecord> SqlAccountDriver::readVisibleListTasks(
    const domain::WorkspaceId& workspaceId, const std::string& listId,
    const std::optional<domain::Instant>& completedAfter, bool hidesImmediately) {
    return pool_->read([&](SqlConnection& reader) {
        std::vector<local_db::TaskProjectionRecord> tasks;
        // Rows are appended statement by statement, which alone gives the final order: pinned,
        // other open, then completed tasks. A row that does not decode leaves a gap and does not
        // end the read.
        for (const VisibleListStatement& statement :
             visibleListStatements("*", workspaceId, listId, completedAfter, hidesImmediately)) {
            appendReadableRows(tasks, reader, statement.sql, statement.arguments, kTasksTable,
                               *unreadable_, decodeTaskRow);
        }
        return tasks;
    });
}

local_db::VisibleListTaskRows SqlAccountDriver::readVisibleListTasksAmong(
    const domain::WorkspaceId& workspaceId, const std::string& listId,
    const std::optional<domain::Instant>& completedAfter, bool hidesImmediately,
    const std::set<std::string>& taskIds) {
    // The result describes the order in one of three ways: kept as it was, a single task placed
    // after its neighbour, or the full list of ids. The reads share one connection, and the
    // cheaper answers are tried first so that a small change avoids reading a long list.
    return pool_->read([&](SqlConnection& reader) {
        local_db::VisibleListTaskRows read;
        // The rows asked for are read first: a visible one is seen even when it does not read.
        bool anyVisible = false;
        // Built once in the one-task form and reused for the ids; the statements must not be
        // changed in the loop.
        const auto statements =
            visibleListStatements("*", workspaceId, listId, completedAfter, hidesImmediately, true);
        for (const std::string& taskId : taskIds) {
            for (const VisibleListStatement& statement : statements) {
                // A fresh copy for each lookup: appending to the shared arguments would leave
                // earlier ids bound and give the statement too many values.
                auto arguments = statement.arguments;
                arguments.push_back(boundText(taskId));
                reader.forEachStatementRow(
                    statement.sql, arguments, [&](const SqlStatementRow& row) {
                        anyVisible = true;
                        if (auto task =
                                readableRow(row, kTasksTable, *unreadable_, decodeTaskRow)) {
                            read.rows.push_back(std::move(*task));
                        }
                    });
            }
        }
        // Tasks whose rows change leave the others in their order: when none of them is visible
        // now, the order is the one before without them, and the whole list's order goes unread.
        if (!anyVisible) {
            // An empty set of ids ends here too, with no rows and the order kept.
            read.keepsOrder = true;
            return read;
        }
        // One open task read (a new one, one edited) is placed by its neighbour alone.
        if (taskIds.size() == 1 && read.rows.size() == 1 &&
            read.rows.front().status.value == "OPEN" &&
            read.rows.front().pinnedAtSeconds.has_value() ==
                read.rows.front().pinnedAtNanoseconds.has_value()) {
            // An empty neighbour means the task is first. This shortcut takes only open tasks with
            // a whole pin or none, as the neighbour search covers just those; a completed or half
            // pinned task falls through to the full order.
            read.place = local_db::VisibleTaskPlace{
                .after = openTaskBefore(reader, workspaceId, listId, read.rows.front())};
            return read;
        }
        // Only ids are selected, since the order spans the whole visible list while the full rows
        // are wanted just for the tasks asked for.
        for (const VisibleListStatement& statement :
             visibleListStatements("id", workspaceId, listId, completedAfter, hidesImmediately)) {
            // An id that does not read places no row, as its row would not read either.
            reader.forEachRow(statement.sql, statement.arguments, [&read](SqlRow&& row) {
                if (const auto* id = std::get_if<std::string>(&row.values().front().value)) {
                    read.order.push_back(*id);
                }
            });
        }
        return read;
    });
}

std::int64_t SqlAccountDriver::readPreviousCompletedTaskCount(
    const domain::WorkspaceId& workspaceId, const std::string& listId,
    const domain::Instant& completedThrough, bool hidesImmediately) {
    std::string sql =
        "SELECT COUNT(*) FROM tasks WHERE workspace_id = ? AND list_id = ? AND status = "
        "'COMPLETED'";
    std::vector<SQLiteValue> arguments = {boundText(workspaceId.value), boundText(listId)};
    // The filter goes after the two conditions above, so its values follow the workspace and list
    // in the arguments as well.
    appendPreviousCompletedFilter(sql, arguments, completedThrough, hidesImmediately);
    return pool_->read(
        [&](SqlConnection& reader) { return countedValue(reader.fetchOne(sql, arguments)); });
}

std::vector<local_db::TaskProjectionRecord> SqlAccountDriver::readPreviousCompletedTasks(
    const domain::WorkspaceId& workspaceId, const std::string& listId,
    const domain::Instant& completedThrough, bool hidesImmediately,
    const std::optional<local_db::PreviousCompletedTaskCursor>& after, std::int64_t limit) {
    std::string sql =
        "SELECT * FROM tasks WHERE workspace_id = ? AND list_id = ? AND status = 'COMPLETED'";
    std::vector<SQLiteValue> arguments = {boundText(workspaceId.value), boundText(listId)};
    appendPreviousCompletedFilter(sql, arguments, completedThrough, hidesImmediately);
    // Tasks without a time sort first and then by id. After such a task "m" come those without a
    // time and with ids above "m", and then the tasks that have a time.
    if (after && !after->completedAt) {
        sql += " AND (completed_at_seconds IS NOT NULL OR id > ?)";
        arguments.push_back(boundText(after->taskID));
    } else if (after) {
        // Times descend while ids ascend. After a task completed at 100 s 5 ns with id "m", the
        // page may go on with 100 s 5 ns "n" or 100 s 4 ns "a", but not with 100 s 5 ns "c". Tasks
        // without a time compare as NULL and stay out, having been read before this point.
        sql +=
            "\nAND ((completed_at_seconds, completed_at_nanoseconds) < (?, ?)"
            "\nOR ((completed_at_seconds, completed_at_nanoseconds) = (?, ?) AND id > ?))";
        // The statement names the instant twice, for the earlier times and for the tie, so both
        // halves are bound twice before the id.
        for (int twice = 0; twice < 2; ++twice) {
            arguments.push_back(boundInteger(after->completedAt->seconds));
            arguments.push_back(boundInteger(after->completedAt->nanoseconds));
        }
        arguments.push_back(boundText(after->taskID));
    }
    // This order must stay in step with the cursor conditions above, or pages would skip or repeat
    // tasks. The id makes it definite when completion times are equal.
    sql +=
        "\nORDER BY completed_at_seconds IS NULL DESC, completed_at_seconds DESC, "
        "completed_at_nanoseconds DESC, id ASC LIMIT ?";
    // Bound last to match its place in the text. SQLite returns no rows for zero and takes a
    // negative value as no limit.
    arguments.push_back(boundInteger(limit));
    return pool_->read([&](SqlConnection& reader) {
        return fetchReadableRows(reader, sql, arguments, kTasksTable, *unreadable_, decodeTaskRow);
    });
}

std::vector<local_db::TaskProjectionRecord> SqlAccountDriver::readOpenTasksDueBefore(
    const domain::WorkspaceId& workspaceId, std::int64_t seconds) {
    return pool_->read([&](SqlConnection& reader) {
        // The same second is bound twice because the query has two placeholders for it after the
        // workspace.
        return fetchReadableRows(
            reader, kOpenTasksDueBeforeQuery,
            {boundText(workspaceId.value), boundInteger(seconds), boundInteger(seconds)},
            kTasksTable, *unreadable_, decodeTaskRow);
    });
}

std::vector<local_db::TaskProjectionRecord> SqlAccountDriver::readTasksWithAttachments(
    const domain::WorkspaceId& workspaceId) {
    // A text that is no JSON holds no attachment to find here (and would fail the statement).
    return pool_->read([&](SqlConnection& reader) {
        // CASE fixes the order of evaluation, so the array length is taken only from valid JSON; a
        // plain AND would not promise that. A NULL column goes to the ELSE branch and counts as 0,
        // and valid JSON that is no array has length 0 as well.
        return fetchReadableRows(
            reader,
            "SELECT * FROM tasks WHERE workspace_id = ? AND CASE WHEN "
            "json_valid(attachments_json) THEN "
            "json_array_length(attachments_json) ELSE 0 END > 0 ORDER BY id ASC",
            {boundText(workspaceId.value)}, kTasksTable, *unreadable_, decodeTaskRow);
    });
}

std::int64_t SqlAccountDriver::readWorkspaceTaskCount(const domain::WorkspaceId& workspaceId) {
    return pool_->read([&](SqlConnection& reader) {
        // Open and completed tasks both count. A workspace without tasks gives 0, since COUNT
        // yields a row even when nothing matches.
        return countedValue(reader.fetchOne("SELECT COUNT(*) FROM tasks WHERE workspace_id = ?",
                                            {boundText(workspaceId.value)}));
    });
}

bool SqlAccountDriver::readUserCreatedTaskExists() {
    return pool_->read([](SqlConnection& reader) {
        // EXISTS gives one row holding 0 or 1 even for an empty table, so having no tasks is
        // answered with false and not taken for a failed query. There is no workspace condition:
        // one task without a guide key in any workspace makes this true.
        return countedValue(reader.fetchOne(
                   "SELECT EXISTS (SELECT 1 FROM tasks WHERE onboarding_guide_key IS NULL)")) != 0;
    });
}

}  // namespace quorla::persistence
