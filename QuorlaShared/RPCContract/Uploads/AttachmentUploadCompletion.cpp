/*
 * Builds the request that completes an attachment upload and reads the server's answer to it. The
 * request joins the fields of the earlier preparation with the identity the server prepared, and
 * the reader needs that same request again to check that the answer speaks of the same attachment.
 */
#include "RPCContract/Uploads/AttachmentUploadCompletion.h"

#include <utility>

#include "RPCContract/RPCContractErrorCodes.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::rpc_contract {

taskapp::v1::CompleteAttachmentUploadRequest makeCompleteAttachmentUploadRequest(
    const taskapp::v1::PrepareAttachmentUploadRequest& preparation,
    const domain::TaskAttachmentIdentity& identity) {
    taskapp::v1::CompleteAttachmentUploadRequest request;
    *request.mutable_workspace_id() = preparation.workspace_id();
    *request.mutable_task_id() = preparation.task_id();
    // The preparation's operation id is reused, not drawn anew, so both steps carry the same one.
    request.set_operation_id(preparation.operation_id());
    request.set_attachment_id(identity.id.value);
    request.set_object_key(identity.objectKey.value);
    request.set_file_name(preparation.file_name());
    request.set_declared_mime_type(preparation.declared_mime_type());
    request.set_declared_byte_size(preparation.declared_byte_size());
    return request;
}

std::expected<CompleteAttachmentUploadOutcome, domain::DomainError>
readCompleteAttachmentUploadResponse(const taskapp::v1::CompleteAttachmentUploadResponse& response,
                                     const taskapp::v1::CompleteAttachmentUploadRequest& request) {
    const auto invalid = std::unexpected(domain::DomainError{kInvalidResponse});
    switch (response.result_case()) {
        case taskapp::v1::CompleteAttachmentUploadResponse::kCompleted: {
            const auto& id = response.completed().attachment_id();
            // Both checks are needed: equality alone would accept a malformed id that the request
            // happens to carry as well.
            if (!domain::AttachmentLogic::createTaskAttachmentIdentity(id) ||
                id != request.attachment_id()) {
                return invalid;
            }
            return domain::AttachmentId{id};
        }
        case taskapp::v1::CompleteAttachmentUploadResponse::kRejected: {
            const auto& rejected = response.rejected();
            auto rejection = readCompleteAttachmentUploadRejection(rejected);
            if (!rejection) {
                // The rejection reader's own error is passed on unchanged.
                return std::unexpected(std::move(rejection.error()));
            }
            // Whether to retry is decided from the reason as sent, not from the converted
            // rejection.
            return AttachmentUploadCompletionRefused{
                .rejection = std::move(*rejection),
                .canRetry = canRetryComplete(rejected.reason())};
        }
        case taskapp::v1::CompleteAttachmentUploadResponse::RESULT_NOT_SET:
            break;
    }
    return invalid;
}

}  // namespace quorla::rpc_contract
