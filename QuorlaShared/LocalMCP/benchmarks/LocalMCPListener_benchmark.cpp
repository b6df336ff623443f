// Requests per second through the loopback listener: four raw-socket clients at a time, each
// answered with the same body (16 KB, and 207 bytes: list_workspaces' 323-byte answer with the
// headers), clients and listener on one thread. Run it from a Release
// build pinned to one core (taskset -c 2).
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "LocalMCP/LocalMCPLoopbackHTTPListener.h"
#include "LocalMCP/testing/LoopbackTestClient.h"
#include "Runtime/MonotonicClock.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace {

void listenerAnswers(benchmark::State& state) {
    using namespace quorla;
    const std::uint16_t port = local_mcp::freeLoopbackPort();
    auto listener = local_mcp::LocalMCPLoopbackHTTPListener::create(
        port, std::chrono::seconds(5), std::make_shared<runtime::MonotonicClock>());
    const local_mcp::LocalMCPHTTPResponse answer{.status = 200,
                                                 .headers = {{"Content-Type", "application/json"}},
                                                 .body = std::string(state.range(0), 'x')};
    runtime::runToCompletion(
        listener->start([answer](local_mcp::LocalMCPHTTPRequest, runtime::CancellationToken)
                            -> QCoro::Task<local_mcp::LocalMCPHTTPResponse> { co_return answer; }));
    const std::string request = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                "\r\nContent-Length: 2\r\n\r\n{}";

    std::size_t answerBytes = 0;
    for (auto _ : state) {
        const auto answers = local_mcp::exchangeConcurrently(port, request, 4);
        if (!answers || answers->back().size() < answer.body->size()) {
            state.SkipWithError("no answer");
            return;
        }
        answerBytes = answers->back().size();
    }
    state.SetItemsProcessed(state.iterations() * 4);
    state.counters["answer_bytes"] = static_cast<double>(answerBytes);
    listener->stop();
    runtime::runUntilIdle();
}
BENCHMARK(listenerAnswers)->Arg(16 * 1024)->Arg(207)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
