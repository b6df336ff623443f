/*
 * Collects a reply's body piece by piece under a byte limit, and separates errors that merely
 * restate an HTTP status from failures of the transfer itself.
 */
#include "Files/BoundedHTTPReply.h"

#include <QNetworkRequest>

namespace quorla::files {

bool appendBoundedReplyBody(QNetworkReply& reply, QByteArray& body, qint64 limit) {
    bool known = false;
    const auto announced = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    // Bytes still waiting count as well: with 90 kept, 20 waiting and a limit of 100, the reply is
    // refused before the 20 are read.
    if ((known && announced > limit) || body.size() + reply.bytesAvailable() > limit) {
        reply.abort();
        return false;
    }
    body += reply.readAll();
    return true;
}

bool isHTTPStatusError(QNetworkReply::NetworkError error) {
    return (error >= QNetworkReply::ContentAccessDenied &&
            error <= QNetworkReply::UnknownContentError) ||
           error == QNetworkReply::ProtocolInvalidOperationError ||
           (error >= QNetworkReply::InternalServerError &&
            error <= QNetworkReply::UnknownServerError);
}

}  // namespace quorla::files
