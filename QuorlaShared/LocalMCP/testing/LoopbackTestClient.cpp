/*
 * Drives real loopback sockets from the same thread as the server under test. Connecting, sending
 * and closing progress only while the event loop runs, so the waiting methods turn the loop until
 * the socket reaches the wanted state. The end of an answer is recognised by the server closing
 * the connection, not by parsing the HTTP text.
 */
#include "LocalMCP/testing/LoopbackTestClient.h"

#include <stdexcept>
#include <string>

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/socket.h>

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::local_mcp {

std::string mcpPostRequest(std::uint16_t port, std::string_view body) {
    return "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\nAccept: application/json, text/event-stream\r\nContent-Type: "
           "application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

std::uint16_t freeLoopbackPort() {
    QTcpServer probe;
    // Port 0 lets the system choose. The probe stops listening when it goes out of scope, which
    // leaves the port free for the caller to bind.
    if (!probe.listen(QHostAddress::LocalHost, 0)) {
        throw std::runtime_error("no free loopback port");
    }
    return probe.serverPort();
}

std::optional<std::vector<std::string>> exchangeConcurrently(std::uint16_t port,
                                                             std::string_view request,
                                                             std::size_t clients) {
    std::vector<std::unique_ptr<LoopbackTestClient>> connections;
    for (std::size_t index = 0; index < clients; ++index) {
        connections.push_back(std::make_unique<LoopbackTestClient>(port));
    }
    // Every connection attempt is already under way before the first wait. An early return
    // destroys all the clients, which aborts their sockets.
    for (auto& connection : connections) {
        if (!connection->waitUntilConnected()) {
            return std::nullopt;
        }
        connection->send(request);
    }
    std::vector<std::string> answers;
    for (auto& connection : connections) {
        if (!connection->waitUntilClosed()) {
            return std::nullopt;
        }
        // Bytes that arrived before the close stay readable in the socket's buffer. Answers follow
        // the order of the connections, whichever closed first.
        answers.push_back(connection->received());
    }
    return answers;
}

LoopbackTestClient::LoopbackTestClient(std::uint16_t port) : socket_(new QTcpSocket()) {
    socket_->connectToHost(QHostAddress::LocalHost, port);
}

LoopbackTestClient::~LoopbackTestClient() {
    socket_->abort();
}

bool LoopbackTestClient::waitUntilConnected() {
    return runtime::runUntil(
        [this] { return socket_->state() == QAbstractSocket::ConnectedState; });
}

void LoopbackTestClient::send(std::string_view bytes) {
    socket_->write(bytes.data(), static_cast<qint64>(bytes.size()));
    socket_->flush();
    QCoreApplication::processEvents();
    runtime::runUntilIdle();
}

// A refused connection also ends in UnconnectedState, so call waitUntilConnected() first to tell
// it from a server that closed.
bool LoopbackTestClient::waitUntilClosed() {
    return runtime::runUntil([this] { return isClosed(); });
}

bool LoopbackTestClient::isClosed() const {
    return socket_->state() == QAbstractSocket::UnconnectedState;
}

std::string LoopbackTestClient::received() {
    // readAll drains the socket, so the bytes are gathered in received_ and repeated calls still
    // return the whole stream.
    const QByteArray bytes = socket_->readAll();
    received_.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return received_;
}

void LoopbackTestClient::close() {
    socket_->disconnectFromHost();
}

void LoopbackTestClient::halfClose() {
    // Bytes still in Qt's buffer could not be sent after SHUT_WR, so they are flushed first. The
    // shutdown goes to the raw descriptor because disconnectFromHost would end reading too.
    socket_->flush();
    ::shutdown(static_cast<int>(socket_->socketDescriptor()), SHUT_WR);
    QCoreApplication::processEvents();
    runtime::runUntilIdle();
}

}  // namespace quorla::local_mcp
