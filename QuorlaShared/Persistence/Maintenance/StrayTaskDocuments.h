// The tasks of a workspace that the server still has but that have no task row: their stored
// documents read back with the pending local mutations laid on top.
#pragma once

#include <vector>

#include "Domain/Core/Identifiers.h"
#include "Domain/Task/Task.h"
#include "Persistence/Access/SqlConnection.h"

namespace quorla::persistence {

// Every active stored task document of the workspace without a task row, by document id, with its
// pending outbox entries applied; the ones a pending deletion removes are left out. A document
// that is damaged, does not decode or does not parse is skipped, and so is one whose pending rows
// do not decode (the outbox keeps and reports those rows). Throws the row decoders' errors and the
// `DomainError` of a pending entry that does not apply. Run it inside one read.
[[nodiscard]] std::vector<domain::Task> readStrayActiveTasks(
    SqlConnection& db, const domain::WorkspaceId& workspaceId);

}  // namespace quorla::persistence
