#include "LocalServer/Wire/LoopbackHttpListener.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

#include "Runtime/Cancellation.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Clock.h"
#include "Runtime/TaskHandle.h"

namespace quorla::local_server {
namespace {

constexpr std::string_view kHeadEnd = "\r\n\r\n";
// A client that sends requests without reading the answers is cut off past this much unsent.
constexpr qint64 kMaxUnsentBytes = 64 * 1024 * 1024;
// What a connection's socket takes from the kernel before the listener has read it: a client that
// sends faster than the listener reads is held back by TCP, not by this process's memory.
constexpr qint64 kSocketReadBufferBytes = 256 * 1024;
// A refused body up to this is read and dropped before the connection closes; a larger one is cut
// off at once. Above every route's own limit.
constexpr std::size_t kMaxDroppedBodyBytes = 32 * 1024 * 1024;

TcpEndpoint endpointOfSocket(const QHostAddress& address, quint16 port) {
    // An IPv4 address comes mapped.
    const Q_IPV6ADDR bytes = address.toIPv6Address();
    TcpEndpoint endpoint{.address = {}, .port = port};
    std::copy(std::begin(bytes.c), std::end(bytes.c), endpoint.address.begin());
    return endpoint;
}

HttpResponse refusal(int status, std::string reason) {
    auto response = HttpResponse::text(status, std::move(reason));
    response.close = true;
    return response;
}

}  // namespace

struct LoopbackHttpListener::Connection {
    std::uint64_t id = 0;
    QTcpSocket* socket = nullptr;
    TcpEndpoint local;
    TcpEndpoint peer;
    std::string buffer;
    // How much of the head in `buffer` has been searched for its end and for bare LFs.
    std::size_t scanned = 0;
    std::optional<HttpRequestHead> head;
    // The body bytes of `head` counted against the listener's budget.
    std::size_t reservedBody = 0;
    // What is still to come of a refused body, read and dropped before the connection closes.
    std::size_t unreadBody = 0;
    runtime::CancellationSource deadline;
    // When it last began waiting, in the listener's order of accepts and answers.
    std::uint64_t since = 0;
    // Its last answer closes it; it goes once the peer has the bytes.
    bool closing = false;
};

LoopbackHttpListener::LoopbackHttpListener(Handler handler, runtime::Clock& clock, Limits limits)
    : handler_(std::move(handler)),
      clock_(clock),
      limits_(limits),
      self_(std::make_shared<LoopbackHttpListener*>(this)) {}

LoopbackHttpListener::~LoopbackHttpListener() {
    close();
}

void LoopbackHttpListener::listen(std::uint16_t port) {
    auto server = std::make_unique<QTcpServer>();
    if (!server->listen(QHostAddress(QHostAddress::LocalHost), port)) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " +
                                 server->errorString().toStdString());
    }
    QObject::connect(server.get(), &QTcpServer::newConnection, server.get(), [this] { accept(); });
    server_ = std::move(server);
}

std::uint16_t LoopbackHttpListener::port() const {
    return server_ ? server_->serverPort() : 0;
}

void LoopbackHttpListener::close() {
    auto connections = std::move(connections_);
    connections_.clear();
    for (auto& [id, connection] : connections) {
        connection->deadline.cancel();
        QObject::disconnect(connection->socket, nullptr, nullptr, nullptr);
        connection->socket->abort();
        connection->socket->deleteLater();
    }
    if (server_) {
        server_->close();
        server_.reset();
    }
}

std::size_t LoopbackHttpListener::partialRequestCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(connections_, [](const auto& entry) {
        const auto& connection = *entry.second;
        return !connection.closing && (connection.head || !connection.buffer.empty());
    }));
}

void LoopbackHttpListener::accept() {
    while (server_ && server_->hasPendingConnections()) {
        QTcpSocket* socket = server_->nextPendingConnection();
        // The server owns what it hands out; ours live on their own until we drop them.
        socket->setParent(nullptr);
        socket->setReadBufferSize(kSocketReadBufferBytes);
        if (connections_.size() >= limits_.maxConnections && !dropOldest()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        const auto id = nextConnection_++;
        auto connection = std::make_unique<Connection>();
        connection->id = id;
        connection->socket = socket;
        connection->local = endpointOfSocket(socket->localAddress(), socket->localPort());
        connection->peer = endpointOfSocket(socket->peerAddress(), socket->peerPort());
        connection->since = ++activity_;
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, id] { receive(id); });
        // Queued: a socket closed inside an answer must not vanish under the code answering.
        QObject::connect(
            socket, &QTcpSocket::disconnected, socket, [this, id] { drop(id); },
            Qt::QueuedConnection);
        armDeadline(*connection, limits_.idleMilliseconds);
        connections_.emplace(id, std::move(connection));
        receive(id);
    }
}

