#include "LocalServer/Wire/LoopbackHttpListener.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Runtime/Cancellation.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Clock.h"
#include "Runtime/NonBlockingSocket.h"
#include "Runtime/TaskHandle.h"

namespace quorla::local_server {
namespace {

constexpr std::string_view kHeadEnd = "\r\n\r\n";
// A client that sends requests without reading the answers is cut off past this much unsent.
constexpr std::size_t kMaxUnsentBytes = 64 * 1024 * 1024;
// The most read from one connection before the others get their turn: a client that sends faster
// than the listener reads is held back by TCP, not by this process's memory.
constexpr std::size_t kReadPerTurnBytes = 256 * 1024;
// A refused body up to this is read and dropped before the connection closes; a larger one is cut
// off at once. Above every route's own limit.
constexpr std::size_t kMaxDroppedBodyBytes = 32 * 1024 * 1024;

// Hands each accepted descriptor to the listener instead of wrapping it in a QTcpSocket, which
// would close both directions once the peer ends its stream.
class DescriptorServer final : public QTcpServer {
public:
    explicit DescriptorServer(std::function<void(int)> accept) : accept_(std::move(accept)) {}

protected:
    void incomingConnection(qintptr descriptor) override { accept_(static_cast<int>(descriptor)); }

private:
    std::function<void(int)> accept_;
};

// One end of the connection on `descriptor`: the listener's, or the peer's. An IPv4 address comes
// mapped.
TcpEndpoint endpointOfSocket(int descriptor, bool peer) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    auto* named = reinterpret_cast<sockaddr*>(&address);
    if ((peer ? ::getpeername(descriptor, named, &length)
              : ::getsockname(descriptor, named, &length)) != 0) {
        return {};
    }
    if (address.ss_family == AF_INET) {
        sockaddr_in v4{};
        std::memcpy(&v4, &address, sizeof v4);
        std::array<std::uint8_t, 4> bytes{};
        std::memcpy(bytes.data(), &v4.sin_addr, bytes.size());
        return ipv4Endpoint(bytes, ntohs(v4.sin_port));
    }
    TcpEndpoint endpoint{};
    if (address.ss_family == AF_INET6) {
        sockaddr_in6 v6{};
        std::memcpy(&v6, &address, sizeof v6);
        std::memcpy(endpoint.address.data(), &v6.sin6_addr, endpoint.address.size());
        endpoint.port = ntohs(v6.sin6_port);
    }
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
    std::unique_ptr<runtime::NonBlockingSocket> socket;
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
    // The peer has ended its sending side: nothing more arrives.
    bool peerEnded = false;
    // Closed at once, whatever is left to send.
    bool cutOff = false;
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
    auto server = std::make_unique<DescriptorServer>(
        [weak = std::weak_ptr<LoopbackHttpListener*>(self_)](int descriptor) {
            if (const auto self = weak.lock()) {
                (*self)->accept(descriptor);
            } else {
                ::close(descriptor);
            }
        });
    if (!server->listen(QHostAddress(QHostAddress::LocalHost), port)) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " +
                                 server->errorString().toStdString());
    }
    server_ = std::move(server);
}

std::uint16_t LoopbackHttpListener::port() const {
    return server_ ? server_->serverPort() : 0;
}

