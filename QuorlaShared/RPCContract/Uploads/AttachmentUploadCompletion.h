// The attachment upload completion: its request, built from the preparation, and how its answer
// is read.
#pragma once

#include <expected>
#include <variant>

#include "Domain/Core/DomainError.h"
#include "Domain/Task/AttachmentLogic.h"
#include "Domain/Task/TaskAttachment.h"
#include "RPCContract/Reasons/AttachmentUploadRejection.h"

namespace taskapp::v1 {
class CompleteAttachmentUploadRequest;
class CompleteAttachmentUploadResponse;
class PrepareAttachmentUploadRequest;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

// A refused completion, and whether it stays pending for another attempt (canRetryComplete).
struct AttachmentUploadCompletionRefused {
    CompleteAttachmentUploadRejection rejection;
    bool canRetry = false;

    bool operator==(const AttachmentUploadCompletionRefused&) const = default;
};

// The id of the recorded attachment, or the refusal.
using CompleteAttachmentUploadOutcome =
    std::variant<domain::AttachmentId, AttachmentUploadCompletionRefused>;

// The completion of the upload that `preparation` started and the server prepared as `identity`:
// the preparation's workspace, task, operation id, file name, type and size with the prepared id
// and object key. Keep it: a retry sends this same request, byte for byte.
[[nodiscard]] taskapp::v1::CompleteAttachmentUploadRequest makeCompleteAttachmentUploadRequest(
    const taskapp::v1::PrepareAttachmentUploadRequest& preparation,
    const domain::TaskAttachmentIdentity& identity);

// "INVALID_RESPONSE" for no result, for a completed id that does not have the attachment-id form
// or differs from the request's, and for a refusal readCompleteAttachmentUploadRejection refuses.
[[nodiscard]] std::expected<CompleteAttachmentUploadOutcome, domain::DomainError>
readCompleteAttachmentUploadResponse(const taskapp::v1::CompleteAttachmentUploadResponse& response,
                                     const taskapp::v1::CompleteAttachmentUploadRequest& request);

}  // namespace quorla::rpc_contract
