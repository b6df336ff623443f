#include "Persistence/Account/TaskSearchIndex.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <sqlite3.h>

#include "LocalDBModel/Migrations/LocalMigrationStatements.h"
#include "LocalDBModel/Migrations/LocalSchemaManifest.h"
#include "LocalDBModel/Search/LocalTaskSearchText.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Rows/ProjectionRowDecoders.h"
#include "Persistence/Rows/RowDecoding.h"

namespace quorla::persistence {
namespace {

// The migration that made the index; its statements make it again.
constexpr std::string_view kIndexMigration = "0006_task_search_index";

constexpr std::array<std::string_view, 8> kIndexSchemaObjects = {"task_search",
                                                                 "subtask_search",
                                                                 "task_search_inserted",
                                                                 "task_search_deleted",
                                                                 "task_search_updated",
                                                                 "subtask_search_inserted",
                                                                 "subtask_search_deleted",
                                                                 "subtask_search_updated"};

// The decoded tasks of a search statement binding the workspace as ?1 and the query as ?2.
std::vector<local_db::TaskProjectionRecord> searchedTasks(
    SqlConnection& reader, std::string_view sql, const domain::WorkspaceId& workspaceId,
    std::string query, std::optional<std::int64_t> limit, SqlUnreadableRows& unreadable) {
    // SQLite's sorter keeps only the first `limit` rows, and only those are decoded.
    std::string statement(sql);
    std::vector<local_db::SQLiteValue> arguments{boundText(workspaceId.value),
                                                 boundText(std::move(query))};
    if (limit) {
        statement += " LIMIT ?3";
        arguments.push_back(local_db::SQLiteValue::integer(*limit));
    }
    return fetchReadableRows(reader, statement, arguments, kTasksTable, unreadable, decodeTaskRow);
}

}  // namespace

bool taskSearchIndexAnswers(std::string_view normalizedQuery) {
    return !local_db::localTaskSearchReadsInPages(normalizedQuery);
}

std::string taskSearchPhrase(std::string_view normalizedQuery) {
    // Inside a quoted string the query language takes every character as it is, a doubled
    // quote standing for one; operators, column filters and "*" mean nothing there.
    std::string phrase = "\"";
    phrase.reserve(normalizedQuery.size() + 2);
    for (const char byte : normalizedQuery) {
        if (byte == '"') {
            phrase.push_back('"');
        }
        phrase.push_back(byte);
    }
    phrase.push_back('"');
    return phrase;
}

std::vector<local_db::TaskProjectionRecord> scanTaskSearchMatches(
    SqlConnection& reader, const domain::WorkspaceId& workspaceId,
    const std::string& normalizedQuery, std::optional<std::int64_t> limit,
    SqlUnreadableRows& unreadable) {
    if (limit) {
        return fetchReadableRows(reader, kTaskSearchPageScan,
                                 {boundText(workspaceId.value), boundText(normalizedQuery),
                                  local_db::SQLiteValue::integer(*limit)},
                                 kTasksTable, unreadable, decodeTaskRow);
    }
    // instr() finds the folded query as it is, so "%", "_" and "\" need no escaping, and costs a
    // fraction of LIKE's pattern matching. The matching subtasks are found once, as a set, rather
    // than probed per task. "+workspace_id" keeps SQLite from reaching every row of the workspace
    // through an index: a lookup per wide row cost three to four times a straight scan of the
    // table.
    return searchedTasks(
        reader,
        "SELECT * FROM tasks WHERE +workspace_id = ?1 AND (instr(title_normalized, ?2) > 0 OR "
        "instr(note_normalized, ?2) > 0 OR instr(title_reading_ja_normalized, ?2) > 0 OR id "
        "IN (SELECT task_id FROM subtasks WHERE +workspace_id = ?1 AND "
        "(instr(text_normalized, ?2) > 0 OR instr(text_reading_ja_normalized, ?2) > 0))) "
        "ORDER BY order_key ASC, id ASC",
        workspaceId, normalizedQuery, limit, unreadable);
}

std::vector<local_db::TaskProjectionRecord> indexedTaskSearchMatches(
    SqlConnection& reader, const domain::WorkspaceId& workspaceId,
    const std::string& normalizedQuery, std::optional<std::int64_t> limit,
    SqlUnreadableRows& unreadable) {
    // The index rows carry the row ids of the task and subtask rows they were made from. A phrase
    // matches within one column of one row, as instr() within one text. "+workspace_id" keeps the
    // matched row ids, not the workspace's list index, driving the read.
    return searchedTasks(
        reader,
        "SELECT * FROM tasks WHERE rowid IN (SELECT rowid FROM task_search WHERE task_search "
        "MATCH ?2 UNION SELECT tasks.rowid FROM subtasks JOIN tasks ON tasks.workspace_id = "
        "subtasks.workspace_id AND tasks.id = subtasks.task_id WHERE subtasks.rowid IN (SELECT "
        "rowid FROM subtask_search WHERE subtask_search MATCH ?2)) AND +workspace_id = ?1 "
        "ORDER BY order_key ASC, id ASC",
        workspaceId, taskSearchPhrase(normalizedQuery), limit, unreadable);
}

bool isTaskSearchIndexDamage(const SqlDatabaseError& error) {
    return error.resultCode() == SQLITE_CORRUPT || error.resultCode() == SQLITE_ERROR;
}

bool taskSearchIndexUsable(SqlConnection& connection) {
    std::string names;
    for (const std::string_view name : kIndexSchemaObjects) {
        names += (names.empty() ? "'" : ", '") + std::string(name) + "'";
    }
    const auto row =
        connection.fetchOne("SELECT count(*) FROM sqlite_master WHERE name IN (" + names + ")");
    if (!row ||
        row->values().at(0) != local_db::SQLiteValue::integer(std::ssize(kIndexSchemaObjects))) {
        return false;
    }
    try {
        (void)connection.fetchOne(
            "SELECT rowid FROM task_search WHERE task_search MATCH '\"abc\"' LIMIT 1");
        (void)connection.fetchOne(
            "SELECT rowid FROM subtask_search WHERE subtask_search MATCH '\"abc\"' LIMIT 1");
    } catch (const SqlDatabaseError& error) {
        if (!isTaskSearchIndexDamage(error)) {
            throw;
        }
        return false;
    }
    return true;
}

void rebuildTaskSearchIndex(SqlConnection& writer) {
    const auto manifest = local_db::LocalSchemaManifest::load();
    const auto migration =
        std::ranges::find(manifest, kIndexMigration, &local_db::LocalMigration::name);
    if (migration == manifest.end()) {
        throw std::logic_error("the shipped manifest lacks the search index migration");
    }
    writer.execute("DROP TABLE IF EXISTS task_search");
    writer.execute("DROP TABLE IF EXISTS subtask_search");
    for (const auto& statement : local_db::splitLocalMigrationStatements(migration->sql)) {
        writer.execute(statement);
    }
}

}  // namespace quorla::persistence
