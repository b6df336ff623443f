/*
 * Builds a server on a fake clock, a free port and scripted tools, and takes it down in a fixed
 * order. The server's tool functions share ownership of `tools`, so a test scripts them through
 * that member.
 */
#include "LocalMCP/testing/ScriptedLocalMCPServer.h"

#include "AppLogic/LocalMCP/Tools/LocalMCPTools.h"
#include "LocalMCP/testing/LoopbackTestClient.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::local_mcp {

ScriptedLocalMCPServer::ScriptedLocalMCPServer()
    : clock(std::make_shared<runtime::FakeClock>()),
      port(freeLoopbackPort()),
      tools(std::make_shared<ScriptedToolCalls>()),
      server(LocalMCPServer::create(port, app_logic::LocalMCPTools::definitions(),
                                    ScriptedToolCalls::responseByteLimit(tools),
                                    ScriptedToolCalls::callTool(tools), clock)) {}

ScriptedLocalMCPServer::~ScriptedLocalMCPServer() {
    tools->release();
    server->stop();
    clock->cancelSleepers();
    // Lets coroutines woken above finish while the members still exist.
    runtime::runUntilIdle();
}

}  // namespace quorla::local_mcp
