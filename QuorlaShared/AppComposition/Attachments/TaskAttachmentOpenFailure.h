// Why an attachment could not be opened, as the task detail tells the user.
#pragma once

#include <string_view>

namespace quorla::app_composition {

// Thrown as a value by the viewer service.
enum class TaskAttachmentOpenFailure {
    corrupt,
    offline,
    storageFull,
    temporary,
    openFailed,
    viewerUnavailable
};

// The key of the task-detail notice that reports `failure`: "attachmentCorruptMessage",
// "attachmentOfflineMissMessage", "attachmentStorageFullMessage",
// "attachmentTemporaryFailureMessage", "attachmentOpenFailedMessage" and
// "attachmentViewerUnavailableMessage", in the cases' order.
[[nodiscard]] std::string_view noticeKey(TaskAttachmentOpenFailure failure);

}  // namespace quorla::app_composition
