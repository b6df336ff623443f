/*
 * Builds the function that PUTs image bytes through Qt and answers with the HTTP status. Each call
 * of that function starts one coroutine, which checks the address, sends the body and waits for
 * the reply while discardAnswerBody consumes what the server sends back. The network manager is
 * held through a QPointer, so a call made after its end throws a cancellation instead of using it.
 */
#include "AppComposition/WorkspaceSharing/ProfileImage/ProfileImageHttpUpload.h"

#include <memory>
#include <utility>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QUrl>

#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProfileImageRPCError.h"
#include "RPC/Protocol/NetworkError.h"
#include "RPC/Protocol/ReplyNetworkError.h"
#include "RPC/Protocol/ReplyWait.h"
#include "RPC/Protocol/ServerRequest.h"
#include "Runtime/CancellationError.h"

namespace quorla::app_composition {
namespace {

// Drops the answer's body as it arrives and cuts the reply once more than the limit came.
void discardAnswerBody(QNetworkReply& reply) {
    // The count lives on the heap, shared with the slot, because the slot runs long after this
    // function has returned.
    auto discarded = std::make_shared<qint64>(0);
    reply.setReadBufferSize(kProfileImageAnswerBodyLimit);
    QObject::connect(&reply, &QNetworkReply::readyRead, &reply, [discarded, r = &reply] {
        *discarded += r->skip(r->bytesAvailable());
        // Exactly 65536 bytes still pass; a total of 65537 aborts the reply.
        if (*discarded > kProfileImageAnswerBodyLimit) {
            r->abort();
        }
    });
}

// The parameters are taken by value so that the coroutine's frame owns them across the wait.
QCoro::Task<int> putProfileImage(QPointer<QNetworkAccessManager> network,
                                 ProfileImageUploadRequest request, std::string body,
                                 runtime::CancellationToken cancellation) {
    if (cancellation.isCancelled() || network.isNull()) {
        throw runtime::CancellationError();
    }
    // Only a web address is sent: the network access manager would write a file:// address to
    // disk.
    const QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
    // QUrl stores the scheme in lower case, so an address that starts with HTTPS passes too.
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) {
        throw WorkspaceSharingProfileImageRPCError::invalidResponse();
    }
    QNetworkRequest put = rpc::serverRequest(request.url, request.headers);
    put.setTransferTimeout(request.transferTimeoutMilliseconds);
    const QPointer<QNetworkReply> reply =
        network->put(put, QByteArray(body.data(), static_cast<qsizetype>(body.size())));
    // Runs on return and on throw alike. The reply is deleted later, not at once, since the
    // coroutine may be resumed from within one of the reply's own signals.
    const auto release = qScopeGuard([reply] {
        if (reply) {
            reply->deleteLater();
        }
    });
    discardAnswerBody(*reply);
    const auto ending = co_await rpc::awaitReply(*reply, cancellation);
    if (ending == rpc::ReplyEnding::cancelled || ending == rpc::ReplyEnding::destroyed ||
        reply.isNull()) {
        throw runtime::CancellationError();
    }
    const auto status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The status is looked at before the error because Qt also reports HTTP failures as errors: a
    // 403 is returned as 403 and not thrown as a network error.
    if (status.isValid()) {
        co_return status.toInt();
    }
    if (reply->error() != QNetworkReply::NoError) {
        throw rpc::NetworkError(rpc::networkErrorCode(reply->error()));
    }
    throw WorkspaceSharingProfileImageRPCError::invalidResponse();
}

}  // namespace

ProfileImageUpload makeProfileImageHttpUpload(QPointer<QNetworkAccessManager> network) {
    return [network](ProfileImageUploadRequest request, std::string body,
                     runtime::CancellationToken cancellation) {
        return putProfileImage(network, std::move(request), std::move(body),
                               std::move(cancellation));
    };
}

}  // namespace quorla::app_composition
