/*
 * Compares two optional contexts by user and task, and finds an attachment of a context's task by
 * its identifier.
 */
#include "AppComposition/Attachments/TaskAttachmentContext.h"

#include <algorithm>

namespace quorla::app_composition {

bool isSameContext(const std::optional<TaskAttachmentContext>& first,
                   const std::optional<TaskAttachmentContext>& second) {
    // Two empty contexts do not count as the same, and neither is dereferenced before both are
    // known to exist.
    return first && second && first->userId.value == second->userId.value &&
           first->task.workspaceId.value == second->task.workspaceId.value &&
           first->task.id.value == second->task.id.value;
}

const domain::TaskAttachment* findAttachment(const TaskAttachmentContext& context,
                                             const std::string& attachmentId) {
    const auto& attachments = context.task.attachments;
    const auto found = std::ranges::find_if(attachments, [&attachmentId](const auto& attachment) {
        return attachment.id.value == attachmentId;
    });
    // Points into `context`, so it is valid only while that context and its attachment list stay
    // unchanged.
    return found == attachments.end() ? nullptr : &*found;
}

}  // namespace quorla::app_composition
