// What the completion of one uploaded attachment tells the server; kept while the completion is
// owed, so a retry sends exactly the same.
#pragma once

#include <cstdint>
#include <string>

#include "Domain/Core/Identifiers.h"
#include "Domain/Task/AttachmentMimeType.h"
#include "Domain/Task/TaskAttachment.h"

namespace quorla::app_composition {

// The prepared identifier and key with the upload's declared size, type, file name (as declared at
// the preparation) and operation identifier, and the task and workspace it belongs to.
struct CompleteTaskAttachmentUploadRequest {
    domain::AttachmentId attachmentId;
    std::int64_t declaredByteSize = 0;
    domain::AttachmentMimeType mimeType = domain::AttachmentMimeType::jpeg;
    std::string fileName;
    domain::TaskAttachmentObjectKey objectKey;
    std::string operationId;
    domain::TaskId taskId;
    domain::WorkspaceId workspaceId;

    bool operator==(const CompleteTaskAttachmentUploadRequest&) const = default;
};

}  // namespace quorla::app_composition
