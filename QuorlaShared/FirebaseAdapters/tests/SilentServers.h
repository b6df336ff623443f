// Servers on 127.0.0.1 that never answer, for the tests of what a deadline means: the peer holding
// a call it took, a port nothing listens on any more, and a server that accepts connections and
// never reads from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "RPC/testing/UnreadServer.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::firebase_adapters {

enum class SilentServer {
    // The cloud peer, scripted to take the call and hold it.
    holdingPeer,
    // Refuses the connection: the call ends at once.
    closedPort,
    // Accepts the connection and never reads it: what the client sends stays in the connection's
    // buffers, and a request larger than they are never leaves the client whole.
    unread,
};

class SilentServers {
public:
    // Opens the unread server and finds a closed port.
    [[nodiscard]] bool listen() {
        const std::optional<std::uint16_t> closed = rpc::closedLoopbackPort();
        if (!closed || !unread_.listen()) {
            return false;
        }
        closedPort_ = *closed;
        return true;
    }

    [[nodiscard]] std::uint16_t port(SilentServer server, std::uint16_t peerPort) const {
        switch (server) {
            case SilentServer::holdingPeer:
                return peerPort;
            case SilentServer::closedPort:
                return closedPort_;
            case SilentServer::unread:
                break;
        }
        return unread_.port();
    }

    // Waits until a call sent to `server` is there: `peerHasTheCall` for the peer, one more
    // connection accepted for the unread server; a closed port has nothing to wait for. The test
    // then moves the clock past the call's deadline, except for a closed port.
    [[nodiscard]] bool awaitCall(SilentServer server, const std::function<bool()>& peerHasTheCall) {
        switch (server) {
            case SilentServer::holdingPeer:
                return peerHasTheCall();
            case SilentServer::closedPort:
                return true;
            case SilentServer::unread:
                break;
        }
        const bool arrived = runtime::runUntil([this] { return unread_.accepted() > awaited_; });
        awaited_ = unread_.accepted();
        return arrived;
    }

private:
    rpc::UnreadServer unread_;
    std::uint16_t closedPort_ = 0;
    std::size_t awaited_ = 0;
};

}  // namespace quorla::firebase_adapters
