// Servers on 127.0.0.1 that never answer, for the tests of what a deadline means: a port nothing
// listens on any more, and a server that accepts connections and never reads from them.
#pragma once

#include <cstddef>
#include <cstdint>

#include <QTcpServer>
#include <QTcpSocket>

namespace quorla::firebase_adapters {

// A port that was just free: connecting to it is refused.
[[nodiscard]] inline std::uint16_t closedPort() {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost)) {
        return 0;
    }
    const auto port = server.serverPort();
    server.close();
    return port;
}

// Accepts every connection and never reads it: what the client sends stays in the connection's
// buffers, and a request larger than they are never leaves the client whole.
class UnreadServer {
public:
    UnreadServer() {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (auto* socket = server_.nextPendingConnection()) {
                socket->setReadBufferSize(1);
                socket->setParent(&server_);
                ++connections_;
            }
        });
    }

    [[nodiscard]] bool listen() { return server_.listen(QHostAddress::LocalHost); }
    [[nodiscard]] std::uint16_t port() const { return server_.serverPort(); }
    // Connections accepted so far.
    [[nodiscard]] std::size_t connections() const { return connections_; }

private:
    QTcpServer server_;
    std::size_t connections_ = 0;
};

}  // namespace quorla::firebase_adapters
