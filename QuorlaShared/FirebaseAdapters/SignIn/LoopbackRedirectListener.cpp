#include "FirebaseAdapters/SignIn/LoopbackRedirectListener.h"

#include <optional>
#include <string_view>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "Runtime/Promise.h"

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
    socket.disconnectFromHost();
}

// The target of a "GET <target> HTTP/1.x" request line; none for another method or form.
std::optional<std::string_view> getTarget(std::string_view head) {
    const auto lineEnd = head.find("\r\n");
    const auto line = head.substr(0, lineEnd);
    constexpr std::string_view kMethod = "GET ";
    const auto versionStart = line.rfind(" HTTP/1.");
    if (!line.starts_with(kMethod) || versionStart == std::string_view::npos ||
        versionStart < kMethod.size()) {
        return std::nullopt;
    }
    return line.substr(kMethod.size(), versionStart - kMethod.size());
}

}  // namespace

struct LoopbackRedirectListener::State {
    runtime::Promise<std::string> redirect;
};

namespace {

// One connection's request, read up to its head.
struct Request {
    std::string bytes;
    bool answered = false;

    // The head once it is complete; refuses a head longer than the limit.
    std::optional<std::string> take(QTcpSocket& socket) {
        const auto chunk = socket.read(
            static_cast<qint64>(LoopbackRedirectListener::kMaxRequestBytes + 1 - bytes.size()));
        bytes.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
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
    const auto path = target ? target->substr(0, target->find('?')) : std::string_view();
    if (path != "/" || state.redirect.isSettled()) {
        answer(socket, "404 Not Found", "");
        return;
    }
    const auto queryStart = target->find('?');
    state.redirect.resolve(queryStart == std::string_view::npos
                               ? std::string()
                               : std::string(target->substr(queryStart + 1)));
    server.close();
    answer(socket, "200 OK", kFinishedPage);
}

}  // namespace

LoopbackRedirectListener::LoopbackRedirectListener()
    : server_(std::make_unique<QTcpServer>()), state_(std::make_shared<State>()) {}

LoopbackRedirectListener::~LoopbackRedirectListener() = default;

bool LoopbackRedirectListener::listen() {
    if (!server_->listen(QHostAddress::LocalHost, 0)) {
        return false;
    }
    auto* server = server_.get();
    QObject::connect(server, &QTcpServer::newConnection, server, [server, state = state_] {
        while (auto* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            auto request = std::make_shared<Request>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [socket, server, state, request] {
                                 if (request->answered) {
                                     socket->readAll();
                                     return;
                                 }
                                 if (const auto head = request->take(*socket)) {
                                     request->answered = true;
                                     serve(*socket, *server, *state, *head);
                                 }
                             });
        }
    });
    return true;
}

std::uint16_t LoopbackRedirectListener::port() const {
    return server_->serverPort();
}

QCoro::Task<std::string> LoopbackRedirectListener::redirectQuery(
    runtime::CancellationToken cancellation) {
    const auto state = state_;
    co_return co_await state->redirect.wait(std::move(cancellation));
}

}  // namespace quorla::firebase_adapters
