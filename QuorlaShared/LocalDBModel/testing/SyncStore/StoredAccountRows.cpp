/*
 * Converts domain values to projection rows and appends them to the vectors of a SyncStoreState
 * that the caller owns. Nothing is looked up or replaced, so storing the same value twice leaves
 * its rows twice. Sync cursors are the exception: they sit in a map, where a repeated call
 * overwrites the entry.
 */
#include "LocalDBModel/testing/SyncStore/StoredAccountRows.h"

#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/Projection/WorkspaceProjectionConverter.h"

namespace quorla::local_db::testing {
namespace {

// Shared by the conversions below, so all rows put into one state carry the same version.
constexpr ProjectionVersion kStoredVersion{.rawValue = 1};

// Keeps the order of `added` and does nothing when it is empty. `added` must not be `rows` itself,
// because a vector cannot insert a range of its own elements.
template <class Row>
void append(std::vector<Row>& rows, const std::vector<Row>& added) {
    rows.insert(rows.end(), added.begin(), added.end());
}

}  // namespace

void storeUser(SyncStoreState& state, const domain::User& user) {
    const UserProjection rows = ProjectionConverter::toUserProjection(user, kStoredVersion);
    state.users.push_back(rows.user);
    append(state.userWorkspaceAccess, rows.workspaceAccess);
}

void storeWorkspace(SyncStoreState& state, const domain::Workspace& workspace) {
    const WorkspaceProjection rows =
        ProjectionConverter::toWorkspaceProjection(workspace, kStoredVersion);
    state.workspaces.push_back(rows.workspace);
    append(state.memberships, rows.memberships);
}

void storeList(SyncStoreState& state, const domain::List& list) {
    state.lists.push_back(ProjectionConverter::toListProjection(list, kStoredVersion));
}

void storeTask(SyncStoreState& state, const domain::Task& task) {
    state.tasks.push_back(ProjectionConverter::toTaskProjection(task, kStoredVersion));
    append(state.subtasks, ProjectionConverter::toSubtaskProjections(task, kStoredVersion));
    append(state.taskReminders,
           ProjectionConverter::toTaskReminderProjections(task, kStoredVersion));
    append(state.taskAssignees,
           ProjectionConverter::toTaskAssigneeProjections(task, kStoredVersion));
}

// Adds one row per comment in the order given, and none when there are no comments. The converter
// sees just the single comment, not the ids of the enclosing value.
void storeComments(SyncStoreState& state, const domain::TaskComments& comments) {
    for (const domain::Comment& comment : comments.comments) {
        state.comments.push_back(ProjectionConverter::toCommentProjection(comment, kStoredVersion));
    }
}

void completeInitialSync(SyncStoreState& state, const domain::WorkspaceId& workspaceId) {
    for (const sync::SyncCollection collection :
         {sync::SyncCollection::lists, sync::SyncCollection::tasks}) {
        // Assigning by key drops an earlier position and clears a pending reread. For workspace
        // "W1" the loop leaves two cursors, one for lists and one for tasks, each marked complete
        // but without a document id or update time to continue from.
        state.syncCursors[{workspaceId.value, collection}] =
            SyncCursorRow{.position = StoredCursorPosition{.documentId = std::nullopt,
                                                           .initialSyncCompleted = true,
                                                           .updatedAtNanoseconds = std::nullopt,
                                                           .updatedAtSeconds = std::nullopt},
                          .rereadPending = false};
    }
}

}  // namespace quorla::local_db::testing
