#include "RPC/Protocol/GrpcWebClient.h"

#include <cmath>
#include <utility>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "AppLogic/RPC/RPCStatusCode.h"
#include "RPC/Protocol/GrpcWebFraming.h"
#include "RPC/Protocol/NetworkError.h"
#include "RPC/Protocol/ReplyWait.h"
#include "Runtime/Clock.h"

namespace quorla::rpc {
namespace {

using app_logic::RPCStatusCode;

RawUnaryResponse failedCall(RPCClientError error) {
    const int code = error.code;
    return {.statusCode = code,
            .headers = {},
            .result = std::unexpected(std::move(error)),
            .trailers = {}};
}

RPCClientError networkFailure(RPCStatusCode code, NetworkError::Code networkCode) {
    RPCClientError error;
    error.code = static_cast<int>(code);
    const NetworkError underlying(networkCode);
    error.message = underlying.what();
    error.underlying = std::make_exception_ptr(underlying);
    return error;
}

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

RPCHeaders receivedHeaders(const QNetworkReply& reply) {
    RPCHeaders headers;
    for (const auto& [name, value] : reply.rawHeaderPairs()) {
        headers[name.toLower().toStdString()].push_back(value.toStdString());
    }
    return headers;
}

QNetworkRequest httpRequest(const std::string& host, const UnaryRequest& call,
                            double timeoutSeconds) {
    QNetworkRequest request(QUrl(QString::fromStdString(host + call.path)));
    request.setRawHeader("content-type", "application/grpc-web+proto");
    request.setRawHeader("x-grpc-web", "1");
    request.setRawHeader("grpc-accept-encoding", "gzip");
    const auto milliseconds = static_cast<long long>(std::ceil(timeoutSeconds * 1000));
    request.setRawHeader("grpc-timeout", QByteArray::number(milliseconds) + "m");
    for (const auto& [name, values] : call.headers) {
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

RawUnaryResponse answerOf(QNetworkReply& reply, ReplyEnding ending) {
    if (ending == ReplyEnding::timedOut) {
        return failedCall(
            networkFailure(RPCStatusCode::deadlineExceeded, NetworkError::Code::timedOut));
    }
    if (ending == ReplyEnding::cancelled) {
        return failedCall(networkFailure(RPCStatusCode::canceled, NetworkError::Code::cancelled));
    }
    const auto status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (isTransportError(reply.error()) || !status.isValid()) {
        return failedCall(
            networkFailure(RPCStatusCode::unavailable, networkErrorCode(reply.error())));
    }
    GrpcWebFraming::HttpAnswer answer{.httpStatus = status.toInt(),
                                      .headers = receivedHeaders(reply),
                                      .body = reply.readAll().toStdString()};
    auto outcome = GrpcWebFraming::readUnaryAnswer(answer);
    const int code = outcome.message ? 0 : outcome.message.error().code;
    return {.statusCode = code,
            .headers = std::move(answer.headers),
            .result = std::move(outcome.message),
            .trailers = std::move(outcome.trailers)};
}

QCoro::Task<RawUnaryResponse> send(RPCHttpClient http, GrpcWebClientConfig config,
                                   UnaryRequest call, std::string requestMessage,
                                   runtime::CancellationToken cancellation) {
    for (const auto& makeInterceptor : config.interceptors) {
        auto intercepted = makeInterceptor()->interceptUnaryRequest(std::move(call));
        if (!intercepted) {
            co_return failedCall(std::move(intercepted.error()));
        }
        call = std::move(*intercepted);
    }
    if (cancellation.isCancelled()) {
        co_return failedCall(
            networkFailure(RPCStatusCode::canceled, NetworkError::Code::cancelled));
    }

    const double deadline = http.clock->nowMilliseconds() + config.timeoutSeconds * 1000;
    const auto body = GrpcWebFraming::requestBody(requestMessage);
    QNetworkReply* reply =
        http.network->post(httpRequest(config.host, call, config.timeoutSeconds),
                           QByteArray(body.data(), static_cast<qsizetype>(body.size())));
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owned(
        reply, [](QNetworkReply* r) { r->deleteLater(); });
    const auto ending = co_await awaitReply(*reply, *http.clock, deadline, cancellation);
    co_return answerOf(*reply, ending);
}

}  // namespace

GrpcWebClient::GrpcWebClient(RPCHttpClient http, GrpcWebClientConfig config)
    : http_(http), config_(std::move(config)) {}

QCoro::Task<RawUnaryResponse> GrpcWebClient::unary(std::string path, std::string requestMessage,
                                                   RPCHeaders headers,
                                                   runtime::CancellationToken cancellation) const {
    return send(http_, config_, UnaryRequest{std::move(path), std::move(headers)},
                std::move(requestMessage), std::move(cancellation));
}

}  // namespace quorla::rpc
