// What the share tool's add reports once the task exists: its identifier and what of it failed.
#pragma once

#include <vector>

#include "AppComposition/Attachments/TaskAttachmentUploadFailure.h"
#include "Domain/Core/Identifiers.h"

namespace quorla::app_composition {

struct ShareTaskWriteOutcome {
    domain::TaskId taskID;
    // The due, or the assignees, were not applied.
    bool dueFailed = false;
    bool assigneesFailed = false;
    // One entry per file whose upload failed, in file order.
    std::vector<TaskAttachmentUploadFailure> attachmentFailures;

    [[nodiscard]] bool hasPartialFailure() const {
        return dueFailed || assigneesFailed || !attachmentFailures.empty();
    }

    bool operator==(const ShareTaskWriteOutcome&) const = default;
};

}  // namespace quorla::app_composition
