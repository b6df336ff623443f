/*
 * Accepts loopback connections without consuming what arrives, and finds ports where nothing
 * listens.
 */
#include "RPC/testing/UnreadServer.h"

#include <sys/socket.h>

#include <QTcpSocket>

namespace quorla::rpc {

UnreadServer::UnreadServer() {
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        while (auto* socket = server_.nextPendingConnection()) {
            // Qt stops reading from the system once its own buffer holds this one byte, so the
            // rest piles up in the small kernel buffer.
            socket->setReadBufferSize(1);
            socket->setParent(&server_);
            ++accepted_;
        }
    });
}

bool UnreadServer::listen() {
    if (!server_.listen(QHostAddress::LocalHost)) {
        return false;
    }
    // Each accepted connection takes the listener's receive buffer.
    const int smallBuffer = 4096;
    return ::setsockopt(static_cast<int>(server_.socketDescriptor()), SOL_SOCKET, SO_RCVBUF,
                        &smallBuffer, sizeof smallBuffer) == 0;
}

std::optional<std::uint16_t> closedLoopbackPort() {
    QTcpServer closing;
    if (!closing.listen(QHostAddress::LocalHost)) {
        return std::nullopt;
    }
    // The listener closes on return, leaving only its number.
    return closing.serverPort();
}

}  // namespace quorla::rpc
