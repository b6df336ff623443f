/*
 * Stops a write by throwing when the user no longer has the workspace or the target list is gone.
 * Membership and list rows count only once decoded, so an unreadable one is reported and then
 * treated as absent. No transaction is opened here, so the caller must run the checks in the same
 * one as its write for their answer to still hold.
 */
#include "Persistence/Widget/WidgetAccessChecks.h"

#include <algorithm>

#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/SyncStore/SyncStoreAnswers.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Rows/ProjectionRowDecoders.h"
#include "Persistence/Rows/RowDecoding.h"
#include "Persistence/Widget/WidgetCompletionError.h"

namespace quorla::persistence {

bool hasMember(const std::vector<local_db::MembershipProjectionRecord>& memberships,
               const domain::UserId& userId) {
    // An empty list gives false, which requireWorkspaceAccess turns into workspaceLeft.
    return std::ranges::any_of(memberships, [&userId](const auto& membership) {
        return membership.userId.value == userId.value;
    });
}

void requireWorkspaceAccess(SqlConnection& db, const domain::UserId& userId,
                            const domain::WorkspaceId& workspaceId, SqlUnreadableRows& unreadable) {
    const auto user = boundText(userId.value);
    const auto workspace = boundText(workspaceId.value);
    // The three rows looked up in one statement, each commit of the widget running it.
    const auto found = db.fetchOne(
        "SELECT EXISTS (SELECT 1 FROM users WHERE id = ?), EXISTS (SELECT 1 FROM "
        "user_workspace_access WHERE user_id = ? AND workspace_id = ?) AND EXISTS (SELECT 1 FROM "
        "workspaces WHERE id = ?)",
        {user, user, workspace, workspace});
    // A SELECT of bare EXISTS terms yields exactly one row of 0 or 1 values. The user is tested
    // first, so with both the user and the workspace gone the answer is accountUnavailable.
    if (found->values()[0] != local_db::SQLiteValue::integer(1)) {
        throw WidgetCompletionError::accountUnavailable;
    }
    // This value is 1 only when the access row and the workspace row both exist: access kept but
    // workspace gone gives 1 AND 0, so 0.
    if (found->values()[1] != local_db::SQLiteValue::integer(1)) {
        throw WidgetCompletionError::workspaceLeft;
    }
    const auto memberships = fetchReadableRows(
        db, "SELECT * FROM memberships WHERE workspace_id = ? ORDER BY user_id ASC", {workspace},
        kMembershipsTable, unreadable, decodeMembershipRow);
    if (!hasMember(memberships, userId)) {
        throw WidgetCompletionError::workspaceLeft;
    }
}

void requireStoredList(SqlConnection& db, const domain::WorkspaceId& workspaceId,
                       const domain::ListId& listId, SqlUnreadableRows& unreadable) {
    const auto lists = fetchReadableRows(
        db, "SELECT * FROM lists WHERE workspace_id = ? ORDER BY order_key ASC, id ASC",
        {boundText(workspaceId.value)}, kListsTable, unreadable, [](const SqlRow& row) {
            // Throwing inside the row callback lets a list that fails to convert be skipped like
            // one that fails to decode.
            return local_db::valueOrThrow(
                local_db::ProjectionConverter::fromListProjection(decodeListRow(row)));
        });
    if (std::ranges::none_of(lists,
                             [&listId](const domain::List& list) { return list.id == listId; })) {
        throw WidgetCompletionError::listDeleted;
    }
}

}  // namespace quorla::persistence
