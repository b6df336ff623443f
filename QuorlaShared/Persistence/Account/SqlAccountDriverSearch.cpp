// The task search of the account driver and the rebuild of its folded columns.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QLoggingCategory>

#include "LocalDBModel/Search/LocalTaskSearchText.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlDatabaseError.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/Account/TaskSearchIndex.h"
#include "Persistence/Rows/ProjectionRowDecoders.h"
#include "Persistence/Rows/RowDecoding.h"

namespace quorla::persistence {
namespace {

// Answers task searches and keeps the folded texts and the index behind them current. A search
// uses the index when the query suits it and otherwise scans. If the index turns out damaged
// during a search, it is rebuilt and the scan gives the answer, so the caller sees no failure from
// that damage. Refolding recomputes the normalized columns from the source texts, while restoring
// checks the index and rebuilds it only when it is not usable.
Q_LOGGING_CATEGORY(searchIndexLog, "quorla.persistence.account")

// The folding of an optional source text, NULL for none.
local_db::SQLiteValue foldedOrNull(const std::optional<std::string>& text) {
    // An empty text is still a text and is folded as one; only an absent value becomes NULL, which
    // keeps the two apart in the stored column.
    return text ? boundText(local_db::normalizeLocalTaskSearchText(*text))
                : local_db::SQLiteValue::null();
}

// Whether the row's stored folded columns, named in the order of `folded`, hold exactly those
// values (storage classes included). An unchanged row is not written again, so a reindex of
// folded columns that are already current dirties no page.
bool foldedAsStored(const SqlRow& row, const std::vector<local_db::SQLiteValue>& folded,
                    std::initializer_list<std::string_view> columns) {
    // The index walks the values in step with the column names, so there must be at least as many
    // values as names. Values beyond the names, such as the row's key, are not compared.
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
            // The order serves two uses: the first three values line up with the columns compared
            // below, and the whole vector binds the UPDATE, whose WHERE takes the workspace and
            // then the id. Reordering it means changing both.
            return std::vector<local_db::SQLiteValue>{
                boundText(local_db::normalizeLocalTaskSearchText(title)), foldedOrNull(reading),
                foldedOrNull(note), boundText(readTextColumn(task, "workspace_id")),
                boundText(readTextColumn(task, "id"))};
        });
        // Nothing is folded for an unreadable row, which skips the update and leaves the loop to
        // go on with the next task.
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
            // As for tasks, folded values come first and the key last. The key has three parts
            // here because the update names a subtask by workspace, task and id.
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

// Both tables are refolded in one write, with unreadable rows of either going to the driver's
// shared record of them.
void SqlAccountDriver::reindexTaskSearchProjections() {
    write([this](SqlConnection& writer, SqlTaskCommentCountChanges&) {
        refoldTasks(writer, *unreadable_);
        refoldSubtasks(writer, *unreadable_);
    });
}

void SqlAccountDriver::restoreTaskSearchIndex() {
    // The check needs only a reader, so a usable index costs no write.
    if (pool_->read([](SqlConnection& reader) { return taskSearchIndexUsable(reader); })) {
        return;
    }
    qCWarning(searchIndexLog,
              "the task search index is incomplete or does not read: made again from the tasks");
    writeNotifyingIf([](SqlConnection& writer, SqlTaskCommentCountChanges&) {
        rebuildTaskSearchIndex(writer);
        // False means no notification: the index is rebuilt from the tasks.
        return false;
    });
}

std::vector<local_db::TaskProjectionRecord> SqlAccountDriver::readTaskSearchMatches(
    const domain::WorkspaceId& workspaceId, const std::string& normalizedQuery,
    std::optional<std::int64_t> limit) {
    // Shared by two paths: queries the index cannot answer, and the fallback after damage. It
    // captures by reference and so must not outlive this call.
    const auto scan = [&] {
        return pool_->read([&](SqlConnection& reader) {
            return scanTaskSearchMatches(reader, workspaceId, normalizedQuery, limit, *unreadable_);
        });
    };
    if (!taskSearchIndexAnswers(normalizedQuery)) {
        return scan();
    }
    try {
        return pool_->read([&](SqlConnection& reader) {
            return indexedTaskSearchMatches(reader, workspaceId, normalizedQuery, limit,
                                            *unreadable_);
        });
    } catch (const SqlDatabaseError& error) {
        // Only index damage is recovered from. Any other database error goes on to the caller
        // unchanged, since a scan would hide a failure that is not the index's.
        if (!isTaskSearchIndexDamage(error)) {
            throw;
        }
        qCWarning(searchIndexLog,
                  "the task search index does not read (SQLite code %d: %s): made "
                  "again from the tasks",
                  error.resultCode(), error.message().c_str());
    }
    // The repair starts after the failed read has unwound, so that read no longer holds its
    // connection while the writer works.
    try {
        // The scan below answers this read, so nobody is notified of the repair.
        writeNotifyingIf([](SqlConnection& writer, SqlTaskCommentCountChanges&) {
            rebuildTaskSearchIndex(writer);
            return false;
        });
    } catch (const std::exception& error) {
        // A failed rebuild is logged and not passed on, because the search can still be answered.
        // The next search that meets the damage tries the rebuild again.
        qCWarning(searchIndexLog, "the task search index could not be made again: %s",
                  error.what());
    }
    // Reached only after index damage, whether or not the rebuild worked; an index read that
    // succeeds has already returned.
    return scan();
}

}  // namespace quorla::persistence
