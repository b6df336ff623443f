/*
 * Builds protobuf responses out of plain field structs, so a test changes the one field it cares
 * about and keeps the defaults for the rest. Refusals of prepare and complete go through one
 * shared filler, while a grant refusal carries only a reason and sets it directly. No value is
 * checked on the way, so a malformed answer can be built as easily as a well-formed one.
 */
#include "AppComposition/testing/Attachments/TaskAttachmentAnswers.h"

namespace quorla::app_composition::testing {
namespace {

namespace v1 = taskapp::v1;

// A template because the prepare and complete refusals are distinct message types with the same
// setters but their own type for the reason. The `decltype` cast converts the plain int to
// whichever type the message uses, without checking that the number names a known reason.
template <class Rejected>
void fillRejection(Rejected& rejected, const RejectionFields& fields) {
    rejected.set_reason(static_cast<decltype(rejected.reason())>(fields.reason));
    // Calling a `mutable_` accessor already makes the submessage present, so it must stay behind
    // this test. A `StorageDetails` of 0 and 0 still yields a present detail with zeros, unlike
    // nullopt.
    if (fields.storage) {
        rejected.mutable_workspace_storage_limit()->set_used_bytes(fields.storage->usedBytes);
        rejected.mutable_workspace_storage_limit()->set_limit_bytes(fields.storage->limitBytes);
    }
    if (fields.fileSize) {
        rejected.mutable_file_size_limit()->set_limit_bytes(fields.fileSize->limitBytes);
        rejected.mutable_file_size_limit()->set_declared_bytes(fields.fileSize->declaredBytes);
    }
    rejected.set_message("refused");
}

}  // namespace

v1::PrepareAttachmentUploadResponse preparedAnswer(const PreparedAnswerFields& fields) {
    v1::PrepareAttachmentUploadResponse response;
    auto& prepared = *response.mutable_prepared();
    prepared.set_attachment_id(fields.attachmentId);
    prepared.set_object_key(fields.objectKey);
    prepared.set_upload_url(fields.uploadURL);
    // With nullopt the answer has no expiry at all, which a reader can tell apart from an expiry
    // of 0 seconds.
    if (fields.expiresAtSeconds) {
        prepared.mutable_expires_at()->set_seconds(*fields.expiresAtSeconds);
    }
    prepared.set_upload_if_none_match(fields.uploadIfNoneMatch);
    return response;
}

v1::PrepareAttachmentUploadResponse prepareRejectedAnswer(const RejectionFields& fields) {
    v1::PrepareAttachmentUploadResponse response;
    fillRejection(*response.mutable_rejected(), fields);
    return response;
}

v1::CompleteAttachmentUploadResponse completedAnswer(const std::string& attachmentId) {
    v1::CompleteAttachmentUploadResponse response;
    response.mutable_completed()->set_attachment_id(attachmentId);
    return response;
}

v1::CompleteAttachmentUploadResponse completeRejectedAnswer(const RejectionFields& fields) {
    v1::CompleteAttachmentUploadResponse response;
    fillRejection(*response.mutable_rejected(), fields);
    return response;
}

// Only nullopt selects the built URL; an empty string is returned as it is. `grantAnswer` calls
// this too, so a test passing the same fields here gets exactly the URL that answer carries.
std::string grantDownloadURL(const GrantAnswerFields& fields) {
    return fields.downloadURL.value_or(fields.origin + "/workspaces/" + fields.workspaceId +
                                       "/attachments/" + fields.attachmentId);
}

v1::IssueWorkspaceAttachmentGrantResponse grantAnswer(const GrantAnswerFields& fields) {
    v1::IssueWorkspaceAttachmentGrantResponse response;
    auto& issued = *response.mutable_issued();
    issued.set_attachment_id(fields.attachmentId);
    issued.set_byte_size(fields.byteSize);
    issued.set_content_hash(fields.contentHash);
    issued.set_mime_type(fields.mimeType);
    issued.set_grant_token(fields.grantToken);
    issued.set_resource_token(fields.resourceToken);
    issued.set_download_url(grantDownloadURL(fields));
    issued.mutable_expires_at()->set_seconds(fields.expiresAtSeconds);
    issued.set_authorization_scheme(fields.scheme);
    return response;
}

v1::IssueWorkspaceAttachmentGrantResponse grantRejectedAnswer(int reason) {
    v1::IssueWorkspaceAttachmentGrantResponse response;
    response.mutable_rejected()->set_reason(
        static_cast<v1::IssueWorkspaceAttachmentGrantRejectionReason>(reason));
    response.mutable_rejected()->set_message("refused");
    return response;
}

}  // namespace quorla::app_composition::testing
