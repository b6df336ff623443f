/*
 * Turns the detail store's present state into the values the attachment services are built from.
 * The context is worked out first, and the identity and the preview items are read from that
 * context alone, so the three agree when one context is used for both.
 */
#include "Quorla/Root/TaskDetail/RootTaskAttachmentContext.h"

#include <limits>

#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "Domain/Task/AttachmentLogic.h"

namespace quorla::app {

std::optional<app_composition::TaskAttachmentContext> rootTaskAttachmentContext(
    const app_composition::TaskDetailStore& store, std::string_view signedInUid) {
    const std::optional<domain::Task>& task = store.task();
    const local_db::LocalReadyTaskListState* ready = store.ready();
    // The null test has to precede the comparisons that read `ready`. An empty uid is refused on
    // its own, so it can't match a user whose identifier is empty too.
    if (!task || ready == nullptr || signedInUid.empty() || ready->user.id.value != signedInUid ||
        task->workspaceId.value != ready->workspace.id.value) {
        return std::nullopt;
    }
    constexpr auto largest =
        static_cast<double>(domain::AttachmentLogic::TASK_ATTACHMENT_ABSOLUTE_MAX_BYTES);
    return app_composition::TaskAttachmentContext{
        .isListLocked = store.isReadOnly(),
        .userId = ready->user.id,
        .task = *task,
        .attachmentCountLimit = app_composition::kTaskAttachmentCountLimit,
        .workspaceLimits = {.imageBytesPerFile = largest,
                            .pdfBytesPerFile = largest,
                            .storageBytesPerWorkspace = std::numeric_limits<double>::infinity(),
                            .taskAttachmentCount = static_cast<double>(
                                domain::AttachmentLogic::TASK_ATTACHMENT_LIMIT)},
        .compressAttachmentImages = ready->workspace.compressAttachmentImages,
    };
}

RootTaskAttachmentIdentity rootTaskAttachmentIdentity(
    const std::optional<app_composition::TaskAttachmentContext>& context) {
    if (!context) {
        // Without a context the array is three empty strings, so losing the context changes the
        // identity, while two missing contexts compare equal.
        return {};
    }
    return {context->userId.value, context->task.workspaceId.value, context->task.id.value};
}

std::vector<app_logic::TaskAttachmentPreviewItem> rootTaskAttachmentPreviewItems(
    const std::optional<app_composition::TaskAttachmentContext>& context) {
    std::vector<app_logic::TaskAttachmentPreviewItem> items;
    if (context) {
        for (const domain::TaskAttachment& attachment : context->task.attachments) {
            // The list's order matters to refresh(), which compares whole vectors: a mere
            // reordering counts as a change.
            items.push_back({.id = attachment.id.value, .mimeType = attachment.mimeType.value});
        }
    }
    return items;
}

}  // namespace quorla::app
