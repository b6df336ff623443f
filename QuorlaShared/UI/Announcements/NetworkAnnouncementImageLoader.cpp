/*
 * Fetches a card image in one coroutine: the URL is checked, the body collected under a size limit
 * while the reply runs, and the bytes decoded elsewhere. The reply's signal handlers and the
 * coroutine share one body object, whose `tooLarge` flag tells the coroutine why a reply was
 * aborted. Redirects pass the same check as the first URL. Failures and cancellation end in an
 * empty result.
 */
#include "UI/Announcements/NetworkAnnouncementImageLoader.h"

#include <memory>
#include <string>

#include <QByteArray>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>

#include "RPC/Protocol/ReplyWait.h"
#include "RPCContract/Common/UrlHost.h"
#include "Runtime/Offload.h"
#include "UI/Components/ImageBytes.h"

namespace quorla::ui {
namespace {

// The body as it arrives; a reply announced or grown beyond the limit is aborted.
struct AnnouncementImageBody {
    QByteArray bytes;
    bool tooLarge = false;

    // Counts the bytes received, so the limit also holds when the stated length is missing or too
    // low. With 16,000,000 bytes stored, room is 16,777,216 - 16,000,000 = 777,216, and 800,000
    // waiting bytes abort the reply. Once `tooLarge` is set, later calls add nothing.
    void take(QNetworkReply& reply) {
        const qint64 room = NetworkAnnouncementImageLoader::kMaximumImageBytes - bytes.size();
        if (tooLarge || reply.bytesAvailable() > room) {
            tooLarge = true;
            reply.abort();
            return;
        }
        bytes.append(reply.read(room));
    }
};

}  // namespace

// Compares the scheme first: https passes with any host, http only with a loopback one, and other
// schemes fail. A URL without a host fails before that.
bool NetworkAnnouncementImageLoader::fetches(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https")) {
        return true;
    }
    if (scheme != QStringLiteral("http")) {
        return false;
    }
    // QUrl gives an IPv6 address without the brackets the host rules read it with.
    QString written = url.host(QUrl::FullyEncoded);
    if (written.contains(QLatin1Char(':'))) {
        written = QLatin1Char('[') + written + QLatin1Char(']');
    }
    const std::optional<std::string> host = rpc_contract::canonicalUrlHost(written.toStdString());
    return host && rpc_contract::isLoopbackHost(*host);
}

QCoro::Task<std::optional<QImage>> NetworkAnnouncementImageLoader::load(
    QUrl url, runtime::CancellationToken token) {
    if (!fetches(url) || token.isCancelled()) {
        co_return std::nullopt;
    }
    // The application owns the manager, so it can outlive this loader. The QPointer turns null if
    // it is destroyed, and the next load then makes another.
    if (network_.isNull()) {
        network_ = new QNetworkAccessManager(QCoreApplication::instance());
    }
    QNetworkRequest request(url);
    // A redirect is followed only where a request itself may go.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    // The manager owns the reply and may destroy it during the wait below; the QPointer makes that
    // visible as null.
    const QPointer<QNetworkReply> reply = network_->get(request);
    // Runs on every way out of the coroutine. `deleteLater` lets the reply finish delivering its
    // signals before it goes.
    const auto release = qScopeGuard([reply] {
        if (reply) {
            reply->deleteLater();
        }
    });
    // Shared, because the handlers stay connected until the reply is really deleted, which can be
    // after this coroutine has ended.
    const auto body = std::make_shared<AnnouncementImageBody>();
    // Refuses a body by its stated length before it is downloaded. The raw pointer holds because
    // the reply is also the context object: its destruction removes the connection.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [body, r = reply.get()] {
        const QVariant length = r->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > kMaximumImageBytes) {
            body->tooLarge = true;
            r->abort();
        }
    });
    // Under the user-verified policy the reply waits at a redirect for `redirectAllowed`, so each
    // branch must either emit it or abort.
    QObject::connect(reply, &QNetworkReply::redirected, reply, [r = reply.get()](const QUrl& next) {
        if (fetches(next)) {
            Q_EMIT r->redirectAllowed();
        } else {
            r->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [body, r = reply.get()] { body->take(*r); });
    const rpc::ReplyEnding ending = co_await rpc::awaitReply(*reply, token);
    if (ending != rpc::ReplyEnding::finished || reply.isNull() || token.isCancelled()) {
        co_return std::nullopt;
    }
    // Collects what arrived after the last `readyRead`; without it the end of the image could be
    // missing.
    body->take(*reply);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (body->tooLarge || reply->error() != QNetworkReply::NoError || !status.isValid() ||
        status.toInt() < 200 || status.toInt() > 299) {
        co_return std::nullopt;
    }
    // Named, not a temporary in the await: GCC 12 destroys such a temporary twice.
    auto decoding = [bytes = std::move(body->bytes)] { return decodeImageBytes(bytes); };
    // The decoding does not get the token, so a cancel during it takes effect only in the check
    // that follows.
    QImage image = co_await runtime::offload(std::move(decoding));
    if (image.isNull() || token.isCancelled()) {
        co_return std::nullopt;
    }
    co_return image;
}

}  // namespace quorla::ui
