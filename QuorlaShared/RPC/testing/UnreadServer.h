// Loopback servers that never answer, for the tests of what a call's deadline means.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include <QTcpServer>

namespace quorla::rpc {

// Accepts connections on 127.0.0.1 and never reads them. Its listener's receive buffer is kept
// small, so a request larger than a few connection buffers never leaves the client whole, however
// far the kernel would grow a buffer by itself.
class UnreadServer {
public:
    UnreadServer();

    [[nodiscard]] bool listen();
    [[nodiscard]] std::uint16_t port() const { return server_.serverPort(); }
    // The connections accepted so far.
    [[nodiscard]] std::size_t accepted() const { return accepted_; }

private:
    QTcpServer server_;
    std::size_t accepted_ = 0;
};

// A loopback port that was just listened on and closed: a connection to it is refused.
[[nodiscard]] std::optional<std::uint16_t> closedLoopbackPort();

}  // namespace quorla::rpc
