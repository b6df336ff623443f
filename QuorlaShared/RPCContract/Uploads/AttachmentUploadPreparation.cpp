/*
 * Builds the request that asks the server to prepare an attachment upload and reads the go-ahead
 * or the refusal. A go-ahead is accepted only as a whole: the identity is derived again from the
 * id, and the target has to pass readUploadTarget. The request carries the operation id that the
 * later completion repeats.
 */
#include "RPCContract/Uploads/AttachmentUploadPreparation.h"

#include <cstdint>
#include <utility>

#include "Domain/Core/NumberChecks.h"
#include "Domain/Task/TaskErrorCodes.h"
#include "RPCContract/RPCContractErrorCodes.h"
#include "RPCContract/Reasons/AttachmentMimeTypeWire.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::rpc_contract {
namespace {

std::expected<PreparedAttachmentUpload, domain::DomainError> readPreparedAttachmentUpload(
    const taskapp::v1::PreparedAttachmentUpload& prepared,
    const std::optional<std::string>& plainHttpOrigin) {
    const auto invalid = std::unexpected(domain::DomainError{kInvalidResponse});
    // The object key is derived from the id and the server's key only compared with it, so a key
    // belonging to another attachment is refused even if the id is well-formed.
    auto identity = domain::AttachmentLogic::createTaskAttachmentIdentity(prepared.attachment_id());
    if (!identity || identity->objectKey.value != prepared.object_key()) {
        return invalid;
    }
    // An unset protobuf message reads as its default, which for a timestamp is the start of 1970.
    // Passing null instead lets readUploadTarget tell a missing expiry from a real one.
    auto target =
        readUploadTarget(prepared.upload_if_none_match(),
                         prepared.has_expires_at() ? &prepared.expires_at() : nullptr,
                         prepared.upload_url(), UploadUrlFragment::refused, plainHttpOrigin);
    if (!target) {
        return invalid;
    }
    return PreparedAttachmentUpload{.identity = std::move(*identity), .target = std::move(*target)};
}

}  // namespace

std::expected<taskapp::v1::PrepareAttachmentUploadRequest, domain::DomainError>
makePrepareAttachmentUploadRequest(const domain::WorkspaceId& workspaceId,
                                   const domain::TaskId& taskId,
                                   const domain::AuthorizedAttachmentUpload& upload,
                                   const UuidRandomness& random) {
    // This must precede the cast below: converting a negative or too large double to an unsigned
    // integer is undefined. It also means that no UUID is drawn for a refused size.
    if (!domain::isIntegralWithin(upload.declaredByteSize, 1, domain::kMaximumSafeInteger)) {
        return std::unexpected(domain::DomainError{domain::kAttachmentByteSizeInvalid});
    }
    taskapp::v1::PrepareAttachmentUploadRequest request;
    request.mutable_workspace_id()->set_value(workspaceId.value);
    request.mutable_task_id()->set_value(taskId.value);
    // Each call draws a new operation id, so calling this again starts another operation; a repeat
    // of the same one needs the kept request.
    request.set_operation_id(makeUuidV4(random, UuidLetterCase::lower));
    request.set_file_name(upload.fileName.value);
    request.set_declared_mime_type(rpcValue(upload.mimeType));
    request.set_declared_byte_size(static_cast<std::uint64_t>(upload.declaredByteSize));
    return request;
}

std::expected<PrepareAttachmentUploadOutcome, domain::DomainError>
readPrepareAttachmentUploadResponse(const taskapp::v1::PrepareAttachmentUploadResponse& response,
                                    const std::optional<std::string>& plainHttpOrigin) {
    switch (response.result_case()) {
        case taskapp::v1::PrepareAttachmentUploadResponse::kPrepared:
            return readPreparedAttachmentUpload(response.prepared(), plainHttpOrigin);
        case taskapp::v1::PrepareAttachmentUploadResponse::kRejected:
            return readPrepareAttachmentUploadRejection(response.rejected());
        case taskapp::v1::PrepareAttachmentUploadResponse::RESULT_NOT_SET:
            break;
    }
    return std::unexpected(domain::DomainError{kInvalidResponse});
}

}  // namespace quorla::rpc_contract