void LoopbackHttpListener::receive(std::uint64_t id) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) {
        return;
    }
    Connection& connection = *found->second;
    if (connection.closing) {
        // Whatever follows an answer that closes is not read; once a refused body is in, the
        // connection goes.
        const auto dropped = static_cast<std::size_t>(
            std::max<qint64>(0, connection.socket->skip(connection.socket->bytesAvailable())));
        if (connection.unreadBody > 0) {
            connection.unreadBody -= std::min(connection.unreadBody, dropped);
            if (connection.unreadBody == 0) {
                connection.socket->disconnectFromHost();
            }
        }
        return;
    }
    const auto bytes = connection.socket->readAll();
    const bool headBegins = !connection.head && connection.buffer.empty() && !bytes.isEmpty();
    connection.buffer.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (headBegins) {
        armDeadline(connection, limits_.headMilliseconds);
    }
    (void)serveBuffered(connection);
}

bool LoopbackHttpListener::serveBuffered(Connection& connection) {
    while (!connection.closing) {
        if (!connection.head) {
            const auto& buffer = connection.buffer;
            // Searched from where the last search stopped, less what could begin a line end.
            const auto end = buffer.find(kHeadEnd, connection.scanned < kHeadEnd.size()
                                                       ? 0
                                                       : connection.scanned - kHeadEnd.size());
            const auto headBytes = end == std::string::npos ? buffer.size() : end + kHeadEnd.size();
            // A head whose lines end in LF alone would never end here: refused at once.
            for (auto lf = buffer.find('\n', connection.scanned); lf < headBytes;
                 lf = buffer.find('\n', lf + 1)) {
                if (lf == 0 || buffer[lf - 1] != '\r') {
                    answer(connection, refusal(400, "request lines end with CR LF"));
                    return false;
                }
            }
            connection.scanned = headBytes;
            if (end == std::string::npos) {
                if (buffer.size() > limits_.maxHeadBytes) {
                    answer(connection, refusal(431, "the request head is too large"));
                }
                return !connection.closing;
            }
            if (headBytes > limits_.maxHeadBytes) {
                answer(connection, refusal(431, "the request head is too large"));
                return false;
            }
            auto head = parseHttpRequestHead(std::string_view(buffer).substr(0, headBytes));
            connection.buffer.erase(0, headBytes);
            connection.scanned = 0;
            if (!head) {
                answer(connection, refusal(head.error().status, head.error().reason));
                return false;
            }
            const auto& request = head->request;
            const auto length = head->contentLength;
            const auto* origin = request.header("origin");
            const bool ownOrigin = origin != nullptr && ownOriginCheck_ &&
                                   *origin == "http://127.0.0.1:" + std::to_string(port()) &&
                                   ownOriginCheck_(request);
            if (origin != nullptr && !ownOrigin) {
                refuseUnread(connection, refusal(403, "requests from web pages are refused"),
                             length);
                return false;
            }
            const auto* host = request.header("host");
            if (host == nullptr || *host != "127.0.0.1:" + std::to_string(port())) {
                refuseUnread(connection,
                             refusal(421, "this server answers to 127.0.0.1:" +
                                              std::to_string(port()) + " only"),
                             length);
                return false;
            }
            std::size_t bodyLimit = limits_.maxBodyBytes;
            if (headCheck_) {
                auto decided = headCheck_(request, length);
                if (!decided) {
                    auto response = std::move(decided.error());
                    response.close = true;
                    refuseUnread(connection, response, length);
                    return false;
                }
                bodyLimit = *decided;
            }
            if (length > bodyLimit) {
                refuseUnread(connection, refusal(413, "the request body is too large"), length);
                return false;
            }
            if (!reserveBody(connection, length)) {
                refuseUnread(connection, refusal(503, "the server holds too many request bodies"),
                             length);
                return false;
            }
            connection.head = std::move(*head);
            if (connection.buffer.size() < length) {
                connection.buffer.reserve(length);
                armDeadline(connection, limits_.idleMilliseconds);
            }
        }
        const auto length = connection.head->contentLength;
        if (connection.buffer.size() < length) {
            return true;
        }
        auto request = std::move(connection.head->request);
        request.body = connection.buffer.substr(0, length);
        request.local = connection.local;
        request.peer = connection.peer;
        connection.buffer.erase(0, length);
        connection.head.reset();
        bufferedBodyBytes_ -= std::exchange(connection.reservedBody, 0);
        const bool closeAfter = request.closeAfter;
        HttpResponse response;
        try {
            response = handler_(std::move(request));
        } catch (const std::exception& error) {
            response = refusal(500, "the request could not be served");
        }
        response.close = response.close || closeAfter;
        answer(connection, response);
        if (!connection.closing) {
            connection.since = ++activity_;
            armDeadline(connection, connection.buffer.empty() ? limits_.idleMilliseconds
                                                              : limits_.headMilliseconds);
        }
    }
    return false;
}

