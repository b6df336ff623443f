// Why an attachment transfer failed, thrown as a value by the attachment HTTP client.
#pragma once

namespace quorla::files {

struct AttachmentHTTPError {
    // In declaration order.
    enum class Case {
        // The server answered with a status outside 200 to 299; `statusCode` holds it.
        httpStatus,
        // The request, scope key or staging file name was refused before anything was sent, or an
        // upload with the same operation identifier is still in flight.
        invalidRequest,
        // The answer was no HTTP answer, or a download body was larger than an attachment can be.
        invalidResponse,
        // The transfer was cancelled.
        cancelled,
        // Any other failure of the connection, the deadline included.
        network,
        // The device ran out of space (ENOSPC, EDQUOT).
        diskFull,
        // Any other failure: the file system or something unknown.
        storage,
    };

    Case code;
    // The status of `httpStatus`; 0 for the other cases.
    int statusCode = 0;

    bool operator==(const AttachmentHTTPError&) const = default;
};

}  // namespace quorla::files
