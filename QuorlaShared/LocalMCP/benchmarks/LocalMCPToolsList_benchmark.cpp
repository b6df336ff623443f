// Requests per second of tools/list (the whole catalogue, about 16.7 KB) through the whole server:
// listener, screening, multiplexer, transport and JSON-RPC layer, four raw-socket clients at a
// time on one thread; and of a tools/call answered at once. Run it from a Release build pinned to
// one core (taskset -c 2).
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "AppLogic/LocalMCP/Tools/LocalMCPTools.h"
#include "LocalMCP/LocalMCPServer.h"
#include "LocalMCP/testing/LoopbackTestClient.h"
#include "LocalMCP/testing/ScriptedToolCalls.h"
#include "Runtime/MonotonicClock.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace {

using namespace quorla;

// Four raw clients at a time POST `body` to the whole server over `tools` until the benchmark
// stops; the answer's bytes are counted.
void serverAnswers(benchmark::State& state,
                   const std::shared_ptr<local_mcp::ScriptedToolCalls>& tools,
                   std::string_view body) {
    const std::uint16_t port = local_mcp::freeLoopbackPort();
    auto server = local_mcp::LocalMCPServer::create(
        port, app_logic::LocalMCPTools::definitions(),
        local_mcp::ScriptedToolCalls::responseByteLimit(tools),
        local_mcp::ScriptedToolCalls::callTool(tools), std::make_shared<runtime::MonotonicClock>());
    runtime::runToCompletion(server->start());
    const std::string request = local_mcp::mcpPostRequest(port, body);

    std::size_t answerBytes = 0;
    for (auto _ : state) {
        const auto answers = local_mcp::exchangeConcurrently(port, request, 4);
        if (!answers || !answers->back().starts_with("HTTP/1.1 200 ")) {
            state.SkipWithError("no answer");
            return;
        }
        answerBytes = answers->back().size();
        tools->calls.clear();
    }
    state.SetItemsProcessed(state.iterations() * 4);
    state.counters["answer_bytes"] = static_cast<double>(answerBytes);
    server->stop();
    runtime::runUntilIdle();
}

void toolsListAnswers(benchmark::State& state) {
    serverAnswers(state, std::make_shared<local_mcp::ScriptedToolCalls>(),
                  R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})");
}
BENCHMARK(toolsListAnswers)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A tools/call whose tool answers at once with a fixed text the size of list_workspaces' answer
// over one workspace: the server's own share of that call.
void toolsCallAnswers(benchmark::State& state) {
    const auto tools = std::make_shared<local_mcp::ScriptedToolCalls>();
    tools->result.json = R"({"next_page_token":null,"workspaces":[{"id":"w1","kind":"shared",)"
                         R"("name":"Tasks","role":"member"}]})";
    serverAnswers(
        state, tools,
        R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"list_workspaces",)"
        R"("arguments":{}}})");
}
BENCHMARK(toolsCallAnswers)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
