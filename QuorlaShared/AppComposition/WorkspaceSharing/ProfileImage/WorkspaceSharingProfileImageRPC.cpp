/*
 * Obtains an upload address from the server and PUTs the processed image to it. prepare comes
 * first, and the caller passes its result on to upload; the object itself remembers nothing
 * between the two calls. A rejected, unreadable, expired or failed step throws a
 * WorkspaceSharingProfileImageRPCError, while exceptions of the RPC and of the sender pass
 * through. Cancellation is tested on entry and again after each wait.
 */
#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProfileImageRPC.h"

#include <utility>
#include <variant>

#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProfileImageRPCError.h"
#include "Domain/Time/Instant.h"
#include "RPCContract/Common/UuidV4.h"
#include "Runtime/Clock.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::app_composition {
namespace {

using RPCError = WorkspaceSharingProfileImageRPCError;

// Limits a stretch without movement, not the whole transfer: an upload that keeps moving may take
// longer than these 60 seconds.
constexpr int kUploadTransferTimeoutMilliseconds = 60000;

}  // namespace

// Only the clock's address is kept, so the clock has to outlive this object.
WorkspaceSharingProfileImageRPC::WorkspaceSharingProfileImageRPC(
    std::shared_ptr<app_logic::TaskAppRPC> rpc, ProfileImageUpload upload, runtime::Clock& clock,
    std::optional<std::string> localUploadOrigin)
    : rpc_(std::move(rpc)),
      upload_(std::move(upload)),
      clock_(&clock),
      localUploadOrigin_(std::move(localUploadOrigin)) {}

QCoro::Task<rpc_contract::PreparedAvatarUpload> WorkspaceSharingProfileImageRPC::prepare(
    sync::LocalOperationId operationId, runtime::CancellationToken cancellation) {
    cancellation.throwIfCancelled();
    // The builder draws an operation id of its own; the caller's replaces it.
    auto request = rpc_contract::makePrepareAvatarUploadRequest(
        [] { return rpc_contract::UuidRandomBytes{}; });
    request.set_operation_id(std::move(operationId.value));
    // Local copies keep the RPC alive during the wait, and no member is read after it.
    const auto rpc = rpc_;
    const auto localUploadOrigin = localUploadOrigin_;
    auto pending =
        rpc->prepareAvatarUpload(request, runtime::CallContext{.cancellation = cancellation});
    const auto response = co_await std::move(pending);
    // An answer that arrives after the cancellation is dropped unread.
    cancellation.throwIfCancelled();
    auto outcome = rpc_contract::readPrepareAvatarUploadResponse(response, localUploadOrigin);
    if (!outcome) {
        throw RPCError::invalidResponse();
    }
    // The outcome holds either a reason or a prepared upload; with the reason thrown here, the get
    // below finds the upload.
    if (const auto* reason =
            std::get_if<taskapp::v1::PrepareAvatarUploadRejectionReason>(&*outcome)) {
        throw RPCError::prepareRejected(*reason);
    }
    co_return std::get<rpc_contract::PreparedAvatarUpload>(std::move(*outcome));
}

QCoro::Task<void> WorkspaceSharingProfileImageRPC::upload(
    WorkspaceSharingProcessedProfileImage image, rpc_contract::PreparedAvatarUpload prepared,
    runtime::CancellationToken cancellation) {
    cancellation.throwIfCancelled();
    // A clock that reads as no instant cannot show the address still valid.
    const auto now = domain::InstantLogic::instantFromMilliseconds(clock_->nowMilliseconds());
    // Checked before the request is built, so an expired address costs no transfer. The caller
    // then needs a new prepare.
    if (!now || rpc_contract::isAvatarUploadExpired(prepared, *now)) {
        throw RPCError::uploadURLExpired();
    }
    ProfileImageUploadRequest request{
        .url = std::move(prepared.target.uploadUrl),
        .headers = {{"Content-Type",
                     std::string(WorkspaceSharingProcessedProfileImage::mimeType())},
                    {"If-None-Match", std::string(rpc_contract::kUploadIfNoneMatch)}},
        .transferTimeoutMilliseconds = kUploadTransferTimeoutMilliseconds};
    auto pending = upload_(std::move(request), std::move(image.data), cancellation);
    const int status = co_await std::move(pending);
    // The server may already have stored the image when this throws; cancellation does not undo a
    // finished PUT.
    cancellation.throwIfCancelled();
    // Any 2xx status is a success. A redirect such as 302 is a failure and is reported with its
    // number.
    if (status < 200 || status > 299) {
        throw RPCError::uploadFailed(status);
    }
}

}  // namespace quorla::app_composition
