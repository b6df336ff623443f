// How the attachment HTTP client names every failure of a transfer: one table over the reply's
// network errors, the errno of file calls and what was thrown.
#pragma once

#include <exception>
#include <expected>
#include <optional>
#include <system_error>
#include <variant>

#include <QNetworkReply>

#include "Files/AttachmentHTTPError.h"

namespace quorla::files {

// A failure as the transfer met it: the reply's own error, the errno of a file call (as
// std::error_code), or an error that was thrown.
using AttachmentTransferFailure =
    std::variant<QNetworkReply::NetworkError, std::error_code, std::exception_ptr>;

// An AttachmentHTTPError unchanged; the task's CancellationError and an aborted reply
// (OperationCanceledError) are `cancelled`; any other reply error is `network`; ENOSPC and EDQUOT
// (also inside a thrown std::system_error) are `diskFull`; everything else is `storage`.
[[nodiscard]] AttachmentHTTPError attachmentHTTPError(const AttachmentTransferFailure& failure);

// The outcome of a finished reply that the client did not abort for a reason of its own: an
// aborted reply is `cancelled`; with an HTTP status outside 200 to 299, `httpStatus` (Qt reports
// 4xx and 5xx as reply errors too); any other reply error, a broken 2xx body included, is
// `network`; no status at all is `invalidResponse`; otherwise the 2xx status.
[[nodiscard]] std::expected<int, AttachmentHTTPError> attachmentReplyOutcome(
    QNetworkReply::NetworkError error, std::optional<int> statusCode);

}  // namespace quorla::files
