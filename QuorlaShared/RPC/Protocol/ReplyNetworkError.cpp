/*
 * Maps Qt's many reply errors onto the few codes the module tells apart. `answerTimedOut` is never
 * returned here: Qt's error alone does not say whether the whole request had gone out.
 */
#include "RPC/Protocol/ReplyNetworkError.h"

namespace quorla::rpc {

NetworkError::Code networkErrorCode(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::OperationCanceledError:
            return NetworkError::Code::cancelled;
        case QNetworkReply::TimeoutError:
            return NetworkError::Code::timedOut;
        case QNetworkReply::ConnectionRefusedError:
            return NetworkError::Code::cannotConnectToHost;
        case QNetworkReply::HostNotFoundError:
            return NetworkError::Code::cannotFindHost;
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
            return NetworkError::Code::networkConnectionLost;
        case QNetworkReply::SslHandshakeFailedError:
            return NetworkError::Code::secureConnectionFailed;
        // Takes in the HTTP status, proxy and protocol errors, and `NoError` too, so call this
        // only for a reply that failed.
        default:
            return NetworkError::Code::other;
    }
}

}  // namespace quorla::rpc
