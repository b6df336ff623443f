// Everything the sync store's tables hold, as one plain value: the suites arrange a store with it
// and inspect what a store holds through it, whichever store runs them.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LocalDBModel/SyncStore/LocalInitialSyncDriver.h"

namespace quorla::local_db::testing {

// One row of `sync_cursors`: the merged position and the reread-pending flag.
struct SyncCursorRow {
    StoredCursorPosition position;
    bool rereadPending = false;

    bool operator==(const SyncCursorRow&) const = default;
};

// Everything a store holds. Rows keep insertion order where the table has no order of its own;
// reads sort as the driver requirements say.
struct SyncStoreState {
    std::map<std::string, LocalRawDocumentRecord> rawDocuments;
    std::map<std::string, LocalSyncFailureRecord> syncFailures;
    std::map<std::pair<std::string, sync::SyncCollection>, SyncCursorRow> syncCursors;
    std::map<std::string, LocalAttachmentCacheEvictionCursorRecord> attachmentCacheEvictionCursors;
    std::vector<LocalAttachmentCacheEvictionRecord> pendingAttachmentCacheEvictions;
    std::set<std::pair<std::string, std::string>> pendingWorkspaceArtifactCleanups;
    std::map<std::string, LocalConfirmedDeletionRecord> confirmedDeletions;
    std::map<std::string, LocalConfirmedPlacementRecord> confirmedPlacements;
    std::vector<ListProjectionRecord> lists;
    std::vector<TaskProjectionRecord> tasks;
    // The local completion sequence of completed tasks whose completion instant is not known yet,
    // by (workspace, task): the storage keeps it beside the task row.
    std::map<std::pair<std::string, std::string>, std::int64_t> localCompletionSequences;
    std::vector<SubtaskProjectionRecord> subtasks;
    std::vector<TaskReminderProjectionRecord> taskReminders;
    std::vector<TaskAssigneeProjectionRecord> taskAssignees;
    std::vector<CommentProjectionRecord> comments;
    std::vector<UserProjectionRecord> users;
    std::vector<UserWorkspaceAccessRecord> userWorkspaceAccess;
    std::vector<WorkspaceProjectionRecord> workspaces;
    std::vector<MembershipProjectionRecord> memberships;
    std::vector<LocalTaskOutboxRow> taskOutbox;
    std::vector<LocalListOutboxRow> listOutbox;
    // The paths of raw document rows that do not read: reads skip and report them.
    std::set<std::string> unreadableRawDocuments;

    bool operator==(const SyncStoreState&) const = default;
};

}  // namespace quorla::local_db::testing
