// The shown task as the attachment stores and services of one task detail see it: its account and
// the limits that apply to it.
#pragma once

#include <optional>
#include <string>

#include "Domain/Core/Identifiers.h"
#include "Domain/Task/AttachmentLogic.h"
#include "Domain/Task/AttachmentUpload.h"
#include "Domain/Task/Task.h"

namespace quorla::app_composition {

// The count limit of a context whose workspace sets none lower than every task's own.
inline constexpr int kTaskAttachmentCountLimit =
    static_cast<int>(domain::AttachmentLogic::TASK_ATTACHMENT_LIMIT);

// Equal over all fields. `attachmentCountLimit` lies in 0 to 10, 10 meaning the workspace sets no
// lower limit than every task's. `workspaceLimits` are the workspace's resolved attachment limits;
// a limit without end is a number no file reaches (infinity).
struct TaskAttachmentContext {
    bool isListLocked = false;
    domain::UserId userId{};
    domain::Task task{};
    int attachmentCountLimit = 10;
    domain::AttachmentUploadPolicy workspaceLimits{};
    bool compressAttachmentImages = false;

    bool operator==(const TaskAttachmentContext&) const = default;
};

// True when both exist and their user, the task's workspace and the task's identifiers are equal
// byte for byte, whatever else differs: a result is still for the task on screen.
[[nodiscard]] bool isSameContext(const std::optional<TaskAttachmentContext>& first,
                                 const std::optional<TaskAttachmentContext>& second);

// The task's attachment of that identifier; null when the task has none of it.
[[nodiscard]] const domain::TaskAttachment* findAttachment(const TaskAttachmentContext& context,
                                                           const std::string& attachmentId);

}  // namespace quorla::app_composition
