// The task search of the account driver and the rebuild of its folded columns.
#include <optional>
#include <string>

#include "LocalDBModel/Search/LocalTaskSearchText.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/Rows/ProjectionRowDecoders.h"
#include "Persistence/Rows/RowDecoding.h"

namespace quorla::persistence {
namespace {

// The folding of an optional source text, NULL for none.
local_db::SQLiteValue foldedOrNull(const std::optional<std::string>& text) {
    return text ? boundText(local_db::normalizeLocalTaskSearchText(*text))
                : local_db::SQLiteValue::null();
}

void refoldTasks(SqlConnection& writer) {
    for (const auto& row : writer.fetchAll(
             "SELECT id, workspace_id, title, title_reading_ja, note FROM tasks ORDER BY "
             "workspace_id ASC, id ASC")) {
        const std::string title = readTextColumn(row, "title");
        const auto reading = readOptionalTextColumn(row, "title_reading_ja");
        const auto note = readOptionalTextColumn(row, "note");
        auto workspaceId = readTextColumn(row, "workspace_id");
        auto id = readTextColumn(row, "id");
        writer.execute(
            "UPDATE tasks SET title_normalized = ?, title_reading_ja_normalized = ?, "
            "note_normalized = ? WHERE workspace_id = ? AND id = ?",
            {boundText(local_db::normalizeLocalTaskSearchText(title)), foldedOrNull(reading),
             foldedOrNull(note), boundText(std::move(workspaceId)), boundText(std::move(id))});
    }
}

void refoldSubtasks(SqlConnection& writer) {
    for (const auto& row : writer.fetchAll(
             "SELECT id, workspace_id, task_id, text, text_reading_ja FROM subtasks ORDER BY "
             "workspace_id ASC, task_id ASC, id ASC")) {
        const std::string text = readTextColumn(row, "text");
        const auto reading = readOptionalTextColumn(row, "text_reading_ja");
        auto workspaceId = readTextColumn(row, "workspace_id");
        auto taskId = readTextColumn(row, "task_id");
        auto id = readTextColumn(row, "id");
        writer.execute(
            "UPDATE subtasks SET text_normalized = ?, text_reading_ja_normalized = ? WHERE "
            "workspace_id = ? AND task_id = ? AND id = ?",
            {boundText(local_db::normalizeLocalTaskSearchText(text)), foldedOrNull(reading),
             boundText(std::move(workspaceId)), boundText(std::move(taskId)),
             boundText(std::move(id))});
    }
}

}  // namespace

void SqlAccountDriver::reindexTaskSearchProjections() {
    write([](SqlConnection& writer, SqlTaskCommentCountChanges&) {
        refoldTasks(writer);
        refoldSubtasks(writer);
    });
}

std::vector<local_db::TaskProjectionRecord> SqlAccountDriver::readTaskSearchMatches(
    const domain::WorkspaceId& workspaceId, const std::string& normalizedQuery) {
    const auto pattern =
        boundText("%" + local_db::escapeLocalTaskSearchPattern(normalizedQuery) + "%");
    return pool_->read([&](SqlConnection& reader) {
        return fetchDecodedRows(
            reader,
            "SELECT * FROM tasks WHERE workspace_id = ? AND (title_normalized LIKE ? ESCAPE "
            "'\\' OR note_normalized LIKE ? ESCAPE '\\' OR title_reading_ja_normalized LIKE ? "
            "ESCAPE '\\' OR EXISTS (SELECT 1 FROM subtasks WHERE subtasks.workspace_id = "
            "tasks.workspace_id AND subtasks.task_id = tasks.id AND "
            "(subtasks.text_normalized LIKE ? ESCAPE '\\' OR "
            "subtasks.text_reading_ja_normalized LIKE ? ESCAPE '\\'))) ORDER BY order_key ASC, "
            "id ASC",
            {boundText(workspaceId.value), pattern, pattern, pattern, pattern, pattern},
            decodeTaskRow);
    });
}

}  // namespace quorla::persistence
