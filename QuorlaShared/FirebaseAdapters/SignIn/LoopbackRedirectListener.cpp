/*
 * Accepts local connections, reads one request head from each and settles a shared promise with
 * the query of the first valid redirect. listen() binds the server and spawns the deadline task,
 * serveConnection() wires up each socket with its own idle task, and serve() decides on the
 * answer. redirectQuery() waits on the promise, which either serve() or endAt() settles. State is
 * shared because sockets, tasks and a suspended wait refer to it independently of the listener.
 */
#include "FirebaseAdapters/SignIn/LoopbackRedirectListener.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include "FirebaseAdapters/SignIn/UrlQueryItems.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Clock.h"
#include "Runtime/Promise.h"
#include "Runtime/TaskHandle.h"

namespace quorla::firebase_adapters {
namespace {

constexpr std::string_view kFinishedPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Quorla</title></head>"
    "<body><p>You can close this tab and return to Quorla.</p></body></html>";

void answer(QTcpSocket& socket, std::string_view status, std::string_view body) {
    const auto head = "HTTP/1.1 " + std::string(status) +
                      "\r\ncontent-type: text/html; charset=utf-8\r\ncontent-length: " +
                      std::to_string(body.size()) +
                      "\r\ncache-control: no-store\r\nconnection: close\r\n\r\n";
    socket.write(head.data(), static_cast<qint64>(head.size()));
    socket.write(body.data(), static_cast<qint64>(body.size()));
    // Closes gracefully: Qt first sends the bytes still waiting in the socket's buffer, where
    // abort() would discard them.
    socket.disconnectFromHost();
}

// The target of a "GET <target> HTTP/1.x" request line; none for another method or form.
std::optional<std::string_view> getTarget(std::string_view head) {
    const auto lineEnd = head.find("\r\n");
    const auto line = head.substr(0, lineEnd);
    constexpr std::string_view kMethod = "GET ";
    const auto versionStart = line.rfind(" HTTP/1.");
    // In "GET /?state=a HTTP/1.1" the version starts at 13, so the target is the 9 characters from
    // 4. For "GET HTTP/1.1" it starts at 3, inside the method, and the length below would wrap
    // around; the last test refuses that.
    if (!line.starts_with(kMethod) || versionStart == std::string_view::npos ||
        versionStart < kMethod.size()) {
        return std::nullopt;
    }
    return line.substr(kMethod.size(), versionStart - kMethod.size());
}

// Whether `query` holds `state` as its only "state" item.
bool carriesState(std::string_view query, const std::string& state) {
    const auto items = decodeUrlQueryItems(query);
    if (!items) {
        return false;
    }
    const auto isState = [](const UrlQueryItem& item) { return item.name == "state"; };
    const auto found = std::ranges::find_if(*items, isState);
    // A "state" item without "=" has no value and so never equals the expected one. The count
    // refuses a repeated item even when the first one matches.
    return found != items->end() && found->value == state &&
           std::ranges::count_if(*items, isState) == 1;
}

}  // namespace

struct LoopbackRedirectListener::State {
    runtime::Clock* clock = nullptr;
    std::string state;
    runtime::Promise<std::optional<std::string>> redirect;
    // Set by a successful listen() only, hence optional.
    std::optional<runtime::TaskHandle<void>> waitLimit;

    void stopWaitLimit() const {
        if (waitLimit) {
            waitLimit->cancel();
        }
    }
};

namespace {

// One connection's request, read up to its head, and the time it last sent anything.
struct Connection {
    std::string bytes;
    bool answered = false;
    double lastHeard = 0;

