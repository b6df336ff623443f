// What a client that bounds what it reads keeps of an HTTP reply as it arrives.
#pragma once

#include <QByteArray>
#include <QNetworkReply>

namespace quorla::files {

// Appends what `reply` holds to `body`, unless the announced length or the body would pass
// `limit` bytes: then the reply is aborted, nothing more is read and the answer is false.
[[nodiscard]] bool appendBoundedReplyBody(QNetworkReply& reply, QByteArray& body, qint64 limit);

// Whether Qt reports `error` for an HTTP status outside 2xx: the status is then the answer. Any
// other error (a reset in the middle of the body, say) leaves no answer to trust.
[[nodiscard]] bool isHTTPStatusError(QNetworkReply::NetworkError error);

}  // namespace quorla::files
