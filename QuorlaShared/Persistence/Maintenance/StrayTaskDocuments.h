// The tasks of a workspace that the server still has but that have no task row: their stored
// documents read back with the pending local mutations laid on top.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "Domain/Task/Task.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Rows/SqlUnreadableRows.h"

namespace quorla::persistence {

// Every active stored task document of the workspace without a task row, by document id, with its
// pending outbox entries applied; the ones a pending deletion removes are left out. A document
// that does not parse (its sync failure is kept elsewhere) is skipped, and so is one whose pending
// rows do not decode (the outbox keeps and reports those rows); a row that does not decode, and a
// document a pending entry does not apply to, are reported to `unreadable` and skipped. Run it
// inside one read.
[[nodiscard]] std::vector<domain::Task> readStrayActiveTasks(SqlConnection& db,
                                                             const domain::WorkspaceId& workspaceId,
                                                             SqlUnreadableRows& unreadable);
// The same check of the one task document `documentId`: none when it is not such a document.
[[nodiscard]] std::optional<domain::Task> readStrayActiveTask(
    SqlConnection& db, const domain::WorkspaceId& workspaceId, const std::string& documentId,
    SqlUnreadableRows& unreadable);

}  // namespace quorla::persistence
