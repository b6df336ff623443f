// The application's profile image PUT over Qt's HTTP client.
#pragma once

#include <QPointer>

#include "AppComposition/WorkspaceSharing/ProfileImage/ProfileImageUpload.h"

class QNetworkAccessManager;

namespace quorla::app_composition {

// Sends each PUT through `network` (main thread only) with QNetworkAccessManager's transfer
// timeout set to the request's, following no redirect: a redirect is its status like any other.
// Only the status is taken; at most kProfileImageAnswerBodyLimit bytes of the answer's body are
// read and dropped before the reply is cut. No status (the answer is not HTTP) throws
// invalidResponse; a failure of the connection its rpc::NetworkError; a gone `network` or
// cancellation CancellationError.
[[nodiscard]] ProfileImageUpload makeProfileImageHttpUpload(
    QPointer<QNetworkAccessManager> network);

inline constexpr qint64 kProfileImageAnswerBodyLimit = 65536;

}  // namespace quorla::app_composition
