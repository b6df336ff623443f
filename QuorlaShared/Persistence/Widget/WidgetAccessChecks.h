// The checks the widget's completion and the watch writes run before they write: the user still
// has the workspace, and the list they write into still exists.
#pragma once

#include <vector>

#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/Rows/WorkspaceProjectionRecords.h"
#include "Persistence/Access/SqlConnection.h"

namespace quorla::persistence {

// Whether one of the memberships is the user's (identifiers compared exactly).
[[nodiscard]] bool hasMember(const std::vector<local_db::MembershipProjectionRecord>& memberships,
                             const domain::UserId& userId);

// Throws `WidgetCompletionError::accountUnavailable` without a users row, then `workspaceLeft`
// without an access row for the pair, without a workspaces row, or when no membership row is the
// user's; a membership row that does not read throws its `SqlRecordError`.
void requireWorkspaceAccess(SqlConnection& db, const domain::UserId& userId,
                            const domain::WorkspaceId& workspaceId);

// Reads and converts every list row of the workspace (the first failure is thrown) and throws
// `WidgetCompletionError::listDeleted` when none is `listId`.
void requireStoredList(SqlConnection& db, const domain::WorkspaceId& workspaceId,
                       const domain::ListId& listId);

}  // namespace quorla::persistence
