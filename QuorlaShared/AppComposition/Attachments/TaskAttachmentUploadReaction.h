// How the task detail answers an attachment upload that ended failed.
#pragma once

#include <optional>
#include <string_view>

#include "AppComposition/Attachments/TaskAttachmentContext.h"
#include "AppComposition/Attachments/TaskAttachmentLimitPrompt.h"
#include "AppComposition/Attachments/TaskAttachmentUploadFailure.h"
#include "Domain/Task/AttachmentMimeType.h"

namespace quorla::app_composition {

// At most one of a notice and a prompt, and the kind the upload's failed event names.
struct TaskAttachmentUploadReaction {
    std::optional<std::string_view> noticeKey{};
    std::optional<TaskAttachmentLimitPrompt> prompt{};
    std::optional<domain::AttachmentMimeType> eventKind{};

    bool operator==(const TaskAttachmentUploadReaction&) const = default;
};

// The first rule that matches, for the upload's failure and the service's notice flag, the kind of
// the file (none when unknown), the kind last handed to the store and the current context:
// - a refusal because the list is locked: nothing;
// - the workspace's storage limit, with a context: the storage prompt for its workspace;
// - the file size limit, with a kind (given, else the last one) and a limit below the declared
//   size: the file-too-large prompt, the event naming that kind;
// - a refusal because the task is full, with a context whose count limit is below 10: nothing;
// - a notice the server-call layer already offered: nothing;
// - a failed preparation "attachmentPrepareFailedMessage", a failed completion
//   "attachmentCompleteFailedMessage", a refused or failed selection
//   "attachmentSelectionFailedMessage", anything else "attachmentUploadFailedMessage".
[[nodiscard]] TaskAttachmentUploadReaction uploadFailureReaction(
    const std::optional<TaskAttachmentUploadFailure>& failure, bool rpcNoticeHandled,
    std::optional<domain::AttachmentMimeType> kind,
    std::optional<domain::AttachmentMimeType> lastKind,
    const std::optional<TaskAttachmentContext>& context);

}  // namespace quorla::app_composition
