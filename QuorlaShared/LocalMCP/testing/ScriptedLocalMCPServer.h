// The whole local MCP server for tests: a free loopback port, the real tool catalogue, scripted
// tools and a fake clock. Its end releases held answers, stops the server and ends the sleepers.
#pragma once

#include <cstdint>
#include <memory>

#include "LocalMCP/LocalMCPServer.h"
#include "LocalMCP/testing/ScriptedToolCalls.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::local_mcp {

class ScriptedLocalMCPServer {
public:
    ScriptedLocalMCPServer();
    ~ScriptedLocalMCPServer();
    ScriptedLocalMCPServer(const ScriptedLocalMCPServer&) = delete;
    ScriptedLocalMCPServer& operator=(const ScriptedLocalMCPServer&) = delete;

    std::shared_ptr<runtime::FakeClock> clock;
    std::uint16_t port;
    std::shared_ptr<ScriptedToolCalls> tools;
    std::shared_ptr<LocalMCPServer> server;
};

}  // namespace quorla::local_mcp
