/*
 * Sends the attachment calls and turns each answer into a plain value or a TaskAttachmentRPCError.
 * All three methods take the same path: check for cancellation, build the message, send it, check
 * for cancellation again, let the contract's reader judge the answer, then separate refusal from
 * success. prepare() yields the attachment identifier and object key that a completion request
 * carries to complete(). issue() adds a step, validating the grant against the caller's metadata
 * and the clock before it builds the download request.
 */
#include "AppComposition/Attachments/TaskAttachmentRPC.h"

#include <chrono>
#include <type_traits>
#include <utility>
#include <variant>

#include "AppComposition/Attachments/TaskAttachmentRPCError.h"
#include "AppLogic/Attachments/AttachmentGrantLogic.h"
#include "RPCContract/Reasons/AttachmentMimeTypeWire.h"
#include "RPCContract/Uploads/AttachmentDownloadGrant.h"
#include "RPCContract/Uploads/AttachmentUploadCompletion.h"
#include "RPCContract/Uploads/AttachmentUploadPreparation.h"
#include "RPCContract/Uploads/UploadTarget.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::app_composition {
namespace {

namespace v1 = taskapp::v1;

// Up to this size every integer also has an exact double, so no byte count changes in such a
// conversion.
constexpr std::int64_t kLargestDeclaredByteSize = 9'007'199'254'740'991;  // 2^53 - 1
// Applies to the download request that issue() returns, not to the server calls made here.
constexpr double kDownloadTimeoutSeconds = 60;

// Has to run before the size is cast to unsigned, where -1 would become 18446744073709551615.
// Sizes 1 and 2^53 - 1 pass; 0 and 2^53 throw.
void requireDeclaredByteSize(std::int64_t declaredByteSize) {
    if (declaredByteSize < 1 || declaredByteSize > kLargestDeclaredByteSize) {
        throw TaskAttachmentRPCError(TaskAttachmentRPCError::InvalidRequest{});
    }
}

// Being noreturn, it tells the compiler that code after a failed check of `outcome` is not
// reached, so callers need no return of their own.
[[noreturn]] void throwInvalidResponse() {
    throw TaskAttachmentRPCError(TaskAttachmentRPCError::InvalidResponse{});
}

// The contract's reader has checked the figures: both are at most 2^53 - 1.
template <class Rejected, class Reason>
TaskAttachmentRPCError attachmentRejectionError(
    const rpc_contract::AttachmentUploadRejection<Reason>& rejection) {
    // The two limit refusals become the same errors for both calls. Any other reason is wrapped in
    // `Rejected`, which the caller must name because it cannot be deduced from the argument:
    // prepare and complete each have their own case.
    return std::visit(
        [](const auto& refused) -> TaskAttachmentRPCError {
            using Refused = std::decay_t<decltype(refused)>;
            // The branches are chosen at compile time because each alternative has different
            // fields; an ordinary `if` would not compile, as the limit types would be asked for a
            // `reason`.
            if constexpr (std::is_same_v<Refused, rpc_contract::AttachmentFileSizeLimitExceeded>) {
                return TaskAttachmentRPCError(TaskAttachmentRPCError::FileSizeLimitExceeded{
                    .declaredBytes = static_cast<std::int64_t>(refused.declaredBytes),
                    .limitBytes = static_cast<std::int64_t>(refused.limitBytes)});
            } else if constexpr (std::is_same_v<
                                     Refused,
                                     rpc_contract::AttachmentWorkspaceStorageLimitExceeded>) {
                return TaskAttachmentRPCError(TaskAttachmentRPCError::WorkspaceStorageLimitExceeded{
                    .usedBytes = static_cast<std::int64_t>(refused.usedBytes),
                    .limitBytes = static_cast<std::int64_t>(refused.limitBytes)});
            } else {
                return TaskAttachmentRPCError(Rejected{.reason = refused.reason});
            }
        },
        rejection);
}

// Carries over the metadata as the server stated it, not as the caller expects it, so that
// validation in issue() has two independent sides to compare. The authorization scheme is fixed
// here and not read from the answer.
app_logic::IssuedWorkspaceAttachmentGrant issuedGrantOf(
    const rpc_contract::IssuedAttachmentGrant& issued) {
    return {.metadata = {.attachmentId = issued.attachmentId,
                         .byteSize = static_cast<std::int64_t>(issued.byteSize),
                         .contentHash = issued.contentHash,
                         .mimeType = issued.mimeType},
            .authorizationScheme = "Bearer",
            .downloadURL = issued.downloadUrl,
            .expiresAt = issued.expiresAt,
            .grantToken = issued.grantToken,
            .resourceToken = issued.resourceToken};
}

}  // namespace

