// The local MCP server: the loopback listener and the protocol server, started and stopped as one,
// with a stop that overtakes a start winning.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <QCoro/QCoroTask>

#include "AppLogic/LocalMCP/Foundations/LocalMCPToolDefinition.h"
#include "LocalMCP/LocalMCPProtocolServer.h"
#include "LocalMCP/LocalMCPToolDispatcher.h"
#include "Runtime/Clock.h"

namespace quorla::local_mcp {

class LocalMCPLoopbackHTTPListener;

// Main thread only. Started at most once in its life.
class LocalMCPServer : public std::enable_shared_from_this<LocalMCPServer> {
public:
    // Each connection gets this long for its answer.
    static constexpr std::chrono::seconds kConnectionTimeout{5};

    // `clock` runs the connection deadlines and must never step (MonotonicClock).
    [[nodiscard]] static std::shared_ptr<LocalMCPServer> create(
        std::uint16_t port, std::span<const app_logic::LocalMCPToolDefinition> tools,
        LocalMCPProtocolServer::ResponseByteLimit responseByteLimit,
        LocalMCPToolDispatcher::CallTool callTool, std::shared_ptr<runtime::Clock> clock);

    ~LocalMCPServer();
    LocalMCPServer(const LocalMCPServer&) = delete;
    LocalMCPServer& operator=(const LocalMCPServer&) = delete;

    // Returns once connections are accepted, at once when a start is done or under way. Throws
    // CancellationError when stop() came before or during it; the protocol server's and the
    // listener's errors (alreadyListening, portUnavailable) as they are.
    QCoro::Task<void> start();

    // Closes the port and every connection and stops the tool calls; idempotent.
    void stop();

private:
    LocalMCPServer(std::shared_ptr<LocalMCPLoopbackHTTPListener> listener,
                   std::shared_ptr<LocalMCPProtocolServer> protocolServer);

    std::shared_ptr<LocalMCPLoopbackHTTPListener> listener_;
    std::shared_ptr<LocalMCPProtocolServer> protocolServer_;
    bool running_ = false;
    bool starting_ = false;
    bool stopped_ = false;
    // Renewed by every stop(); a start gives up when it changed.
    std::uint64_t generation_ = 0;
};

}  // namespace quorla::local_mcp
