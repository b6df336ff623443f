// Requests per second of tools/list (the whole catalogue, about 16.7 KB) through the whole server:
// listener, screening, multiplexer, transport and JSON-RPC layer, four raw-socket clients at a
// time on one thread. Run it from a Release build pinned to one core (taskset -c 2).
#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "AppLogic/LocalMCP/Tools/LocalMCPTools.h"
#include "LocalMCP/LocalMCPServer.h"
#include "LocalMCP/testing/LoopbackTestClient.h"
#include "LocalMCP/testing/ScriptedToolCalls.h"
#include "Runtime/MonotonicClock.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace {

void toolsListAnswers(benchmark::State& state) {
    using namespace quorla;
    const std::uint16_t port = local_mcp::freeLoopbackPort();
    const auto tools = std::make_shared<local_mcp::ScriptedToolCalls>();
    auto server = local_mcp::LocalMCPServer::create(
        port, app_logic::LocalMCPTools::definitions(),
        local_mcp::ScriptedToolCalls::responseByteLimit(tools),
        local_mcp::ScriptedToolCalls::callTool(tools), std::make_shared<runtime::MonotonicClock>());
    runtime::runToCompletion(server->start());
    const std::string body = R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})";
    const std::string request = local_mcp::mcpPostRequest(port, body);

    std::size_t answerBytes = 0;
    for (auto _ : state) {
        const auto answers = local_mcp::exchangeConcurrently(port, request, 4);
        if (!answers || !answers->back().starts_with("HTTP/1.1 200 ")) {
            state.SkipWithError("no answer");
            return;
        }
        answerBytes = answers->back().size();
    }
    state.SetItemsProcessed(state.iterations() * 4);
    state.counters["answer_bytes"] = static_cast<double>(answerBytes);
    server->stop();
    runtime::runUntilIdle();
}
BENCHMARK(toolsListAnswers)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
