// What this server publishes in each workspace document beside the workspace: the bytes its live
// tasks' attachments hold and the limits its rules enforce, so clients show the same figures the
// uploads are judged by.
#pragma once

#include <cstdint>

#include "Domain/Core/Identifiers.h"
#include "Domain/Workspace/WorkspaceLimits.h"

namespace quorla::local_server {

class StoreReader;
class StoreWriter;
struct LocalServerSettings;

// Files of up to 20 MiB of either kind, 10 a task, the settings' storage, the lists a workspace
// may hold.
[[nodiscard]] domain::WorkspaceLimits serverWorkspaceLimits(const LocalServerSettings& settings);

// What the attachments of the workspace's live tasks hold: removed ones no longer count.
[[nodiscard]] std::int64_t attachmentBytesOfWorkspace(const StoreReader& reader,
                                                      const domain::WorkspaceId& workspaceId);

// Writes both figures into the stored workspace document (with a new "updatedAt") when either
// differs from what it holds; a missing or unreadable document is left as it is.
void publishWorkspaceFigures(StoreWriter& writer, const domain::WorkspaceId& workspaceId,
                             const LocalServerSettings& settings);

}  // namespace quorla::local_server
