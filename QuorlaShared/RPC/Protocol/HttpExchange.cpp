#include "RPC/Protocol/HttpExchange.h"

#include <memory>
#include <utility>
#include <vector>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "RPC/Protocol/ReplyWait.h"
#include "RPC/Protocol/ServerRequest.h"
#include "Runtime/Clock.h"

namespace quorla::rpc {
namespace {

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

// Several values of one header go out joined by ", ".
std::vector<std::pair<std::string, std::string>> joinedHeaders(const RPCHeaders& headers) {
    std::vector<std::pair<std::string, std::string>> joined;
    for (const auto& [name, values] : headers) {
        std::string value;
        for (const auto& part : values) {
            value += value.empty() ? part : ", " + part;
        }
        joined.emplace_back(name, std::move(value));
    }
    return joined;
}

std::expected<HttpAnswer, NetworkError::Code> answerOf(QNetworkReply& reply, ReplyEnding ending) {
    if (ending == ReplyEnding::timedOut) {
        return std::unexpected(NetworkError::Code::timedOut);
    }
    if (ending == ReplyEnding::cancelled) {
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
        http.network->post(serverRequest(post.url, joinedHeaders(post.headers)),
                           QByteArray(post.body.data(), static_cast<qsizetype>(post.body.size())));
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owned(
        reply, [](QNetworkReply* r) { r->deleteLater(); });
    const auto ending = co_await awaitReply(*reply, *http.clock, deadline, cancellation);
    co_return answerOf(*reply, ending);
}

}  // namespace quorla::rpc
