// Whether a picked file is small enough for its type, and whether a task may take another
// attachment.
#pragma once

#include <cstdint>
#include <variant>

#include "Domain/Task/AttachmentMimeType.h"
#include "Domain/Task/AttachmentUpload.h"
#include "Domain/Workspace/WorkspaceLimits.h"

namespace quorla::app_logic {

// `AtMaximum` carries the limit: the bytes a file exceeds, or the attachments a task may hold.
template <class Tag>
struct TaskAttachmentLimitDecision {
    struct Allowed {
        bool operator==(const Allowed&) const = default;
    };
    struct AtMaximum {
        std::int64_t limit = 0;
        bool operator==(const AtMaximum&) const = default;
    };

    std::variant<Allowed, AtMaximum> value;

    bool operator==(const TaskAttachmentLimitDecision&) const = default;
};

using TaskAttachmentFileSizeDecision =
    TaskAttachmentLimitDecision<struct TaskAttachmentFileSizeTag>;
using TaskAttachmentCountDecision = TaskAttachmentLimitDecision<struct TaskAttachmentCountTag>;

namespace TaskAttachmentFileSizeLogic {

// The PDF limit for a PDF, the image limit for every other type, as whole bytes (NaN 0, out of
// range clamped).
[[nodiscard]] std::int64_t fileSizeLimit(const domain::AttachmentUploadPolicy& policy,
                                         domain::AttachmentMimeType mimeType);

// Allowed up to and including the limit; the type plays no part.
[[nodiscard]] TaskAttachmentFileSizeDecision decision(std::int64_t byteSize,
                                                      domain::AttachmentMimeType mimeType,
                                                      std::int64_t currentLimit);
[[nodiscard]] TaskAttachmentFileSizeDecision decision(std::int64_t byteSize,
                                                      domain::AttachmentMimeType mimeType,
                                                      const domain::AttachmentUploadPolicy& policy);

// The same limit from a workspace's resolved limits, read under its own key; a workspace without a
// finite limit for the type (absent or unlimited) is held to TASK_ATTACHMENT_ABSOLUTE_MAX_BYTES,
// the largest file the system handles. The server still decides.
[[nodiscard]] std::int64_t fileSizeLimit(const domain::WorkspaceLimits& limits,
                                         domain::AttachmentMimeType mimeType);
[[nodiscard]] TaskAttachmentFileSizeDecision decision(std::int64_t byteSize,
                                                      domain::AttachmentMimeType mimeType,
                                                      const domain::WorkspaceLimits& limits);

}  // namespace TaskAttachmentFileSizeLogic

namespace TaskAttachmentLimitLogic {

// The policy's count per task: 0 for 0 or less, 10 above 9, the fraction dropped.
[[nodiscard]] std::int64_t countLimit(const domain::AttachmentUploadPolicy& policy);

// Allowed while the task holds fewer than `limit`.
[[nodiscard]] TaskAttachmentCountDecision decision(std::int64_t attachmentCount,
                                                   std::int64_t limit);

[[nodiscard]] TaskAttachmentCountDecision rejected(std::int64_t limit);

}  // namespace TaskAttachmentLimitLogic

}  // namespace quorla::app_logic
