#include "AppComposition/Attachments/TaskAttachmentContext.h"

namespace quorla::app_composition {

bool isSameContext(const std::optional<TaskAttachmentContext>& first,
                   const std::optional<TaskAttachmentContext>& second) {
    return first && second && first->userId.value == second->userId.value &&
           first->task.workspaceId.value == second->task.workspaceId.value &&
           first->task.id.value == second->task.id.value;
}

}  // namespace quorla::app_composition
