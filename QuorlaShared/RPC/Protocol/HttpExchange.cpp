#include "RPC/Protocol/HttpExchange.h"

#include <memory>
#include <utility>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include "Runtime/Clock.h"
#include "Runtime/Promise.h"
#include "Runtime/TaskHandle.h"

namespace quorla::rpc {
namespace {

// What the reply's wait learns while it is in flight.
struct ReplyWait {
    runtime::Promise<void> finished;
    bool timedOut = false;
    bool cancelled = false;
};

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
        default:
            return NetworkError::Code::other;
    }
}

// Errors below 200 are the connection's or the proxy's: no answer arrived (or only part of one).
bool isTransportError(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError && static_cast<int>(error) < 200;
}

QNetworkRequest networkRequest(const HttpPost& post) {
    QNetworkRequest request(QUrl(QString::fromStdString(post.url)));
    for (const auto& [name, values] : post.headers) {
        QByteArray joined;
        for (const auto& value : values) {
            if (!joined.isEmpty()) {
                joined += ", ";
            }
            joined += QByteArray::fromStdString(value);
        }
        request.setRawHeader(QByteArray::fromStdString(name), joined);
    }
    return request;
}

std::expected<HttpAnswer, NetworkError::Code> answerOf(QNetworkReply& reply,
                                                       const ReplyWait& wait) {
    if (wait.timedOut) {
        return std::unexpected(NetworkError::Code::timedOut);
    }
    if (wait.cancelled) {
        return std::unexpected(NetworkError::Code::cancelled);
    }
    const auto status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (isTransportError(reply.error()) || !status.isValid()) {
        return std::unexpected(networkErrorCode(reply.error()));
    }
    HttpAnswer answer{.httpStatus = status.toInt(), .headers = {}, .body = {}};
    for (const auto& [name, value] : reply.rawHeaderPairs()) {
        answer.headers[name.toLower().toStdString()].push_back(value.toStdString());
    }
    answer.body = reply.readAll().toStdString();
    return answer;
}

}  // namespace

QCoro::Task<std::expected<HttpAnswer, NetworkError::Code>> postOverHttp(
    RPCHttpClient http, HttpPost post, runtime::CancellationToken cancellation) {
    if (cancellation.isCancelled()) {
        co_return std::unexpected(NetworkError::Code::cancelled);
    }
    const double deadline = http.clock->nowMilliseconds() + post.timeoutSeconds * 1000;
    QNetworkReply* reply =
        http.network->post(networkRequest(post),
                           QByteArray(post.body.data(), static_cast<qsizetype>(post.body.size())));
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owned(
        reply, [](QNetworkReply* r) { r->deleteLater(); });
    auto wait = std::make_shared<ReplyWait>();
    QObject::connect(reply, &QNetworkReply::finished, [wait] { wait->finished.resolve(); });
    const QPointer<QNetworkReply> guarded(reply);

    runtime::CancellationSource stopDeadline;
    auto deadlineTimer = [clock = http.clock, deadline, token = stopDeadline.token(), wait,
                          guarded]() -> QCoro::Task<void> {
        co_await clock->sleep(deadline, token);
        if (guarded && !wait->finished.isSettled()) {
            wait->timedOut = true;
            guarded->abort();
        }
    };
    runtime::spawn(std::move(deadlineTimer));
    auto cancelLink = cancellation.onCancel([wait, guarded] {
        if (guarded && !wait->finished.isSettled()) {
            wait->cancelled = true;
            guarded->abort();
        }
    });

    co_await wait->finished.wait();
    stopDeadline.cancel();
    cancelLink.reset();
    co_return answerOf(*reply, *wait);
}

}  // namespace quorla::rpc
