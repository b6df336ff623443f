// The checks the widget's completion and the watch writes run before they write: the user still
// has the workspace, and the list they write into still exists.
#pragma once

#include <vector>

#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/Rows/WorkspaceProjectionRecords.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Rows/SqlUnreadableRows.h"

namespace quorla::persistence {

// Whether one of the memberships is the user's (identifiers compared exactly).
[[nodiscard]] bool hasMember(const std::vector<local_db::MembershipProjectionRecord>& memberships,
                             const domain::UserId& userId);

// Throws `WidgetCompletionError::accountUnavailable` without a users row, then `workspaceLeft`
// without an access row for the pair, without a workspaces row, or when no membership row that
// reads is the user's; one that does not read is reported to `unreadable`.
void requireWorkspaceAccess(SqlConnection& db, const domain::UserId& userId,
                            const domain::WorkspaceId& workspaceId, SqlUnreadableRows& unreadable);

// Throws `WidgetCompletionError::listDeleted` when no list row of the workspace that reads and
// converts is `listId`; a row that does not is reported to `unreadable`.
void requireStoredList(SqlConnection& db, const domain::WorkspaceId& workspaceId,
                       const domain::ListId& listId, SqlUnreadableRows& unreadable);

}  // namespace quorla::persistence