    // The head once it is complete; refuses a head longer than the limit.
    std::optional<std::string> take(QTcpSocket& socket) {
        // Reads at most one byte past the limit in total, which is enough to notice an overlong
        // head: with 8000 bytes held, at most 193 more are taken. The subtraction cannot wrap,
        // because a connection that reaches 8193 bytes is answered and take() is not called on it
        // again.
        const auto chunk = socket.read(
            static_cast<qint64>(LoopbackRedirectListener::kMaxRequestBytes + 1 - bytes.size()));
        bytes.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
        // Searches all bytes so far, since the blank line may be split between two reads.
        const auto headEnd = bytes.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            return bytes.substr(0, headEnd);
        }
        if (bytes.size() > LoopbackRedirectListener::kMaxRequestBytes) {
            answered = true;
            answer(socket, "431 Request Header Fields Too Large", "");
        }
        return std::nullopt;
    }
};

void serve(QTcpSocket& socket, QTcpServer& server, LoopbackRedirectListener::State& state,
           std::string_view head) {
    const auto target = getTarget(head);
    const auto queryStart = target ? target->find('?') : std::string_view::npos;
    const auto path = target ? target->substr(0, queryStart) : std::string_view();
    // A settled promise also gives 404, so a connection accepted before the server closed cannot
    // deliver a second redirect.
    if (path != "/" || state.redirect.isSettled()) {
        answer(socket, "404 Not Found", "");
        return;
    }
    const auto query =
        queryStart == std::string_view::npos ? std::string_view() : target->substr(queryStart + 1);
    if (!carriesState(query, state.state)) {
        answer(socket, "400 Bad Request", "");
        return;
    }
    // Copied, because the query is a view into the caller's request head.
    state.redirect.resolve(std::string(query));
    // Stops new connections only; this socket stays open for the answer below.
    server.close();
    state.stopWaitLimit();
    answer(socket, "200 OK", kFinishedPage);
}

// Closes `socket` once it has sent nothing for the idle time; ends when the socket goes.
QCoro::Task<void> closeWhenIdle(runtime::Clock& clock, QPointer<QTcpSocket> socket,
                                std::shared_ptr<const Connection> connection,
                                runtime::CancellationToken stop) {
    while (true) {
        // Worked out afresh on each round, as data may have arrived during the sleep. Last heard
        // at 0, the task wakes at 10000; if bytes came at 4000, it sleeps again until 14000.
        const double deadline =
            connection->lastHeard + LoopbackRedirectListener::kIdleTimeoutMilliseconds;
        try {
            co_await clock.sleep(deadline, stop);
        } catch (const runtime::CancellationError&) {
            co_return;
        }
        // The socket may have been deleted during the sleep, which empties the QPointer.
        if (!socket) {
            co_return;
        }
        if (clock.nowMilliseconds() >=
            connection->lastHeard + LoopbackRedirectListener::kIdleTimeoutMilliseconds) {
            socket->abort();
            socket->deleteLater();
            co_return;
        }
    }
}

void serveConnection(QTcpSocket* socket, QTcpServer* server,
                     const std::shared_ptr<LoopbackRedirectListener::State>& state) {
    auto& clock = *state->clock;
    auto connection = std::make_shared<Connection>();
    connection->lastHeard = clock.nowMilliseconds();
    const auto idle = runtime::spawn(
        [&clock, socket = QPointer(socket), connection](runtime::CancellationToken stop) {
            return closeWhenIdle(clock, socket, connection, std::move(stop));
        });
    // Ends the idle task with its socket, so it does not go on sleeping on the clock for a
    // connection that is gone.
    QObject::connect(socket, &QObject::destroyed, [idle] { idle.cancel(); });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, server, state, connection] {
        connection->lastHeard = state->clock->nowMilliseconds();
        // Whatever follows the answered request is read and thrown away, so a connection gets one
        // answer at most.
        if (connection->answered) {
            socket->readAll();
            return;
        }
        if (const auto head = connection->take(*socket)) {
            connection->answered = true;
            serve(*socket, *server, *state, *head);
        }
    });
}

// Stops the listener and ends the wait with none at `deadline`.
QCoro::Task<void> endAt(runtime::Clock& clock,
                        std::weak_ptr<LoopbackRedirectListener::State> weakState,
                        QPointer<QTcpServer> server, double deadline,
                        runtime::CancellationToken stop) {
    try {
        co_await clock.sleep(deadline, stop);
    } catch (const runtime::CancellationError&) {
        co_return;
    }
    // The listener and its state may be gone by the deadline; then nobody is left to tell.
    const auto state = weakState.lock();
    if (!state) {
        co_return;
    }
    if (server) {
        server->close();
    }
    state->redirect.resolve(std::nullopt);
}

}  // namespace

LoopbackRedirectListener::LoopbackRedirectListener(runtime::Clock& clock, std::string state)
    : server_(std::make_unique<QTcpServer>()), state_(std::make_shared<State>()) {
    state_->clock = &clock;
    state_->state = std::move(state);
}

LoopbackRedirectListener::~LoopbackRedirectListener() {
    // Without this the deadline task would keep using the clock after the listener is gone, though
    // the clock need only outlive the listener.
    state_->stopWaitLimit();
}

bool LoopbackRedirectListener::listen() {
    // Port 0 lets the system choose a free port, which port() then reports.
    if (!server_->listen(QHostAddress::LocalHost, 0)) {
        return false;
    }
    auto* server = server_.get();
    QObject::connect(server, &QTcpServer::newConnection, server, [server, state = state_] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (auto* socket = server->nextPendingConnection()) {
            serveConnection(socket, server, state);
        }
    });
    // The task holds the state weakly because the state holds the task's handle; a strong
    // reference would keep the state alive until the deadline.
    state_->waitLimit = runtime::spawn(
        [clock = state_->clock, state = std::weak_ptr(state_), server = QPointer(server),
         deadline = state_->clock->nowMilliseconds() +
                    kWaitLimitMilliseconds](runtime::CancellationToken stop) {
            return endAt(*clock, state, server, deadline, std::move(stop));
        });
    return true;
}

std::uint16_t LoopbackRedirectListener::port() const {
    return server_->serverPort();
}

QCoro::Task<std::optional<std::string>> LoopbackRedirectListener::redirectQuery(
    runtime::CancellationToken cancellation) {
    // Keeps the promise alive while the wait is suspended, even if the listener is destroyed.
    const auto state = state_;
    // Without a listening server no redirect can arrive, and after a failed or omitted listen()
    // there is no deadline task either, so the wait is settled here rather than left hanging.
    if (!server_->isListening()) {
        state->redirect.resolve(std::nullopt);
    }
    co_return co_await state->redirect.wait(std::move(cancellation));
}

}  // namespace quorla::firebase_adapters
