// The two ways the task search finds a folded query (the trigram index and the straight scan) and
// the upkeep of the index: the account database's `task_search` and `subtask_search` tables,
// which the tasks' and subtasks' triggers write in the writing transaction itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/Rows/TaskProjectionRecord.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Access/SqlDatabaseError.h"
#include "Persistence/Rows/SqlUnreadableRows.h"

namespace quorla::persistence {

// The trigram index answers a query of three characters (Unicode scalars) or more; a shorter one
// has no trigram to look up.
[[nodiscard]] bool taskSearchIndexAnswers(std::string_view normalizedQuery);

// The query as one quoted phrase of the index's query language, every character of it literal.
[[nodiscard]] std::string taskSearchPhrase(std::string_view normalizedQuery);

// The workspace's tasks whose folded title, note or reading, or one of whose subtasks' folded text
// or reading, holds the folded query literally, by order key, then id; rows that do not read are
// reported and left out; with a limit, only the first `limit` of those rows. Both give the same
// tasks; the index needs `taskSearchIndexAnswers`.
[[nodiscard]] std::vector<local_db::TaskProjectionRecord> scanTaskSearchMatches(
    SqlConnection& reader, const domain::WorkspaceId& workspaceId,
    const std::string& normalizedQuery, std::optional<std::int64_t> limit,
    SqlUnreadableRows& unreadable);
[[nodiscard]] std::vector<local_db::TaskProjectionRecord> indexedTaskSearchMatches(
    SqlConnection& reader, const domain::WorkspaceId& workspaceId,
    const std::string& normalizedQuery, std::optional<std::int64_t> limit,
    SqlUnreadableRows& unreadable);

// The scan of a query that reads in pages: it walks the workspace's tasks in the result order
// through `tasks_by_search_order`, so SQLite stops at the `limit`th match instead of reading and
// sorting every task. The matching subtasks are found as a set, made once the first task whose
// own texts miss is reached (a probe per task cost twice the straight scan when nothing matched).
// Binds the workspace as ?1, the folded query as ?2 and the limit as ?3.
inline constexpr std::string_view kTaskSearchPageScan =
    "SELECT * FROM tasks WHERE workspace_id = ?1 AND (instr(title_normalized, ?2) > 0 OR "
    "instr(note_normalized, ?2) > 0 OR instr(title_reading_ja_normalized, ?2) > 0 OR id IN "
    "(SELECT task_id FROM subtasks WHERE +workspace_id = ?1 AND (instr(text_normalized, ?2) > 0 "
    "OR instr(text_reading_ja_normalized, ?2) > 0))) ORDER BY order_key ASC, id ASC LIMIT ?3";

// Whether a failure of a statement over the index means the index is damaged or missing
// (SQLite's corrupt or general error), rather than the storage failing.
[[nodiscard]] bool isTaskSearchIndexDamage(const SqlDatabaseError& error);

// Whether every table and trigger of the index is in the schema and both tables answer a lookup
// (which reads their structure record, as every write through the triggers does). Throws the
// storage's other failures.
[[nodiscard]] bool taskSearchIndexUsable(SqlConnection& connection);

// Drops what there is of the index and makes it again from the stored rows, inside the caller's
// write transaction.
void rebuildTaskSearchIndex(SqlConnection& writer);

}  // namespace quorla::persistence
