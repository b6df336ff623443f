// The two transfer functions an upload service runs its PUTs through, and the application's pair
// over the attachment HTTP client.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "Files/AttachmentHTTPExchange.h"
#include "Runtime/Cancellation.h"

namespace quorla::files {
class AttachmentHTTPClient;
}

namespace quorla::app_composition {

// PUTs the body (request, body, operation identifier, cancellation) and answers the response,
// whatever its status; throws TaskAttachmentUploadHTTPError, rpc::NetworkError or
// runtime::CancellationError.
using TaskAttachmentUpload = std::function<QCoro::Task<files::AttachmentHTTPResponse>(
    files::AttachmentHTTPRequest, std::string, std::string, runtime::CancellationToken)>;

// Cancels the transfer of that operation (every upload without one); nothing when none runs.
using TaskAttachmentCancelUpload = std::function<QCoro::Task<void>(std::optional<std::string>)>;

struct TaskAttachmentUploadTransfer {
    TaskAttachmentUpload upload;
    TaskAttachmentCancelUpload cancelUpload;
};

// The client's upload and cancelUpload. Its errors become TaskAttachmentUploadHTTPError:
// httpStatus `http` with its code, network `network`, cancelled runtime::CancellationError, every
// other case `unexpected`; anything else passes unchanged. The functions keep the client alive.
[[nodiscard]] TaskAttachmentUploadTransfer attachmentHTTPUploadTransfer(
    std::shared_ptr<files::AttachmentHTTPClient> client);

}  // namespace quorla::app_composition
