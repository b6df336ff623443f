// The published MCP SDK's client, run by Node from tests/peer, driven one JSON command at a time
// while this thread's event loop keeps serving.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

class QProcess;

namespace quorla::local_mcp {

class MCPSDKPeer {
public:
    // Throws std::runtime_error when Node does not start.
    MCPSDKPeer();
    ~MCPSDKPeer();
    MCPSDKPeer(const MCPSDKPeer&) = delete;
    MCPSDKPeer& operator=(const MCPSDKPeer&) = delete;

    // Sends one command object and runs the event loop until its answer line comes; throws
    // std::runtime_error when none comes within `limit`.
    nlohmann::json command(const nlohmann::json& command,
                           std::chrono::milliseconds limit = std::chrono::seconds(10));

private:
    std::unique_ptr<QProcess> process_;
};

}  // namespace quorla::local_mcp
