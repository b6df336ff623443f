// The two small queues that background maintenance drains: attachment-cache evictions (with the
// ledger generation already taken in) and the clean-ups of workspaces a user has lost.
#pragma once

#include <cstdint>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Identifiers.h"
#include "Domain/Task/TaskAttachment.h"

namespace quorla::local_db {

// One row of `attachment_cache_eviction_cursors`: the ledger generation up to which a workspace's
// evictions are queued.
struct LocalAttachmentCacheEvictionCursorRecord {
    std::int64_t generation = 0;
    domain::WorkspaceId workspaceId;

    bool operator==(const LocalAttachmentCacheEvictionCursorRecord&) const = default;
};

// The stored kinds of the two pending evictions below.
inline constexpr char kAttachmentEvictionKind[] = "ATTACHMENT";
inline constexpr char kWorkspaceReconcileKind[] = "WORKSPACE_RECONCILE";

// A pending eviction of one attachment's cached files (kind "ATTACHMENT").
struct AttachmentCacheEviction {
    domain::AttachmentId attachmentId;
    std::int64_t generation = 0;
    domain::WorkspaceId workspaceId;

    bool operator==(const AttachmentCacheEviction&) const = default;
};

// A pending reconcile of a workspace's whole attachment cache (kind "WORKSPACE_RECONCILE").
struct WorkspaceCacheReconcile {
    std::int64_t generation = 0;
    domain::WorkspaceId workspaceId;

    bool operator==(const WorkspaceCacheReconcile&) const = default;
};

// One row of the pending attachment-cache eviction queue.
struct LocalAttachmentCacheEvictionRecord {
    using Attachment = AttachmentCacheEviction;
    using WorkspaceReconcile = WorkspaceCacheReconcile;

    std::variant<Attachment, WorkspaceReconcile> value;

    [[nodiscard]] std::int64_t generation() const;
    [[nodiscard]] const domain::WorkspaceId& workspaceId() const;
    [[nodiscard]] bool isWorkspaceReconcile() const;

    bool operator==(const LocalAttachmentCacheEvictionRecord&) const = default;
};

// {"generation", "workspaceId", "attachmentId" (null for a reconcile), "kind"}. Reading requires
// "generation", "workspaceId" and "kind", and "attachmentId" for "ATTACHMENT"; any other kind is a
// data-corrupted error at "kind" ending in "Invalid cache eviction kind".
void to_json(nlohmann::ordered_json& json, const LocalAttachmentCacheEvictionRecord& record);
void from_json(const nlohmann::ordered_json& json, LocalAttachmentCacheEvictionRecord& record);

// One row of `pending_workspace_artifact_cleanups`: a workspace the user no longer has, whose
// attachment cache and secure-store items are still to be removed.
struct PendingWorkspaceArtifactCleanupRecord {
    domain::UserId userId;
    domain::WorkspaceId workspaceId;

    bool operator==(const PendingWorkspaceArtifactCleanupRecord&) const = default;
};

}  // namespace quorla::local_db
