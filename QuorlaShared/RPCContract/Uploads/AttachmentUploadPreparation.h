// The attachment upload preparation: its request and how its answer is read.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <variant>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Task/AttachmentLogic.h"
#include "Domain/Task/AttachmentUpload.h"
#include "RPCContract/Common/UuidV4.h"
#include "RPCContract/Reasons/AttachmentUploadRejection.h"
#include "RPCContract/Uploads/UploadTarget.h"

namespace taskapp::v1 {
class PrepareAttachmentUploadRequest;
class PrepareAttachmentUploadResponse;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

// The server's go-ahead: the new attachment's id and object key, and where its bytes go.
struct PreparedAttachmentUpload {
    domain::TaskAttachmentIdentity identity;
    UploadTarget target;

    bool operator==(const PreparedAttachmentUpload&) const = default;
};

using PrepareAttachmentUploadOutcome =
    std::variant<PreparedAttachmentUpload, PrepareAttachmentUploadRejection>;

// The preparation of one upload of `upload` to the task, under a fresh lower-case UUID drawn from
// `random`; keep the request, its completion repeats it. "ATTACHMENT_BYTE_SIZE_INVALID" unless
// the declared size is a whole number from 1 to 2^53-1: no request is made for another size.
[[nodiscard]] std::expected<taskapp::v1::PrepareAttachmentUploadRequest, domain::DomainError>
makePrepareAttachmentUploadRequest(const domain::WorkspaceId& workspaceId,
                                   const domain::TaskId& taskId,
                                   const domain::AuthorizedAttachmentUpload& upload,
                                   const UuidRandomness& random);

// "INVALID_RESPONSE" for no result; for a prepared upload whose id createTaskAttachmentIdentity
// refuses, whose object key is not the one derived from the id, or whose target readUploadTarget
// refuses (no fragment allowed, plain http only on `plainHttpOrigin`); and for a refusal
// readPrepareAttachmentUploadRejection refuses.
[[nodiscard]] std::expected<PrepareAttachmentUploadOutcome, domain::DomainError>
readPrepareAttachmentUploadResponse(
    const taskapp::v1::PrepareAttachmentUploadResponse& response,
    const std::optional<std::string>& plainHttpOrigin = std::nullopt);

}  // namespace quorla::rpc_contract
