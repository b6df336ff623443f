// The task search of the account driver and the rebuild of its folded columns.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Whether the row's stored folded columns, named in the order of `folded`, hold exactly those
// values (storage classes included). An unchanged row is not written again, so a reindex of
// folded columns that are already current dirties no page.
bool foldedAsStored(const SqlRow& row, const std::vector<local_db::SQLiteValue>& folded,
                    std::initializer_list<std::string_view> columns) {
    std::size_t index = 0;
    for (const std::string_view column : columns) {
        if (row.value(column) != folded[index++]) {
            return false;
        }
    }
    return true;
}

// Every task row refolded; a row whose texts do not read is reported and left as stored.
void refoldTasks(SqlConnection& writer, SqlUnreadableRows& unreadable) {
    for (const auto& row : writer.fetchAll(
             "SELECT id, workspace_id, title, title_reading_ja, note, title_normalized, "
             "title_reading_ja_normalized, note_normalized FROM tasks ORDER BY workspace_id ASC, "
             "id ASC")) {
        auto folded = readableRow(row, kTasksTable, unreadable, [](const SqlRow& task) {
            const std::string title = readTextColumn(task, "title");
            const auto reading = readOptionalTextColumn(task, "title_reading_ja");
            const auto note = readOptionalTextColumn(task, "note");
            return std::vector<local_db::SQLiteValue>{
                boundText(local_db::normalizeLocalTaskSearchText(title)), foldedOrNull(reading),
                foldedOrNull(note), boundText(readTextColumn(task, "workspace_id")),
                boundText(readTextColumn(task, "id"))};
        });
        if (folded && !foldedAsStored(
                          row, *folded,
                          {"title_normalized", "title_reading_ja_normalized", "note_normalized"})) {
            writer.execute(
                "UPDATE tasks SET title_normalized = ?, title_reading_ja_normalized = ?, "
                "note_normalized = ? WHERE workspace_id = ? AND id = ?",
                *folded);
        }
    }
}

// Every subtask row refolded; a row whose texts do not read is reported and left as stored.
void refoldSubtasks(SqlConnection& writer, SqlUnreadableRows& unreadable) {
    for (const auto& row : writer.fetchAll(
             "SELECT id, workspace_id, task_id, text, text_reading_ja, text_normalized, "
             "text_reading_ja_normalized FROM subtasks ORDER BY workspace_id ASC, task_id ASC, "
             "id ASC")) {
        auto folded = readableRow(row, kSubtasksTable, unreadable, [](const SqlRow& subtask) {
            const std::string text = readTextColumn(subtask, "text");
            const auto reading = readOptionalTextColumn(subtask, "text_reading_ja");
            return std::vector<local_db::SQLiteValue>{
                boundText(local_db::normalizeLocalTaskSearchText(text)), foldedOrNull(reading),
                boundText(readTextColumn(subtask, "workspace_id")),
                boundText(readTextColumn(subtask, "task_id")),
                boundText(readTextColumn(subtask, "id"))};
        });
        if (folded &&
            !foldedAsStored(row, *folded, {"text_normalized", "text_reading_ja_normalized"})) {
            writer.execute(
                "UPDATE subtasks SET text_normalized = ?, text_reading_ja_normalized = ? WHERE "
                "workspace_id = ? AND task_id = ? AND id = ?",
                *folded);
        }
    }
}

}  // namespace

void SqlAccountDriver::reindexTaskSearchProjections() {
    write([this](SqlConnection& writer, SqlTaskCommentCountChanges&) {
        refoldTasks(writer, *unreadable_);
        refoldSubtasks(writer, *unreadable_);
    });
}

std::vector<local_db::TaskProjectionRecord> SqlAccountDriver::readTaskSearchMatches(
    const domain::WorkspaceId& workspaceId, const std::string& normalizedQuery) {
    // instr() finds the folded query as it is, so "%", "_" and "\" need no escaping, and costs a
    // fraction of LIKE's pattern matching. The matching subtasks are found once, as a set, rather
    // than probed per task. "+workspace_id" keeps SQLite from reaching every row of the workspace
    // through an index: a lookup per wide row cost three to four times a straight scan of the
    // table.
    return pool_->read([&](SqlConnection& reader) {
        return fetchReadableRows(
            reader,
            "SELECT * FROM tasks WHERE +workspace_id = ?1 AND (instr(title_normalized, ?2) > 0 OR "
            "instr(note_normalized, ?2) > 0 OR instr(title_reading_ja_normalized, ?2) > 0 OR id "
            "IN (SELECT task_id FROM subtasks WHERE +workspace_id = ?1 AND "
            "(instr(text_normalized, ?2) > 0 OR instr(text_reading_ja_normalized, ?2) > 0))) "
            "ORDER BY order_key ASC, id ASC",
            {boundText(workspaceId.value), boundText(normalizedQuery)}, kTasksTable, *unreadable_,
            decodeTaskRow);
    });
}

}  // namespace quorla::persistence
