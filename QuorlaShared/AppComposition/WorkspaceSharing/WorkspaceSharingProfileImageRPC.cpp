/*
 * Sends a profile image to the server in two steps that run in order: one asks the task service
 * for an upload target, the other transfers the image bytes to it. The prepared value returned by
 * the first step is the input of the second, which refuses it once it has expired. Both steps
 * check for cancellation on entry and again after their await, so a result that arrives after
 * cancellation is dropped.
 */
#include "AppComposition/WorkspaceSharing/WorkspaceSharingProfileImageRPC.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <variant>

#include "AppComposition/WorkspaceSharing/WorkspaceSharingProfileImageRPCError.h"
#include "RPCContract/Common/UuidV4.h"
#include "Runtime/Clock.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::app_composition {
namespace {

using RPCError = WorkspaceSharingProfileImageRPCError;

constexpr int kUploadTransferTimeoutMilliseconds = 60000;

// The clock's reading as an instant: whole seconds and the rest in nanoseconds.
domain::Instant instantAt(double milliseconds) {
    const double seconds = std::floor(milliseconds / 1000);
    auto nanoseconds = std::llround((milliseconds - seconds * 1000) * 1e6);
    auto wholeSeconds = static_cast<std::int64_t>(seconds);
    // Rounding can fill the rest up to a whole second, which is then carried over: 1999.9999999 ms
    // splits into 1 s and 999999999.9 ns, the latter rounds to 1000000000, and the result is 2 s
    // and 0 ns.
    if (nanoseconds > domain::InstantLogic::maximumNanoseconds) {
        ++wholeSeconds;
        nanoseconds = 0;
    }
    return domain::Instant{.seconds = wholeSeconds, .nanoseconds = nanoseconds};
}

}  // namespace

// The clock is kept as a bare pointer, so it must outlive this object.
WorkspaceSharingProfileImageRPC::WorkspaceSharingProfileImageRPC(
    std::shared_ptr<app_logic::TaskAppRPC> rpc, ProfileImageUpload upload, runtime::Clock& clock)
    : rpc_(std::move(rpc)), upload_(std::move(upload)), clock_(&clock) {}

QCoro::Task<rpc_contract::PreparedAvatarUpload> WorkspaceSharingProfileImageRPC::prepare(
    sync::LocalOperationId operationId, runtime::CancellationToken cancellation) {
    cancellation.throwIfCancelled();
    // The builder draws an operation id of its own; the caller's replaces it.
    auto request = rpc_contract::makePrepareAvatarUploadRequest(
        [] { return rpc_contract::UuidRandomBytes{}; });
    request.set_operation_id(std::move(operationId.value));
    // The coroutine's own reference keeps the service alive across the await, even if this object
    // is gone by then.
    const auto rpc = rpc_;
    auto pending =
        rpc->prepareAvatarUpload(request, runtime::CallContext{.cancellation = cancellation});
    const auto response = co_await std::move(pending);
    cancellation.throwIfCancelled();
    auto outcome = rpc_contract::readPrepareAvatarUploadResponse(response);
    if (!outcome) {
        throw RPCError::invalidResponse();
    }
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
    // Expiry is judged before the transfer starts, so an expired target costs no request.
    if (rpc_contract::isAvatarUploadExpired(prepared, instantAt(clock_->nowMilliseconds()))) {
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
    cancellation.throwIfCancelled();
    // Success is 200 to 299 only; 304 or 412, for example, throws with the status inside.
    if (status < 200 || status > 299) {
        throw RPCError::uploadFailed(status);
    }
}

}  // namespace quorla::app_composition
