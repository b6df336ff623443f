// "list_workspaces" over an account database file: the time of one tool call when the one
// workspace holds 0 or 10,000 tasks, and requests per second through the whole local MCP server
// (four raw-socket clients at a time, as LocalMCPToolsList_benchmark sends tools/list). Run a
// Release build on one core:
//   taskset -c 3 LocalMCPListWorkspacesDatabase_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppLogic/LocalMCP/Tools/LocalMCPTools.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "IntegratedAccount.h"
#include "LocalMCP/LocalMCPServer.h"
#include "LocalMCP/testing/LoopbackTestClient.h"
#include "Runtime/MonotonicClock.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace {

using namespace quorla;

// Nothing listens there: the calls only read, so nothing is pushed.
constexpr char kUnusedHost[] = "http://127.0.0.1:9";

// Times the tool call alone, without server or sockets. The account is filled before the timed
// loop, so storing 10,000 tasks doesn't count towards the result.
void listWorkspacesCall(benchmark::State& state) {
    integration::IntegratedAccount account(kUnusedHost);
    std::vector<domain::Task> tasks;
    // With an argument of 0 the loop adds nothing and the account holds just the list.
    for (int i = 0; i < state.range(0); ++i) {
        tasks.push_back(
            app_logic::testing::testTask("t" + std::to_string(i), "l1", "k" + std::to_string(i)));
    }
    if (!account.synchronize({app_logic::testing::testList("l1", "a")}, tasks)) {
        state.SkipWithError("the account was not stored");
        return;
    }
    const auto service = account.localMCPToolService({.seconds = 1'700'000'000, .nanoseconds = 0});
    for (auto _ : state) {
        const app_logic::LocalMCPToolResult result = runtime::runToCompletion(
            service->execute("list_workspaces", "{}", app_logic::testing::kRoomyLimits));
        if (result.isError) {
            state.SkipWithError(result.json.c_str());
            // SkipWithError only marks the run as failed; the loop has to be left explicitly.
            break;
        }
        // Keeps the optimizer from dropping a result that nothing else reads.
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(listWorkspacesCall)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Measures the whole path of a request: socket, HTTP, JSON-RPC dispatch, tool call and answer. The
// account has one list and no tasks, so the cost of the server around the call weighs most.
void listWorkspacesAnswers(benchmark::State& state) {
    integration::IntegratedAccount account(kUnusedHost);
    if (!account.synchronize({app_logic::testing::testList("l1", "a")}, {})) {
        state.SkipWithError("the account was not stored");
        return;
    }
    const auto service = account.localMCPToolService({.seconds = 1'700'000'000, .nanoseconds = 0});
    const std::uint16_t port = local_mcp::freeLoopbackPort();
    // The server gets its work through two callbacks: one answers the response size limit, the
    // other runs the named tool. The second captures its own copy of the service pointer.
    auto server = local_mcp::LocalMCPServer::create(
        port, app_logic::LocalMCPTools::definitions(),
        []() -> QCoro::Task<std::optional<std::int64_t>> {
            co_return app_logic::testing::kRoomyLimits.responseBytes;
        },
        [service](std::string name, std::string arguments, runtime::CancellationToken token) {
            return service->execute(std::move(name), std::move(arguments),
                                    app_logic::testing::kRoomyLimits, std::move(token));
        },
        std::make_shared<runtime::MonotonicClock>());
    // The start must have completed before the first exchange, since the clients connect to the
    // port straight away.
    runtime::runToCompletion(server->start());
    const std::string body =
        R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"list_workspaces",)"
        R"("arguments":{}}})";
    const std::string request = local_mcp::mcpPostRequest(port, body);
    std::size_t answerBytes = 0;
    for (auto _ : state) {
        const auto answers = local_mcp::exchangeConcurrently(port, request, 4);
        // A failed tool call can still arrive with HTTP status 200, so the body is searched for
        // the error flag too. The test for a missing answer comes first because the other two read
        // the last answer.
        if (!answers || !answers->back().starts_with("HTTP/1.1 200 ") ||
            answers->back().find("\"isError\":false") == std::string::npos) {
            state.SkipWithError(answers ? answers->back().c_str() : "no answer");
            break;
        }
        answerBytes = answers->back().size();
    }
    // One iteration sends four requests, so 1,000 iterations count as 4,000 items. With real time
    // selected below, the rate is per second of wall time rather than of this thread's CPU time.
    state.SetItemsProcessed(state.iterations() * 4);
    state.counters["answer_bytes"] = static_cast<double>(answerBytes);
    // Stopping may leave work queued on the event loop; it is run here while the server, service
    // and account still exist.
    server->stop();
    runtime::runUntilIdle();
}
BENCHMARK(listWorkspacesAnswers)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
