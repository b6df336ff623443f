/*
 * Takes a picked image through processing, preparation and upload, in that order, as one spawned
 * task. start() keeps the task's handle in inFlight_, which marks the service as busy, and waits
 * for it; run() does the steps and calls checkCurrent() around each of them. The shared
 * generation_ ties these together: start() and cancel() raise it, and an operation holding an
 * older number ends with CancellationError.
 */
#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProfileImageService.h"

#include <exception>
#include <utility>

#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProfileImageProcessor.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Offload.h"

namespace quorla::app_composition {

WorkspaceSharingProfileImageService::WorkspaceSharingProfileImageService(
    WorkspaceSharingProfileImageRPC api)
    : api_(std::move(api)) {}

QCoro::Task<std::string> WorkspaceSharingProfileImageService::start(
    std::string picked, sync::LocalOperationId operationId, runtime::CancellationToken caller) {
    // Refused before generation_ is raised, so the operation already running stays current.
    if (inFlight_) {
        throw runtime::CancellationError();
    }
    const std::int64_t generation = ++generation_;
    auto handle = runtime::spawn(
        [this, picked = std::move(picked), operationId = std::move(operationId),
         generation](runtime::CancellationToken cancellation) mutable -> QCoro::Task<std::string> {
            // The lambda is no coroutine itself: the moved values become parameters of run(),
            // whose frame owns them across its awaits.
            return run(std::move(picked), std::move(operationId), generation,
                       std::move(cancellation));
        });
    inFlight_ = handle;
    const auto forward = caller.onCancel([handle] { handle.cancel(); });
    std::string objectKey;
    std::exception_ptr failure;
    try {
        objectKey = co_await handle.value();
    } catch (...) {
        // Held back so that inFlight_ is released on failure too; otherwise every later start()
        // would be refused.
        failure = std::current_exception();
    }
    // After a cancel() the slot may belong to a newer operation. If generation 1 is cancelled (2)
    // and another start() takes 3, the ending of 1 must leave the handle of 3 in place.
    if (generation_ == generation) {
        inFlight_.reset();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return objectKey;
}

void WorkspaceSharingProfileImageService::cancel() {
    // Raised before the handle is cancelled, so whatever the cancellation resumes already finds
    // itself outdated.
    ++generation_;
    if (inFlight_) {
        inFlight_->cancel();
    }
    inFlight_.reset();
}

QCoro::Task<std::string> WorkspaceSharingProfileImageService::run(
    std::string picked, sync::LocalOperationId operationId, std::int64_t generation,
    runtime::CancellationToken cancellation) {
    checkCurrent(generation, cancellation);
    // The worker gets its own copy of the bytes and touches nothing else.
    auto processing = runtime::offload([picked = std::move(picked)] {
        return WorkspaceSharingProfileImageProcessor::process(picked);
    });
    auto image = co_await std::move(processing);
    checkCurrent(generation, cancellation);
    auto preparing = api_.prepare(std::move(operationId), cancellation);
    auto prepared = co_await std::move(preparing);
    checkCurrent(generation, cancellation);
    // Copied out first, because `prepared` is moved into the upload.
    std::string objectKey = prepared.objectKey;
    auto uploading = api_.upload(std::move(image), std::move(prepared), cancellation);
    co_await std::move(uploading);
    checkCurrent(generation, cancellation);
    co_return objectKey;
}

void WorkspaceSharingProfileImageService::checkCurrent(
    std::int64_t generation, const runtime::CancellationToken& cancellation) const {
    cancellation.throwIfCancelled();
    if (generation_ != generation) {
        throw runtime::CancellationError();
    }
}

}  // namespace quorla::app_composition
