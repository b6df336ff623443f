// What this server publishes in each workspace document beside the workspace: the bytes its live
// tasks' attachments hold, the limits its rules enforce, so clients show the same figures the
// uploads are judged by, and the month's AI extraction usage.
#pragma once

#include <cstdint>

#include "Domain/Core/Identifiers.h"
#include "Domain/Workspace/WorkspaceLimits.h"

namespace quorla::local_server {

class StoreReader;
class StoreWriter;
struct LocalServerSettings;

// The AI extractions a workspace may run in a month, of text and of images.
inline constexpr std::int64_t kServerAITextMonthlyCount = 30;
inline constexpr std::int64_t kServerAIImageMonthlyCount = 30;

// Files of up to 20 MiB of either kind, 10 a task, the settings' storage, the lists a workspace
// may hold, the monthly AI extractions.
[[nodiscard]] domain::WorkspaceLimits serverWorkspaceLimits(const LocalServerSettings& settings);

// What the attachments of the workspace's live tasks hold: removed ones no longer count.
[[nodiscard]] std::int64_t attachmentBytesOfWorkspace(const StoreReader& reader,
                                                      const domain::WorkspaceId& workspaceId);

// What the attachments of one task hold (none for a task that is not live), and of a list's live
// tasks.
[[nodiscard]] std::int64_t attachmentBytesOfTask(const StoreReader& reader,
                                                 const domain::WorkspaceId& workspaceId,
                                                 const domain::TaskId& taskId);
[[nodiscard]] std::int64_t attachmentBytesOfList(const StoreReader& reader,
                                                 const domain::WorkspaceId& workspaceId,
                                                 const domain::ListId& listId);

// Writes the bytes (counted anew: the repair) and limits into the stored workspace document (with a
// new "updatedAt") when either differs from what it holds, and a usage of nothing in the stamp's
// month (this server runs no extraction) when the document holds none that reads; a usage it holds
// stays as it is. A missing or unreadable document is left as it is.
void publishWorkspaceFigures(StoreWriter& writer, const domain::WorkspaceId& workspaceId,
                             const LocalServerSettings& settings);

// As `publishWorkspaceFigures` at a start, which counts the bytes anew only in a document that
// publishes no figures yet (a new workspace's, or one a server that kept no sum wrote): in any
// other, the stored sum, which every push moves in its own transaction, stands.
void refreshWorkspaceFigures(StoreWriter& writer, const domain::WorkspaceId& workspaceId,
                             const LocalServerSettings& settings);

// As `publishWorkspaceFigures`, with the published bytes moved by `byteChange` (never below 0)
// instead of counted anew: what a push that added or took attachments away changed, in its own
// transaction.
void publishWorkspaceByteChange(StoreWriter& writer, const domain::WorkspaceId& workspaceId,
                                std::int64_t byteChange, const LocalServerSettings& settings);

}  // namespace quorla::local_server
