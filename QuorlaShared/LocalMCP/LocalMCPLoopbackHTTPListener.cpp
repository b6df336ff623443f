#include "LocalMCP/LocalMCPLoopbackHTTPListener.h"

#include <algorithm>
#include <exception>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <unistd.h>

#include "Runtime/CancellationError.h"
#include "Runtime/NonBlockingSocket.h"
#include "Runtime/TaskHandle.h"

namespace quorla::local_mcp {

namespace {

// The most read at a time. A connection is read only while its request is incomplete, so a client
// streaming past its request meets TCP back-pressure instead of growing memory here.
constexpr std::size_t kReadChunkBytes = runtime::NonBlockingSocket::kLargestReceive;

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

}  // namespace

struct LocalMCPLoopbackHTTPListener::Connection {
    std::unique_ptr<runtime::NonBlockingSocket> socket;
    // Settled by the socket's readiness; each wait takes a fresh one after looking at the socket,
    // so no readiness can slip between the look and the wait.
    runtime::Promise<void> wake;
    std::optional<runtime::TaskHandle<void>> operation;
    // The clock reading past which the connection gets its 408.
    double deadline = 0;
    bool responding = false;
    // Holds one of the handler slots.
    bool handling = false;
    // Its request has arrived whole: only a connection still reading gives way to a new one.
    bool requestComplete = false;

    QCoro::Task<void> nextWake(const runtime::CancellationToken& token) {
        wake = runtime::Promise<void>();
        auto current = wake;
        co_await current.wait(token);
    }

    QCoro::Task<LocalMCPHTTPRequest> readRequest(runtime::CancellationToken token) {
        std::string buffer;
        token.throwIfCancelled();
        for (;;) {
            switch (socket->receive(buffer, kReadChunkBytes)) {
                case runtime::NonBlockingSocket::Received::bytes: {
                    auto parsed = parseRequest(buffer);
                    if (!parsed) {
                        throw parsed.error();
                    }
                    if (*parsed) {
                        co_return std::move(**parsed);
                    }
                    continue;
                }
                case runtime::NonBlockingSocket::Received::nothingYet:
                    break;
                case runtime::NonBlockingSocket::Received::endOfStream:
                case runtime::NonBlockingSocket::Received::failed:
                    throw LocalMCPListenerError::invalidRequest;
            }
            token.throwIfCancelled();
            socket->watchReadable(true);
            std::exception_ptr failure;
            try {
                co_await nextWake(token);
            } catch (...) {
                failure = std::current_exception();
            }
            socket->watchReadable(false);
            if (failure) {
                std::rethrow_exception(failure);
            }
        }
    }

