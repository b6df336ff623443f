/*
 * Builds the request for one attachment's download grant and checks the answer before handing it
 * on. The response reader branches on the result case: an issued grant goes to readIssuedGrant, a
 * refusal to requireSpecifiedReason, and a response without a result is invalid. readIssuedGrant
 * assembles its value only after its last check and reports each failure with the same code, so a
 * caller cannot tell which field failed.
 */
#include "RPCContract/Uploads/AttachmentDownloadGrant.h"

#include <utility>

#include "Domain/Task/AttachmentLogic.h"
#include "RPCContract/RPCContractErrorCodes.h"
#include "RPCContract/Reasons/AttachmentMimeTypeWire.h"
#include "RPCContract/Reasons/RejectionReason.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::rpc_contract {
namespace {

constexpr std::uint64_t kLargestGrantByteSize = 9'007'199'254'740'991;  // 2^53-1
constexpr std::int64_t kLastGrantSecond = 253'402'300'799;              // 9999-12-31T23:59:59Z

std::expected<IssuedAttachmentGrant, domain::DomainError> readIssuedGrant(
    const taskapp::v1::IssuedWorkspaceAttachmentGrant& issued) {
    const auto invalid = std::unexpected(domain::DomainError{kInvalidResponse});
    auto identity = domain::AttachmentLogic::createTaskAttachmentIdentity(issued.attachment_id());
    // The error that createTaskAttachmentIdentity gives is dropped in favour of the shared one.
    if (!identity || !domain::AttachmentLogic::isValidContentHash(issued.content_hash())) {
        return invalid;
    }
    const auto mimeType = readGrantMimeType(issued.mime_type());
    // Sizes from 1 to 2^53-1 pass, so a grant for an empty attachment is refused.
    if (!mimeType || issued.byte_size() < 1 || issued.byte_size() > kLargestGrantByteSize ||
        !requireBearerScheme(issued.authorization_scheme()) || !issued.has_expires_at()) {
        return invalid;
    }
    const auto& expiresAt = issued.expires_at();
    // Narrower than toInstant, which also accepts 1970 and earlier. A timestamp that is present
    // but left at its defaults has seconds 0 and fails here; has_expires_at catches only an absent
    // one.
    if (expiresAt.seconds() < 1 || expiresAt.seconds() > kLastGrantSecond ||
        expiresAt.nanos() < 0 || expiresAt.nanos() > domain::InstantLogic::maximumNanoseconds) {
        return invalid;
    }
    return IssuedAttachmentGrant{
        .attachmentId = std::move(identity->id),
        .byteSize = issued.byte_size(),
        .contentHash = domain::AttachmentContentHash{issued.content_hash()},
        .mimeType = *mimeType,
        .grantToken = issued.grant_token(),
        .resourceToken = issued.resource_token(),
        .downloadUrl = issued.download_url(),
        .expiresAt =
            domain::Instant{.seconds = expiresAt.seconds(), .nanoseconds = expiresAt.nanos()}};
}

}  // namespace

taskapp::v1::IssueWorkspaceAttachmentGrantRequest makeIssueWorkspaceAttachmentGrantRequest(
    const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
    const domain::AttachmentId& attachmentId) {
    taskapp::v1::IssueWorkspaceAttachmentGrantRequest request;
    request.mutable_workspace_id()->set_value(workspaceId.value);
    request.mutable_task_id()->set_value(taskId.value);
    request.set_attachment_id(attachmentId.value);
    return request;
}

std::expected<IssueAttachmentGrantOutcome, domain::DomainError>
readIssueWorkspaceAttachmentGrantResponse(
    const taskapp::v1::IssueWorkspaceAttachmentGrantResponse& response) {
    switch (response.result_case()) {
        case taskapp::v1::IssueWorkspaceAttachmentGrantResponse::kIssued:
            return readIssuedGrant(response.issued());
        case taskapp::v1::IssueWorkspaceAttachmentGrantResponse::kRejected:
            // A refusal with a specified reason is an outcome, not an error: the error side is
            // kept for responses that break the contract, which includes a refusal whose reason is
            // unspecified.
            return requireSpecifiedReason(response.rejected().reason());
        case taskapp::v1::IssueWorkspaceAttachmentGrantResponse::RESULT_NOT_SET:
            break;
    }
    return std::unexpected(domain::DomainError{kInvalidResponse});
}

}  // namespace quorla::rpc_contract
