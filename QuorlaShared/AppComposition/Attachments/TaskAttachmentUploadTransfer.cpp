/*
 * Binds an attachment HTTP client to the pair of functions through which an upload service starts
 * and cancels transfers. Both functions pass a shared pointer to the client into a coroutine's own
 * frame, so the client stays alive while a transfer runs. A response goes back unread; an error of
 * the client is translated on the way out.
 */
#include "AppComposition/Attachments/TaskAttachmentUploadTransfer.h"

#include <utility>

#include "AppComposition/Attachments/TaskAttachmentUploadHTTPError.h"
#include "Files/AttachmentHTTPClient.h"
#include "Files/AttachmentHTTPError.h"
#include "Runtime/CancellationError.h"

namespace quorla::app_composition {
namespace {

QCoro::Task<files::AttachmentHTTPResponse> uploadThroughClient(
    std::shared_ptr<files::AttachmentHTTPClient> client, files::AttachmentHTTPRequest request,
    std::string body, std::string operationId, runtime::CancellationToken token) {
    using Case = files::AttachmentHTTPError::Case;
    try {
        // The call itself stands inside the try as well as the await, so an error thrown before
        // there is a task to wait for is translated too.
        auto pending = client->upload(std::move(request), std::move(body), std::move(operationId),
                                      std::move(token));
        co_return co_await std::move(pending);
    } catch (const files::AttachmentHTTPError& error) {
        switch (error.code) {
            case Case::httpStatus:
                throw TaskAttachmentUploadHTTPError::http(error.statusCode);
            case Case::network:
                throw TaskAttachmentUploadHTTPError::network();
            case Case::cancelled:
                throw runtime::CancellationError();
            // These cases leave the switch and end in `unexpected` below.
            case Case::invalidRequest:
            case Case::invalidResponse:
            case Case::diskFull:
            case Case::storage:
                break;
        }
        throw TaskAttachmentUploadHTTPError::unexpected();
    }
}

QCoro::Task<void> cancelThroughClient(std::shared_ptr<files::AttachmentHTTPClient> client,
                                      std::optional<std::string> operationId) {
    // A QCoro::Task starts running when it is called, so the cancellation has been issued by the
    // time the caller receives the task, even before awaiting it.
    client->cancelUpload(operationId);
    co_return;
}

}  // namespace

TaskAttachmentUploadTransfer attachmentHTTPUploadTransfer(
    std::shared_ptr<files::AttachmentHTTPClient> client) {
    // Plain lambdas handing their captures to the coroutines as parameters: a coroutine lambda's
    // captures would live in the function object, not in the running frame.
    return {
        .upload =
            [client](files::AttachmentHTTPRequest request, std::string body,
                     std::string operationId, runtime::CancellationToken token) {
                return uploadThroughClient(client, std::move(request), std::move(body),
                                           std::move(operationId), std::move(token));
            },
        .cancelUpload =
            [client](std::optional<std::string> operationId) {
                return cancelThroughClient(client, std::move(operationId));
            },
    };
}

}  // namespace quorla::app_composition
