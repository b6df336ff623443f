// What the task detail's attachment services are built for: the shown task of the signed-in
// account in its ready workspace, the identity that keys the services, and the preview items.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppComposition/Attachments/TaskAttachmentContext.h"
#include "AppLogic/Attachments/TaskAttachmentPreviewState.h"

namespace quorla::app_composition {
class TaskDetailStore;
}

namespace quorla::app {

// None unless the store has its task and a ready state whose user is `signedInUid` (empty for
// nobody) and whose workspace is the task's. The workspace's limits are not kept on this device:
// the file size is held to the largest file the system handles and the server decides the rest.
[[nodiscard]] std::optional<app_composition::TaskAttachmentContext> rootTaskAttachmentContext(
    const app_composition::TaskDetailStore& store, std::string_view signedInUid);

// The user's, the task workspace's and the task's identifiers; three empty texts without one.
using RootTaskAttachmentIdentity = std::array<std::string, 3>;
[[nodiscard]] RootTaskAttachmentIdentity rootTaskAttachmentIdentity(
    const std::optional<app_composition::TaskAttachmentContext>& context);

// The task's attachments in order; none without a context.
[[nodiscard]] std::vector<app_logic::TaskAttachmentPreviewItem> rootTaskAttachmentPreviewItems(
    const std::optional<app_composition::TaskAttachmentContext>& context);

}  // namespace quorla::app