void LoopbackHttpListener::refuseUnread(Connection& connection, const HttpResponse& response,
                                        std::size_t contentLength) {
    const auto buffered = std::min(contentLength, connection.buffer.size());
    // Closing with bytes of the body still coming would reset the connection, and the peer might
    // lose the answer: the rest of a body of a sane size is read and dropped first.
    if (contentLength <= kMaxDroppedBodyBytes) {
        connection.unreadBody = contentLength - buffered;
    }
    answer(connection, response);
}

void LoopbackHttpListener::answer(Connection& connection, const HttpResponse& response) {
    const auto bytes = serializeHttpResponse(response);
    connection.socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (connection.socket->bytesToWrite() > kMaxUnsentBytes) {
        connection.closing = true;
        connection.socket->abort();
        return;
    }
    if (response.close) {
        connection.closing = true;
        connection.buffer.clear();
        connection.head.reset();
        bufferedBodyBytes_ -= std::exchange(connection.reservedBody, 0);
        if (connection.unreadBody == 0) {
            connection.socket->disconnectFromHost();
        }
    }
}

void LoopbackHttpListener::drop(std::uint64_t id) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) {
        return;
    }
    auto connection = std::move(found->second);
    connections_.erase(found);
    bufferedBodyBytes_ -= connection->reservedBody;
    connection->deadline.cancel();
    QObject::disconnect(connection->socket, nullptr, nullptr, nullptr);
    connection->socket->abort();
    connection->socket->deleteLater();
}

bool LoopbackHttpListener::dropOldest() {
    const Connection* oldest = nullptr;
    for (const auto& [id, connection] : connections_) {
        if (!connection->closing && (oldest == nullptr || connection->since < oldest->since)) {
            oldest = connection.get();
        }
    }
    if (oldest == nullptr) {
        return false;
    }
    drop(oldest->id);
    return true;
}

bool LoopbackHttpListener::reserveBody(Connection& connection, std::size_t bytes) {
    if (bytes > limits_.maxBufferedBodyBytes) {
        return false;
    }
    while (bufferedBodyBytes_ + bytes > limits_.maxBufferedBodyBytes) {
        const Connection* oldest = nullptr;
        for (const auto& [id, other] : connections_) {
            if (other.get() != &connection && other->reservedBody > 0 &&
                (oldest == nullptr || other->since < oldest->since)) {
                oldest = other.get();
            }
        }
        if (oldest == nullptr) {
            return false;
        }
        drop(oldest->id);
    }
    connection.reservedBody = bytes;
    bufferedBodyBytes_ += bytes;
    return true;
}

void LoopbackHttpListener::armDeadline(Connection& connection, double milliseconds) {
    connection.deadline.cancel();
    connection.deadline = runtime::CancellationSource();
    const double until = clock_.nowMilliseconds() + milliseconds;
    runtime::spawn([weak = std::weak_ptr<LoopbackHttpListener*>(self_), clock = &clock_, until,
                    token = connection.deadline.token(),
                    id = connection.id]() -> QCoro::Task<void> {
        try {
            co_await clock->sleep(until, token);
        } catch (const runtime::CancellationError&) {
            co_return;
        }
        const auto self = weak.lock();
        if (!self) {
            co_return;
        }
        LoopbackHttpListener& listener = **self;
        const auto found = listener.connections_.find(id);
        if (found == listener.connections_.end()) {
            co_return;
        }
        Connection& connection = *found->second;
        if (!connection.closing && (connection.head || !connection.buffer.empty())) {
            listener.answer(connection, refusal(408, "the request did not arrive in time"));
            // The peer gets a moment to take the answer; the next deadline cuts it off.
            listener.armDeadline(connection, listener.limits_.headMilliseconds);
            co_return;
        }
        listener.drop(id);
    });
}

}  // namespace quorla::local_server