    // Returns once the system has taken every byte or sending failed; a failed write is not
    // reported, as the connection is closed either way.
    QCoro::Task<void> write(std::string bytes, runtime::CancellationToken token) {
        socket->write(std::move(bytes));
        while (socket->bytesToWrite() > 0) {
            co_await nextWake(token);
        }
    }
};

void LocalMCPLoopbackHTTPListener::ServerDeleter::operator()(QTcpServer* server) const {
    QObject::disconnect(server, nullptr, nullptr, nullptr);
    server->close();
    // stop() may run inside one of the server's own signals.
    server->deleteLater();
}

std::shared_ptr<LocalMCPLoopbackHTTPListener> LocalMCPLoopbackHTTPListener::create(
    std::uint16_t port, std::chrono::milliseconds timeout, std::shared_ptr<runtime::Clock> clock) {
    return std::shared_ptr<LocalMCPLoopbackHTTPListener>(
        new LocalMCPLoopbackHTTPListener(port, timeout, std::move(clock)));
}

LocalMCPLoopbackHTTPListener::LocalMCPLoopbackHTTPListener(std::uint16_t port,
                                                           std::chrono::milliseconds timeout,
                                                           std::shared_ptr<runtime::Clock> clock)
    : port_(port), timeout_(timeout), clock_(std::move(clock)) {}

LocalMCPLoopbackHTTPListener::~LocalMCPLoopbackHTTPListener() {
    stop();
}

QCoro::Task<void> LocalMCPLoopbackHTTPListener::start(Handler handler,
                                                      runtime::CancellationToken token) {
    if (server_) {
        throw LocalMCPListenerError::alreadyListening;
    }
    // No Host check could name an ephemeral port.
    if (port_ == 0) {
        throw LocalMCPListenerError::portUnavailable;
    }
    const std::uint64_t generation = generation_;
    const std::weak_ptr<LocalMCPLoopbackHTTPListener> weak = weak_from_this();
    std::unique_ptr<QTcpServer, ServerDeleter> server(
        new DescriptorServer([weak, generation](int descriptor) {
            if (const auto self = weak.lock()) {
                self->accept(descriptor, generation);
            } else {
                ::close(descriptor);
            }
        }));
    server->setObjectName(QStringLiteral(QUORLA_REVERSE_DNS_PREFIX ".local-mcp"));
    // Qt's SO_REUSEADDR allows a rebind over TIME_WAIT, but Linux still refuses a second
    // listener on 127.0.0.1 or 0.0.0.0 at this port.
    if (!server->listen(QHostAddress::LocalHost, port_)) {
        throw LocalMCPListenerError::portUnavailable;
    }
    const auto stopCurrent = [weak, generation] {
        if (const auto self = weak.lock(); self && self->generation_ == generation) {
            self->stop();
        }
    };
    QObject::connect(server.get(), &QTcpServer::acceptError, server.get(), stopCurrent);
    server_ = std::move(server);
    handler_ = std::move(handler);
    runtime::Promise<void> readiness;
    readiness_ = readiness;

    // Listening is synchronous here; readiness still comes on a later turn, so a stop() or a
    // cancellation in between wins as it would against a slower start.
    runtime::spawn([weak, generation]() -> QCoro::Task<void> {
        if (const auto self = weak.lock()) {
            self->becomeReady(generation);
        }
        co_return;
    });
    auto registration = token.onCancel(stopCurrent);
    std::exception_ptr failure;
    try {
        co_await readiness.wait();
    } catch (...) {
        failure = std::current_exception();
    }
    registration.reset();
    if (failure) {
        stopCurrent();
        std::rethrow_exception(failure);
    }
}

void LocalMCPLoopbackHTTPListener::becomeReady(std::uint64_t generation) {
    if (generation != generation_ || !readiness_) {
        return;
    }
    readiness_->resolve();
    readiness_.reset();
}

void LocalMCPLoopbackHTTPListener::stop() {
    ++generation_;
    if (readiness_) {
        readiness_->fail(std::make_exception_ptr(runtime::CancellationError()));
        readiness_.reset();
    }
    server_.reset();
    handler_ = nullptr;
    slotsTaken_ = 0;
    slotWaiters_.clear();
    if (deadlineWatch_) {
        deadlineWatch_->cancel();
        deadlineWatch_.reset();
    }
    for (const auto& [id, connection] : std::exchange(connections_, {})) {
        connection->operation->cancel();
        connection->socket->close();
    }
}

void LocalMCPLoopbackHTTPListener::accept(int descriptor, std::uint64_t generation) {
    // A connection of an earlier run, or one after stop(): closed at once, without an answer.
    if (generation != generation_ || !server_) {
        ::close(descriptor);
        return;
    }
    if (connections_.size() >= kMaximumHandledRequests + kMaximumQueuedConnections &&
        !dropOldestUnfinished()) {
        runtime::refuseConnection(
            descriptor,
            encodeResponse({.status = 503,
                            .headers = {{"Retry-After", std::to_string(kRetryAfterSeconds)}},
                            .body = std::nullopt}));
        return;
    }
    auto connection = std::make_shared<Connection>();
    const std::weak_ptr<Connection> weakConnection = connection;
    connection->socket = std::make_unique<runtime::NonBlockingSocket>(descriptor, [weakConnection] {
        if (const auto held = weakConnection.lock()) {
            held->wake.resolve();
        }
    });

    const std::uint64_t id = ++nextConnectionID_;
    const std::weak_ptr<LocalMCPLoopbackHTTPListener> weak = weak_from_this();
    connection->operation = runtime::spawn(
        [weak, connection, handler = handler_, id](runtime::CancellationToken token) {
            return serve(weak, connection, handler, id, std::move(token));
        });
    connection->deadline = clock_->nowMilliseconds() + static_cast<double>(timeout_.count());
    watchDeadline(connection->deadline);
    connections_.emplace(id, std::move(connection));
}

void LocalMCPLoopbackHTTPListener::watchDeadline(double untilMilliseconds) {
    // A clock that never steps gives every new deadline after those before it, so the watch
    // already wakes in time; only a reading set back needs an earlier one.
    if (deadlineWatch_ && watchedUntil_ <= untilMilliseconds) {
        return;
    }
    if (deadlineWatch_) {
        deadlineWatch_->cancel();
    }
    watchedUntil_ = untilMilliseconds;
    deadlineWatch_ = runtime::spawn([weak = weak_from_this(), clock = clock_,
                                     untilMilliseconds](runtime::CancellationToken token) {
        return watchDeadlines(weak, clock, untilMilliseconds, std::move(token));
    });
}

QCoro::Task<void> LocalMCPLoopbackHTTPListener::watchDeadlines(
    std::weak_ptr<LocalMCPLoopbackHTTPListener> listener, std::shared_ptr<runtime::Clock> clock,
    double untilMilliseconds, runtime::CancellationToken token) {
    for (;;) {
        try {
            co_await clock->sleep(untilMilliseconds, token);
        } catch (const runtime::CancellationError&) {
            // Ended by the clock itself, not by stop() or a restart: the next connection starts
            // a new watch over every open one.
            if (const auto self = listener.lock(); self && !token.isCancelled()) {
                self->deadlineWatch_.reset();
            }
            co_return;
        }
        // A wake queued before stop() or a restart of the watch must change nothing.
        if (token.isCancelled()) {
            co_return;
        }
        const auto self = listener.lock();
        const auto next = self ? self->expireDue() : std::nullopt;
        if (!next) {
            co_return;
        }
        untilMilliseconds = *next;
    }
}

std::optional<double> LocalMCPLoopbackHTTPListener::expireDue() {
    const double now = clock_->nowMilliseconds();
    std::vector<std::uint64_t> due;
    for (const auto& [id, connection] : connections_) {
        if (connection->deadline <= now) {
            due.push_back(id);
        }
    }
    for (const std::uint64_t id : due) {
        if (auto connection = expire(id)) {
            runtime::spawn(
                [connection = std::move(connection)] { return answerTimeout(connection); });
        }
    }
    if (connections_.empty()) {
        deadlineWatch_.reset();
        return std::nullopt;
    }
    watchedUntil_ = std::ranges::min(connections_ | std::views::values |
                                     std::views::transform(&Connection::deadline));
    return watchedUntil_;
}

bool LocalMCPLoopbackHTTPListener::dropOldestUnfinished() {
    // Identifiers grow with each acceptance: the first one found is the oldest.
    const auto oldest = std::ranges::find_if(connections_, [](const auto& entry) {
        return !entry.second->requestComplete && !entry.second->responding;
    });
    if (oldest == connections_.end()) {
        return false;
    }
    if (const auto connection = expire(oldest->first)) {
        connection->socket->close();
    }
    return true;
}

std::optional<runtime::Promise<void>> LocalMCPLoopbackHTTPListener::takeSlot(std::uint64_t id) {
    // The entry is there: only the deadline and stop() remove it before the answer, and both
    // cancel the operation that asks.
    Connection& connection = *connections_.at(id);
    if (slotsTaken_ < kMaximumHandledRequests) {
        ++slotsTaken_;
        connection.handling = true;
        return std::nullopt;
    }
    runtime::Promise<void> turn;
    slotWaiters_.emplace_back(id, turn);
    return turn;
}

void LocalMCPLoopbackHTTPListener::releaseSlot(Connection& leaving) {
    if (!leaving.handling) {
        return;
    }
    leaving.handling = false;
    if (slotWaiters_.empty()) {
        --slotsTaken_;
        return;
    }
    const auto [id, turn] = slotWaiters_.front();
    slotWaiters_.pop_front();
    connections_.at(id)->handling = true;
    turn.resolve();
}

QCoro::Task<void> LocalMCPLoopbackHTTPListener::serve(
    std::weak_ptr<LocalMCPLoopbackHTTPListener> listener, std::shared_ptr<Connection> connection,
    Handler handler, std::uint64_t id, runtime::CancellationToken token) {
    // A request that cannot be read, and a handler that fails instead of answering, get 400.
    LocalMCPHTTPResponse response{.status = 400, .headers = {}, .body = std::nullopt};
    try {
        auto request = co_await connection->readRequest(token);
        token.throwIfCancelled();
        connection->requestComplete = true;
        std::optional<runtime::Promise<void>> turn;
        if (const auto self = listener.lock()) {
            turn = self->takeSlot(id);
        } else {
            co_return;
        }
        if (turn) {
            co_await turn->wait(token);
            token.throwIfCancelled();
        }
        response = co_await handler(std::move(request), token);
    } catch (...) {
        response = LocalMCPHTTPResponse{.status = 400, .headers = {}, .body = std::nullopt};
    }

    if (const auto self = listener.lock(); !self || !self->beginResponse(id)) {
        co_return;
    }
    try {
        auto writing = connection->write(encodeResponse(response), token);
        co_await std::move(writing);
    } catch (const runtime::CancellationError&) {
        // The deadline or stop() took the entry and closed the connection.
        co_return;
    }
    if (const auto self = listener.lock(); self && self->finishResponse(id)) {
        connection->socket->close();
    }
}

QCoro::Task<void> LocalMCPLoopbackHTTPListener::answerTimeout(
    std::shared_ptr<Connection> connection) {
    // A named task: g++ 12 double-destroys temporaries written inside an await.
    auto writing =
        connection->write(encodeResponse({.status = 408, .headers = {}, .body = std::nullopt}), {});
    co_await std::move(writing);
    connection->socket->close();
}

std::shared_ptr<LocalMCPLoopbackHTTPListener::Connection>
LocalMCPLoopbackHTTPListener::beginResponse(std::uint64_t id) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) {
        return nullptr;
    }
    found->second->responding = true;
    return found->second;
}

bool LocalMCPLoopbackHTTPListener::finishResponse(std::uint64_t id) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) {
        return false;
    }
    const auto connection = std::move(found->second);
    connections_.erase(found);
    releaseSlot(*connection);
    return true;
}

std::shared_ptr<LocalMCPLoopbackHTTPListener::Connection> LocalMCPLoopbackHTTPListener::expire(
    std::uint64_t id) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) {
        return nullptr;
    }
    auto connection = std::move(found->second);
    connections_.erase(found);
    std::erase_if(slotWaiters_, [id](const auto& waiter) { return waiter.first == id; });
    releaseSlot(*connection);
    connection->operation->cancel();
    if (connection->responding) {
        connection->socket->close();
        return nullptr;
    }
    return connection;
}

}  // namespace quorla::local_mcp
