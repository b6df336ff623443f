// How the preview store obtains the verified local file of an attachment.
#pragma once

#include <filesystem>

#include <QCoro/QCoroTask>

#include "AppComposition/Attachments/TaskAttachmentContext.h"
#include "Domain/Task/TaskAttachment.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_composition {

// Main thread only.
class TaskAttachmentFileResolving {
public:
    virtual ~TaskAttachmentFileResolving() = default;

    // The attachment's local file, verified and kept pinned in the cache until cancel(); nothing is
    // shown. Throws a TaskAttachmentOpenFailure, runtime::CancellationError (also when `token` is
    // cancelled), or a server-call error whose notice was already handled.
    virtual QCoro::Task<std::filesystem::path> resolve(TaskAttachmentContext context,
                                                       domain::TaskAttachment attachment,
                                                       runtime::CancellationToken token) = 0;

    // Abandons the running resolve and releases this resolver's pins and downloads.
    virtual void cancel() = 0;
};

}  // namespace quorla::app_composition
