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

HttpResponse refusal(int status, std::string reason) {
    auto response = HttpResponse::text(status, std::move(reason));
    response.close = true;
    return response;
}

}  // namespace

struct LoopbackHttpListener::Connection {
    std::uint64_t id = 0;
    QTcpSocket* socket = nullptr;
    std::string buffer;
    std::optional<HttpRequestHead> head;
    runtime::CancellationSource deadline;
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
        if (connections_.size() >= limits_.maxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        const auto id = nextConnection_++;
        auto connection = std::make_unique<Connection>();
        connection->id = id;
        connection->socket = socket;
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, id] { receive(id); });
        // Queued: a socket closed inside an answer must not vanish under the code answering.
        QObject::connect(
            socket, &QTcpSocket::disconnected, socket, [this, id] { drop(id); },
            Qt::QueuedConnection);
        armDeadline(*connection);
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
        // Whatever follows an answer that closes is not read.
        (void)connection.socket->readAll();
        return;
    }
    const auto bytes = connection.socket->readAll();
    connection.buffer.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    (void)serveBuffered(connection);
}

bool LoopbackHttpListener::serveBuffered(Connection& connection) {
    while (!connection.closing) {
        if (!connection.head) {
            const auto end = connection.buffer.find(kHeadEnd);
            if (end == std::string::npos) {
                if (connection.buffer.size() > limits_.maxHeadBytes) {
                    answer(connection, refusal(431, "the request head is too large"));
                }
                return !connection.closing;
            }
            if (end + kHeadEnd.size() > limits_.maxHeadBytes) {
                answer(connection, refusal(431, "the request head is too large"));
                return false;
            }
            auto head = parseHttpRequestHead(
                std::string_view(connection.buffer).substr(0, end + kHeadEnd.size()));
            connection.buffer.erase(0, end + kHeadEnd.size());
            if (!head) {
                answer(connection, refusal(head.error().status, head.error().reason));
                return false;
            }
            const auto& request = head->request;
            if (request.header("origin") != nullptr) {
                answer(connection, refusal(403, "requests from web pages are refused"));
                return false;
            }
            const auto* host = request.header("host");
            if (host == nullptr || *host != "127.0.0.1:" + std::to_string(port())) {
                answer(connection, refusal(421, "this server answers to 127.0.0.1:" +
                                                    std::to_string(port()) + " only"));
                return false;
            }
            std::size_t bodyLimit = limits_.maxBodyBytes;
            if (headCheck_) {
                auto decided = headCheck_(request, head->contentLength);
                if (!decided) {
                    auto response = std::move(decided.error());
                    response.close = true;
                    answer(connection, response);
                    return false;
                }
                bodyLimit = *decided;
            }
            if (head->contentLength > bodyLimit) {
                answer(connection, refusal(413, "the request body is too large"));
                return false;
            }
            connection.head = std::move(*head);
        }
        if (connection.buffer.size() < connection.head->contentLength) {
            return true;
        }
        auto request = std::move(connection.head->request);
        request.body = connection.buffer.substr(0, connection.head->contentLength);
        connection.buffer.erase(0, connection.head->contentLength);
        connection.head.reset();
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
            armDeadline(connection);
        }
    }
    return false;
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
        connection.socket->disconnectFromHost();
    }
}

void LoopbackHttpListener::drop(std::uint64_t id) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) {
        return;
    }
    auto connection = std::move(found->second);
    connections_.erase(found);
    connection->deadline.cancel();
    QObject::disconnect(connection->socket, nullptr, nullptr, nullptr);
    connection->socket->abort();
    connection->socket->deleteLater();
}

void LoopbackHttpListener::armDeadline(Connection& connection) {
    connection.deadline.cancel();
    connection.deadline = runtime::CancellationSource();
    const double until = clock_.nowMilliseconds() + limits_.idleMilliseconds;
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
            listener.armDeadline(connection);
            co_return;
        }
        listener.drop(id);
    });
}

}  // namespace quorla::local_server
