// The account database's tables as the reads name them when a row does not read: the table and
// the columns of its key.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Persistence/Access/SqlRow.h"

namespace quorla::persistence {

struct SqlTableKey {
    std::string_view table;
    std::span<const std::string_view> columns;
};

// The row's key columns as `workspace_id 'w-1', id 't-1'`: texts quoted, integers and reals as
// numbers, blobs as x'..', NULL, and "?" for a column the row lacks.
[[nodiscard]] std::string describeRowKey(const SqlRow& row, const SqlTableKey& key);

// The path of the document a projection row of `key`'s table was made from (a task's for its
// child rows, a workspace's for its memberships, a user's for their workspace access), when the
// row's columns name it as texts; none for other tables.
[[nodiscard]] std::optional<std::string> projectedDocumentPath(const SqlRow& row,
                                                               const SqlTableKey& key);

namespace table_keys {

inline constexpr std::string_view kId[] = {"id"};
inline constexpr std::string_view kWorkspaceAndId[] = {"workspace_id", "id"};
inline constexpr std::string_view kTaskChild[] = {"workspace_id", "task_id", "id"};
inline constexpr std::string_view kAssignee[] = {"workspace_id", "task_id", "user_id"};
inline constexpr std::string_view kMembership[] = {"workspace_id", "user_id"};
inline constexpr std::string_view kUserAndWorkspace[] = {"user_id", "workspace_id"};
inline constexpr std::string_view kDocumentPath[] = {"document_path"};
inline constexpr std::string_view kCursor[] = {"workspace_id", "collection"};
inline constexpr std::string_view kEviction[] = {"workspace_id", "generation"};
inline constexpr std::string_view kWorkspace[] = {"workspace_id"};

}  // namespace table_keys

inline constexpr SqlTableKey kUsersTable{"users", table_keys::kId};
inline constexpr SqlTableKey kUserWorkspaceAccessTable{"user_workspace_access",
                                                       table_keys::kUserAndWorkspace};
inline constexpr SqlTableKey kWorkspacesTable{"workspaces", table_keys::kId};
inline constexpr SqlTableKey kMembershipsTable{"memberships", table_keys::kMembership};
inline constexpr SqlTableKey kListsTable{"lists", table_keys::kWorkspaceAndId};
inline constexpr SqlTableKey kTasksTable{"tasks", table_keys::kWorkspaceAndId};
inline constexpr SqlTableKey kSubtasksTable{"subtasks", table_keys::kTaskChild};
inline constexpr SqlTableKey kTaskRemindersTable{"task_reminders", table_keys::kTaskChild};
inline constexpr SqlTableKey kTaskAssigneesTable{"task_assignees", table_keys::kAssignee};
inline constexpr SqlTableKey kCommentsTable{"comments", table_keys::kTaskChild};
inline constexpr SqlTableKey kRawDocumentsTable{"firestore_raw_documents",
                                                table_keys::kDocumentPath};
inline constexpr SqlTableKey kSyncCursorsTable{"sync_cursors", table_keys::kCursor};
inline constexpr SqlTableKey kConfirmedDeletionsTable{"confirmed_deletions",
                                                      table_keys::kDocumentPath};
inline constexpr SqlTableKey kConfirmedPlacementsTable{"confirmed_placements",
                                                       table_keys::kDocumentPath};
inline constexpr SqlTableKey kPendingEvictionsTable{"pending_attachment_cache_evictions",
                                                    table_keys::kEviction};
inline constexpr SqlTableKey kEvictionCursorsTable{"attachment_cache_eviction_cursors",
                                                   table_keys::kWorkspace};
inline constexpr SqlTableKey kArtifactCleanupsTable{"pending_workspace_artifact_cleanups",
                                                    table_keys::kUserAndWorkspace};

}  // namespace quorla::persistence
