// Screens every HTTP request of the local MCP endpoint (Host, Origin, path, method, size,
// JSON-RPC shape) and serves "initialize", "tools/list" and "tools/call" through the multiplexed
// transport.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/LocalMCP/Foundations/LocalMCPToolDefinition.h"
#include "LocalMCP/LocalMCPHTTPMessage.h"
#include "LocalMCP/LocalMCPToolDispatcher.h"
#include "Runtime/Cancellation.h"

namespace quorla::local_mcp {

class LocalMCPJSONRPCServer;
class LocalMCPMultiplexedStatelessHTTPTransport;
class LocalMCPStatelessHTTPTransport;

// Main thread only.
class LocalMCPProtocolServer : public std::enable_shared_from_this<LocalMCPProtocolServer> {
public:
    // The current limit on a tools/call answer's bytes; none means unlimited.
    using ResponseByteLimit = std::function<QCoro::Task<std::optional<std::int64_t>>()>;

    [[nodiscard]] static std::shared_ptr<LocalMCPProtocolServer> create(
        std::uint16_t port, std::span<const app_logic::LocalMCPToolDefinition> definitions,
        ResponseByteLimit responseByteLimit, LocalMCPToolDispatcher::CallTool callTool);

    // The watched transport, for tests; `transport` must be fresh.
    [[nodiscard]] static std::shared_ptr<LocalMCPProtocolServer> create(
        std::uint16_t port, std::span<const app_logic::LocalMCPToolDefinition> definitions,
        ResponseByteLimit responseByteLimit, LocalMCPToolDispatcher::CallTool callTool,
        std::shared_ptr<LocalMCPStatelessHTTPTransport> transport);

    ~LocalMCPProtocolServer();
    LocalMCPProtocolServer(const LocalMCPProtocolServer&) = delete;
    LocalMCPProtocolServer& operator=(const LocalMCPProtocolServer&) = delete;

    // Builds the tools/list result once and registers the handlers. Throws
    // std::invalid_argument when a tool's input schema is no JSON. A second call does nothing.
    void start();

    // Refuses requests with 503 from now on and stops the tool calls for good.
    void stop();

    // The listener's handler. Refusals are bare statuses: 421 for a Host other than
    // "127.0.0.1:<port>", 403 for an Origin other than "http://127.0.0.1:<port>", 404 for a path
    // other than "/mcp", 405 (with "Allow: POST") for another method, 503 before start(), after
    // stop() or once `token` is cancelled (checked again after a tools/call's limit is read), 400
    // for a body missing, over 256 KiB, nested deeper than 512, or no single JSON-RPC 2.0 message
    // with a method, object params and a usable id if any, and for a tools/call whose byte limit
    // could not hold even the oversize answer.
    QCoro::Task<LocalMCPHTTPResponse> handle(LocalMCPHTTPRequest request,
                                             runtime::CancellationToken token);

    // The multiplexer's process identifier, which every forwarded id carries.
    [[nodiscard]] const std::string& processID() const;

private:
    LocalMCPProtocolServer(std::uint16_t port,
                           std::span<const app_logic::LocalMCPToolDefinition> definitions,
                           ResponseByteLimit responseByteLimit,
                           LocalMCPToolDispatcher::CallTool callTool,
                           std::shared_ptr<LocalMCPStatelessHTTPTransport> transport);

    // The Host and Origin every request must name.
    std::string authority_;
    std::string origin_;
    std::vector<app_logic::LocalMCPToolDefinition> definitions_;
    std::shared_ptr<LocalMCPToolDispatcher> dispatcher_;
    std::shared_ptr<LocalMCPJSONRPCServer> server_;
    std::shared_ptr<LocalMCPStatelessHTTPTransport> transport_;
    std::unique_ptr<LocalMCPMultiplexedStatelessHTTPTransport> multiplex_;
    ResponseByteLimit responseByteLimit_;
    bool started_ = false;
};

}  // namespace quorla::local_mcp