void LoopbackHttpListener::close() {
    // Out of the table first: a socket's close wakes its connection, which then finds nothing.
    auto connections = std::exchange(connections_, {});
    bufferedBodyBytes_ = 0;
    for (auto& [id, connection] : connections) {
        connection->deadline.cancel();
        connection->socket->close();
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

void LoopbackHttpListener::accept(int descriptor) {
    if (connections_.size() >= limits_.maxConnections && !dropOldest()) {
        auto busy = refusal(503, "the server holds too many connections");
        busy.headers.emplace_back("retry-after", std::to_string(kRetryAfterSeconds));
        runtime::refuseConnection(descriptor, serializeHttpResponse(busy));
        return;
    }
    const auto id = nextConnection_++;
    auto connection = std::make_unique<Connection>();
    connection->id = id;
    connection->local = endpointOfSocket(descriptor, false);
    connection->peer = endpointOfSocket(descriptor, true);
    connection->socket =
        std::make_unique<runtime::NonBlockingSocket>(descriptor, [this, id] { receive(id); });
    connection->since = ++activity_;
    armDeadline(*connection, limits_.idleMilliseconds);
    auto& socket = *connection->socket;
    connections_.emplace(id, std::move(connection));
    socket.watchReadable(true);
    receive(id);
}

void LoopbackHttpListener::receive(std::uint64_t id) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) {
        return;
    }
    Connection& connection = *found->second;
    // Whatever follows an answer that closes is read and dropped.
    std::string dropped;
    auto& into = connection.closing ? dropped : connection.buffer;
    const bool headBegins = !connection.closing && !connection.head && connection.buffer.empty();
    const auto before = into.size();
    while (!connection.peerEnded && into.size() - before < kReadPerTurnBytes) {
        const auto received =
            connection.socket->receive(into, kReadPerTurnBytes - (into.size() - before));
        if (received == runtime::NonBlockingSocket::Received::bytes) {
            continue;
        }
        if (received == runtime::NonBlockingSocket::Received::endOfStream) {
            connection.peerEnded = true;
            connection.socket->watchReadable(false);
        } else if (received == runtime::NonBlockingSocket::Received::failed) {
            drop(id);
            return;
        }
        break;
    }
    if (!connection.closing) {
        if (headBegins && !connection.buffer.empty()) {
            armDeadline(connection, limits_.headMilliseconds);
        }
        (void)serveBuffered(connection);
    } else if (connection.unreadBody > 0) {
        connection.unreadBody -= std::min(connection.unreadBody, dropped.size());
    }
    if (connection.peerEnded) {
        // Every request that came whole is answered by now; one cut short cannot be.
        if (!connection.closing && (connection.head || !connection.buffer.empty())) {
            answer(connection, refusal(400, "the request ended before it was complete"));
        }
        connection.closing = true;
        connection.unreadBody = 0;
    }
    (void)closeIfDone(connection);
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
    connection.socket->write(serializeHttpResponse(response));
    if (connection.socket->bytesToWrite() > kMaxUnsentBytes) {
        connection.closing = true;
        connection.cutOff = true;
        return;
    }
    if (response.close) {
        connection.closing = true;
        connection.buffer.clear();
        connection.head.reset();
        bufferedBodyBytes_ -= std::exchange(connection.reservedBody, 0);
    }
}

bool LoopbackHttpListener::closeIfDone(Connection& connection) {
    if (connection.cutOff || (connection.closing && connection.unreadBody == 0 &&
                              connection.socket->bytesToWrite() == 0)) {
        drop(connection.id);
        return true;
    }
    return false;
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
    connection->socket->close();
}

bool LoopbackHttpListener::dropOldest() {
    // Idle ones first, so a flood of new connections takes the places of its own and not of a
    // request under way; among those, the ones whose answers are all sent (the peer of one still
    // taking an answer would lose the rest). Only when none is idle does the request that has
    // waited the longest go: connections that begin a head and say nothing more lock no one out.
    const auto order = [](const Connection& connection) {
        const bool begun = connection.head || !connection.buffer.empty();
        return std::tuple(begun, connection.socket->bytesToWrite() > 0, connection.since);
    };
    const Connection* oldest = nullptr;
    for (const auto& [id, connection] : connections_) {
        if (!connection->closing && (oldest == nullptr || order(*connection) < order(*oldest))) {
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
            if (!listener.closeIfDone(connection)) {
                listener.armDeadline(connection, listener.limits_.headMilliseconds);
            }
            co_return;
        }
        listener.drop(id);
    });
}

}  // namespace quorla::local_server