TaskAttachmentRPC::TaskAttachmentRPC(std::shared_ptr<app_logic::TaskAppRPC> rpc,
                                     std::function<std::int64_t()> nowMilliseconds,
                                     std::optional<std::string> localUploadOrigin)
    : rpc_(std::move(rpc)),
      nowMilliseconds_(std::move(nowMilliseconds)),
      localUploadOrigin_(std::move(localUploadOrigin)) {}

std::int64_t TaskAttachmentRPC::wallClockMilliseconds() {
    // A grant's expiry is judged against this value, so it must be calendar time; a steady clock
    // has no fixed relation to 1970.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

QCoro::Task<PreparedTaskAttachmentUpload> TaskAttachmentRPC::prepare(
    domain::WorkspaceId workspaceId, domain::TaskId taskId, std::string operationId,
    std::string fileName, domain::AttachmentMimeType mimeType, std::int64_t declaredByteSize,
    runtime::CallContext context) const {
    // Cancellation is checked first: a cancelled call with an invalid size throws
    // CancellationError, not InvalidRequest.
    context.cancellation.throwIfCancelled();
    requireDeclaredByteSize(declaredByteSize);
    // Built here rather than by the contract's builder, which draws an operation identifier of its
    // own and normalises the name.
    v1::PrepareAttachmentUploadRequest request;
    request.mutable_workspace_id()->set_value(workspaceId.value);
    request.mutable_task_id()->set_value(taskId.value);
    request.set_operation_id(operationId);
    request.set_file_name(fileName);
    request.set_declared_mime_type(rpc_contract::rpcValue(mimeType));
    request.set_declared_byte_size(static_cast<std::uint64_t>(declaredByteSize));
    // Members needed after the wait are copied into the coroutine frame, so this object may be
    // destroyed while the call is pending. The shared pointer also keeps the client alive until
    // then.
    const auto rpc = rpc_;
    const auto localUploadOrigin = localUploadOrigin_;
    auto pending = rpc->prepareAttachmentUpload(request, context);
    const auto response = co_await std::move(pending);
    // The server may have carried out the call by now; the check only keeps its answer from a
    // caller who has given up.
    context.cancellation.throwIfCancelled();

    auto outcome = rpc_contract::readPrepareAttachmentUploadResponse(response, localUploadOrigin);
    if (!outcome) {
        throwInvalidResponse();
    }
    // The refusal has to be handled before std::get below, which would throw
    // std::bad_variant_access on it.
    if (const auto* rejection =
            std::get_if<rpc_contract::PrepareAttachmentUploadRejection>(&*outcome)) {
        throw attachmentRejectionError<TaskAttachmentRPCError::PrepareRejected>(*rejection);
    }
    auto& prepared = std::get<rpc_contract::PreparedAttachmentUpload>(*outcome);
    // The strings are moved out of `outcome`, which is not used again. The `uploadIfNoneMatch`
    // value is the contract's constant, not part of the answer.
    co_return PreparedTaskAttachmentUpload{
        .attachmentId = std::move(prepared.identity.id),
        .objectKey = std::move(prepared.identity.objectKey),
        .uploadURL = std::move(prepared.target.uploadUrl),
        .expiresAt = prepared.target.expiresAt,
        .uploadIfNoneMatch = std::string(rpc_contract::kUploadIfNoneMatch)};
}

QCoro::Task<domain::AttachmentId> TaskAttachmentRPC::complete(
    CompleteTaskAttachmentUploadRequest request, runtime::CallContext context) const {
    context.cancellation.throwIfCancelled();
    // The size is checked again because the request is the caller's own value and need not match
    // what prepare() accepted.
    requireDeclaredByteSize(request.declaredByteSize);
    v1::CompleteAttachmentUploadRequest message;
    message.mutable_workspace_id()->set_value(request.workspaceId.value);
    message.mutable_task_id()->set_value(request.taskId.value);
    message.set_operation_id(request.operationId);
    message.set_attachment_id(request.attachmentId.value);
    message.set_object_key(request.objectKey.value);
    message.set_file_name(request.fileName);
    message.set_declared_mime_type(rpc_contract::rpcValue(request.mimeType));
    message.set_declared_byte_size(static_cast<std::uint64_t>(request.declaredByteSize));
    const auto rpc = rpc_;
    auto pending = rpc->completeAttachmentUpload(message, context);
    const auto response = co_await std::move(pending);
    context.cancellation.throwIfCancelled();

    // The reader also receives the sent message, to hold the answer against it. `message`
    // therefore has to stay unchanged until the answer is in.
    auto outcome = rpc_contract::readCompleteAttachmentUploadResponse(response, message);
    if (!outcome) {
        throwInvalidResponse();
    }
    if (const auto* refused =
            std::get_if<rpc_contract::AttachmentUploadCompletionRefused>(&*outcome)) {
        // Same translation as in prepare(), but other reasons arrive as CompleteRejected, with
        // this call's own reason type.
        throw attachmentRejectionError<TaskAttachmentRPCError::CompleteRejected>(
            refused->rejection);
    }
    co_return std::get<domain::AttachmentId>(std::move(*outcome));
}

QCoro::Task<AuthorizedTaskAttachmentDownload> TaskAttachmentRPC::issue(
    domain::WorkspaceId workspaceId, domain::TaskId taskId,
    app_logic::AttachmentCacheMetadata metadata, std::optional<std::string> expectedDeliveryOrigin,
    runtime::CallContext context) const {
    context.cancellation.throwIfCancelled();
    const auto request = rpc_contract::makeIssueWorkspaceAttachmentGrantRequest(
        workspaceId, taskId, metadata.attachmentId);
    const auto rpc = rpc_;
    // Only the clock function is copied here; it is not read yet.
    const auto nowMilliseconds = nowMilliseconds_;
    auto pending = rpc->issueWorkspaceAttachmentGrant(request, context);
    const auto response = co_await std::move(pending);
    context.cancellation.throwIfCancelled();

    const auto outcome = rpc_contract::readIssueWorkspaceAttachmentGrantResponse(response);
    if (!outcome) {
        throwInvalidResponse();
    }
    if (const auto* reason =
            std::get_if<v1::IssueWorkspaceAttachmentGrantRejectionReason>(&*outcome)) {
        throw TaskAttachmentRPCError(TaskAttachmentRPCError::GrantRejected{.reason = *reason});
    }
    // The grant stays modifiable so that it can be moved into the result at the end.
    auto grant = issuedGrantOf(std::get<rpc_contract::IssuedAttachmentGrant>(*outcome));
    // The clock is read now so that the waiting time counts. If the call starts at 9000 and the
    // answer arrives at 10500, a grant expiring at 10000 is judged at 10500, not at 9000.
    const auto headers = app_logic::AttachmentGrantLogic::validate(
        grant, metadata, workspaceId, expectedDeliveryOrigin, nowMilliseconds());
    if (!headers) {
        throw TaskAttachmentRPCError(
            TaskAttachmentRPCError::InvalidGrant{.failure = headers.error()});
    }
    // Copies the URL out of `grant`, so it must come before the grant is moved below. The headers
    // are those the validation returned, so no request is built for a grant that failed it.
    files::AttachmentHTTPRequest download{.url = grant.downloadURL,
                                          .method = "GET",
                                          .headers = {headers->begin(), headers->end()},
                                          .timeoutSeconds = kDownloadTimeoutSeconds};
    co_return AuthorizedTaskAttachmentDownload{.grant = std::move(grant),
                                               .request = std::move(download)};
}

}  // namespace quorla::app_composition
