#include "RPC/Protocol/HttpExchange.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>

#include "RPC/Protocol/ReplyNetworkError.h"
#include "RPC/Protocol/ReplyWait.h"
#include "RPC/Protocol/ServerRequest.h"
#include "Runtime/Clock.h"

namespace quorla::rpc {
namespace {

// Errors below 200 are the connection's or the proxy's: no answer arrived (or only part of one).
bool isTransportError(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError && static_cast<int>(error) < 200;
}

std::vector<std::pair<std::string, std::string>> joinedHeaders(const RPCHeaders& headers) {
    std::vector<std::pair<std::string, std::string>> joined;
    for (const auto& [name, values] : headers) {
        joined.emplace_back(name, joinedHeaderValues(values));
    }
    return joined;
}

// The body as it arrives, within the post's limit; what would pass the limit is never read: the
// reply is aborted and the body dropped.
class AnswerBody {
public:
    explicit AnswerBody(std::optional<std::size_t> limit) : limit_(limit) {}

    // Refuses at the headers a body announced over the limit.
    void checkAnnouncedLength(QNetworkReply& reply) {
        const auto announced = reply.header(QNetworkRequest::ContentLengthHeader);
        bool known = false;
        const auto length = announced.toULongLong(&known);
        if (limit_ && known && length > *limit_) {
            refuse(reply);
        }
    }

    // Takes what has arrived, unless it passes the limit.
    void take(QNetworkReply& reply) {
        const auto available = static_cast<std::size_t>(reply.bytesAvailable());
        if (tooLarge_ || available == 0) {
            return;
        }
        const std::size_t needed = bytes_.size() + available;
        if (limit_ && needed > *limit_) {
            refuse(reply);
            return;
        }
        // Grown by doubling, but never past the limit, so a body at the limit is held about once.
        if (needed > bytes_.capacity()) {
            bytes_.reserve(std::min(std::max(needed, 2 * bytes_.capacity()),
                                    limit_.value_or(std::numeric_limits<std::size_t>::max())));
        }
        const auto chunk = reply.read(static_cast<qint64>(available));
        bytes_.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
    }

    [[nodiscard]] bool tooLarge() const { return tooLarge_; }
    [[nodiscard]] std::string release() { return std::move(bytes_); }

private:
    void refuse(QNetworkReply& reply) {
        tooLarge_ = true;
        bytes_ = std::string();
        reply.abort();
    }

    std::optional<std::size_t> limit_;
    std::string bytes_;
    bool tooLarge_ = false;
};

// `sent`: the whole request reached the server, so a deadline after it is a slow answer, not a
// network that cannot reach the server.
std::expected<HttpAnswer, NetworkError::Code> answerOf(QNetworkReply& reply, ReplyEnding ending,
                                                       AnswerBody& body, bool sent) {
    if (ending == ReplyEnding::timedOut) {
        return std::unexpected(sent ? NetworkError::Code::answerTimedOut
                                    : NetworkError::Code::timedOut);
    }
    if (ending == ReplyEnding::cancelled) {
        return std::unexpected(NetworkError::Code::cancelled);
    }
    const auto status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || (!body.tooLarge() && isTransportError(reply.error()))) {
        return std::unexpected(networkErrorCode(reply.error()));
    }
    HttpAnswer answer{.httpStatus = status.toInt(), .headers = {}, .body = {}};
    for (const auto& [name, value] : reply.rawHeaderPairs()) {
        answer.headers[name.toLower().toStdString()].push_back(value.toStdString());
    }
    body.take(reply);
    answer.bodyTooLarge = body.tooLarge();
    answer.body = body.release();
    return answer;
}

// Waits for the answer of `started`, a request the client sent `bodyBytes` with, within the limit
// and the deadline; the reply goes once it is read.
QCoro::Task<std::expected<HttpAnswer, NetworkError::Code>> exchange(
    QPointer<QNetworkReply> reply, qint64 bodyBytes, std::optional<std::size_t> maxAnswerBytes,
    runtime::Clock& clock, double deadline, runtime::CancellationToken cancellation) {
    const auto release = qScopeGuard([reply] {
        if (reply) {
            reply->deleteLater();
        }
    });
    const auto body = std::make_shared<AnswerBody>(maxAnswerBytes);
    // Qt reports a request sent once its headers are written; the body has gone with its last
    // byte handed to the connection, which Qt feeds only as fast as the server takes it.
    const auto sent = std::make_shared<bool>(false);
    if (bodyBytes == 0) {
        QObject::connect(reply, &QNetworkReply::requestSent, reply, [sent] { *sent = true; });
    } else {
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                         [sent, bodyBytes](qint64 written, qint64) {
                             if (written >= bodyBytes) {
                                 *sent = true;
                             }
                         });
    }
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                     [body, r = reply.get()] { body->checkAnnouncedLength(*r); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [body, r = reply.get()] { body->take(*r); });
    const auto ending = co_await awaitReply(*reply, clock, deadline, cancellation);
    if (ending == ReplyEnding::destroyed || reply.isNull()) {
        co_return std::unexpected(NetworkError::Code::cancelled);
    }
    co_return answerOf(*reply, ending, *body, *sent);
}

}  // namespace

QCoro::Task<std::expected<HttpAnswer, NetworkError::Code>> postOverHttp(
    RPCHttpClient http, HttpPost post, runtime::CancellationToken cancellation) {
    if (cancellation.isCancelled() || http.network.isNull()) {
        co_return std::unexpected(NetworkError::Code::cancelled);
    }
    const double deadline = http.clock->nowMilliseconds() + post.timeoutSeconds * 1000;
    const QPointer<QNetworkReply> reply =
        http.network->post(serverRequest(post.url, joinedHeaders(post.headers)),
                           QByteArray(post.body.data(), static_cast<qsizetype>(post.body.size())));
    co_return co_await exchange(reply, static_cast<qint64>(post.body.size()), post.maxAnswerBytes,
                                *http.clock, deadline, std::move(cancellation));
}

QCoro::Task<std::expected<HttpAnswer, NetworkError::Code>> getOverHttp(
    RPCHttpClient http, HttpGet get, runtime::CancellationToken cancellation) {
    if (cancellation.isCancelled() || http.network.isNull()) {
        co_return std::unexpected(NetworkError::Code::cancelled);
    }
    const double deadline = http.clock->nowMilliseconds() + get.timeoutSeconds * 1000;
    const QPointer<QNetworkReply> reply =
        http.network->get(serverRequest(get.url, joinedHeaders(get.headers)));
    co_return co_await exchange(reply, 0, get.maxAnswerBytes, *http.clock, deadline,
                                std::move(cancellation));
}

}  // namespace quorla::rpc
