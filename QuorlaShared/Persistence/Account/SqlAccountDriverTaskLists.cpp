// The task list reads of the account driver.
#include <variant>

#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/Rows/ProjectionRowDecoders.h"
#include "Persistence/Rows/RowDecoding.h"

namespace quorla::persistence {
namespace {

using local_db::SQLiteValue;

// The one integer a counting statement yields; a statement that yields none failed.
std::int64_t countedValue(const std::optional<SqlRow>& row) {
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
    if (hidesImmediately) {
        return;
    }
    sql += " AND (completed_at_seconds, completed_at_nanoseconds) <= (?, ?)";
    arguments.push_back(boundInteger(completedThrough.seconds));
    arguments.push_back(boundInteger(completedThrough.nanoseconds));
}

}  // namespace

std::vector<local_db::TaskProjectionRecord> SqlAccountDriver::readTasks(
    const domain::WorkspaceId& workspaceId, const std::string& listId) {
    return pool_->read([&](SqlConnection& reader) {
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
        auto tasks = fetchReadableRows(
            reader,
            "SELECT * FROM tasks WHERE workspace_id = ? AND list_id = ? AND status "
            "= 'OPEN' ORDER BY pinned_at_seconds IS NULL ASC, pinned_at_seconds "
            "DESC, pinned_at_nanoseconds DESC, order_key ASC, id ASC",
            {boundText(workspaceId.value), boundText(listId)}, kTasksTable, *unreadable_,
            decodeTaskRow);
        if (hidesImmediately) {
            return tasks;
        }
        std::string sql =
            "SELECT * FROM tasks WHERE workspace_id = ? AND list_id = ? AND status = 'COMPLETED'";
        std::vector<SQLiteValue> arguments = {boundText(workspaceId.value), boundText(listId)};
        if (completedAfter) {
            sql +=
                " AND (completed_at_seconds IS NULL OR (completed_at_seconds, "
                "completed_at_nanoseconds) > (?, ?))";
            arguments.push_back(boundInteger(completedAfter->seconds));
            arguments.push_back(boundInteger(completedAfter->nanoseconds));
        }
        sql +=
            " ORDER BY completed_at_seconds IS NULL DESC, CASE WHEN completed_at_seconds IS NULL "
            "THEN local_completion_sequence END DESC, completed_at_seconds DESC, "
            "completed_at_nanoseconds DESC, id ASC";
        appendReadableRows(tasks, reader, sql, arguments, kTasksTable, *unreadable_, decodeTaskRow);
        return tasks;
    });
}

std::int64_t SqlAccountDriver::readPreviousCompletedTaskCount(
    const domain::WorkspaceId& workspaceId, const std::string& listId,
    const domain::Instant& completedThrough, bool hidesImmediately) {
    std::string sql =
        "SELECT COUNT(*) FROM tasks WHERE workspace_id = ? AND list_id = ? AND status = "
        "'COMPLETED'";
    std::vector<SQLiteValue> arguments = {boundText(workspaceId.value), boundText(listId)};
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
    if (after && !after->completedAt) {
        sql += " AND (completed_at_seconds IS NOT NULL OR id > ?)";
        arguments.push_back(boundText(after->taskID));
    } else if (after) {
        sql +=
            "\nAND ((completed_at_seconds, completed_at_nanoseconds) < (?, ?)"
            "\nOR ((completed_at_seconds, completed_at_nanoseconds) = (?, ?) AND id > ?))";
        for (int twice = 0; twice < 2; ++twice) {
            arguments.push_back(boundInteger(after->completedAt->seconds));
            arguments.push_back(boundInteger(after->completedAt->nanoseconds));
        }
        arguments.push_back(boundText(after->taskID));
    }
    sql +=
        "\nORDER BY completed_at_seconds IS NULL DESC, completed_at_seconds DESC, "
        "completed_at_nanoseconds DESC, id ASC LIMIT ?";
    arguments.push_back(boundInteger(limit));
    return pool_->read([&](SqlConnection& reader) {
        return fetchReadableRows(reader, sql, arguments, kTasksTable, *unreadable_, decodeTaskRow);
    });
}

std::vector<local_db::TaskProjectionRecord> SqlAccountDriver::readOpenTasksDueBefore(
    const domain::WorkspaceId& workspaceId, std::int64_t seconds) {
    return pool_->read([&](SqlConnection& reader) {
        return fetchReadableRows(
            reader,
            "SELECT * FROM tasks WHERE workspace_id = ? AND status = 'OPEN' AND "
            "((due_at_seconds IS NOT NULL AND due_at_seconds < ?) OR (due_at_seconds IS NULL "
            "AND recurrence_json IS NOT NULL AND appeared_at_seconds < ?)) ORDER BY "
            "due_at_seconds ASC, due_at_nanoseconds ASC, order_key ASC, id ASC",
            {boundText(workspaceId.value), boundInteger(seconds), boundInteger(seconds)},
            kTasksTable, *unreadable_, decodeTaskRow);
    });
}

std::vector<local_db::TaskProjectionRecord> SqlAccountDriver::readTasksWithAttachments(
    const domain::WorkspaceId& workspaceId) {
    // A text that is no JSON holds no attachment to find here (and would fail the statement).
    return pool_->read([&](SqlConnection& reader) {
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
        return countedValue(reader.fetchOne("SELECT COUNT(*) FROM tasks WHERE workspace_id = ?",
                                            {boundText(workspaceId.value)}));
    });
}

bool SqlAccountDriver::readUserCreatedTaskExists() {
    return pool_->read([](SqlConnection& reader) {
        return countedValue(reader.fetchOne(
                   "SELECT EXISTS (SELECT 1 FROM tasks WHERE onboarding_guide_key IS NULL)")) != 0;
    });
}

}  // namespace quorla::persistence
