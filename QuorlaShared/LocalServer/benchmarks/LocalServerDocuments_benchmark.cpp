// The documents of the local server as the client meets them: the initial sync of a bootstrapped
// account holding 10,000 tasks into a real account database, end to end through the client's own
// adapters; and the time a commit's change takes to reach 100 open listeners of the client's
// document client. Server and client share the process; run it from a Release build pinned to one
// core (taskset -c 2).
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalAccountSync.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "google/firestore/v1/firestore.pb.h"

namespace {

using namespace quorla;
using local_server::testing::InProcessLocalServer;
using local_server::testing::LocalServerClient;

constexpr int kTasks = 10'000;
constexpr int kListeners = 100;

// Takes both ports from the server, so callers declare the server first; the client is then
// destroyed before it.
LocalServerClient clientOf(InProcessLocalServer& server) {
    return LocalServerClient(
        local_server::testing::clientCloudConfig(server.port(), server.documentsPort()),
        local_server::testing::taskAppHost(server.port()));
}

// Server, account and tasks are set up once, outside the loop; each pass then syncs them into a
// LocalAccountSync of its own.
void initialSyncOf10000Tasks(benchmark::State& state) {
    InProcessLocalServer server;
    auto client = clientOf(server);
    const auto uid = client.signUpAnonymously();
    const auto account = local_server::testing::bootstrapAccountOf(server.store(), uid);
    local_server::testing::writeTasks(server.store(), account.workspaceId, account.listId, kTasks);

    for (auto _ : state) {
        // Constructing the local side is kept off the clock, which runs for synchronize() alone.
        state.PauseTiming();
        auto local = std::make_unique<local_server::testing::LocalAccountSync>(client, uid);
        state.ResumeTiming();

        const auto result = local->synchronize();

        state.PauseTiming();
        if (!result || local->taskIDs(account.workspaceId, account.listId).size() != kTasks) {
            state.SkipWithError("the sync did not bring every task");
            return;
        }
        // Destroyed while the clock is stopped; left to the end of the loop body, the teardown
        // would be counted in the pass.
        local.reset();
        state.ResumeTiming();
    }
    // Five passes of 10,000 tasks report 50,000 items, from which the library derives the rate.
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(initialSyncOf10000Tasks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// How many consistent points one listener has seen.
struct Seen {
    int points = 0;
};

// Opens the listeners, waits until each has its first consistent point, then times one commit per
// pass until the slowest listener has seen it.
void commitReaches100Listeners(benchmark::State& state) {
    InProcessLocalServer server;
    auto client = clientOf(server);
    const auto uid = client.signUpAnonymously();
    const auto account = local_server::testing::bootstrapAccountOf(server.store(), uid);
    google::firestore::v1::Target target;
    target.set_target_id(1);
    auto* query = target.mutable_query();
    query->set_parent(client.documentName("workspaces/" + account.workspaceId));
    query->mutable_structured_query()->add_from()->set_collection_id("tasks");
    std::vector<std::shared_ptr<Seen>> listeners;
    runtime::CancellationSource stop;
    for (int index = 0; index < kListeners; ++index) {
        // Shared by the vector and the response callback, so the count stays valid for whichever
        // of them lasts longer.
        auto seen = std::make_shared<Seen>();
        listeners.push_back(seen);
        // Everything the coroutine uses is captured by value, since it runs on after this loop
        // iteration's variables are gone.
        runtime::spawn([documents = client.documents(), target, seen,
                        token = stop.token()]() -> QCoro::Task<void> {
            auto onResponse = [seen](const google::firestore::v1::ListenResponse& response) {
                // In the Listen protocol a target change without target ids speaks for the whole
                // stream; changes that name target 1, such as its CURRENT, are not counted.
                if (response.has_target_change() && response.target_change().target_ids().empty()) {
                    ++seen->points;
                }
            };
            auto listening = documents->listen(target, false, std::move(onResponse), token);
            try {
                // An exception that ends the listen, whether from the cancel below or a failure,
                // stops here; a failed listener shows up as a count that no longer rises.
                co_await std::move(listening);
            } catch (...) {
            }
        });
    }
    const auto everyListenerAt = [&](int points) {
        return runtime::runUntil([&] {
            return std::ranges::all_of(
                listeners, [points](const auto& seen) { return seen->points >= points; });
        });
    };
    // Without this wait, a point belonging to the opening answer could be taken for the first
    // commit's arrival.
    if (!everyListenerAt(1)) {
        state.SkipWithError("the listeners did not open");
        return;
    }
    std::vector<double> milliseconds;
    // Starts at the opening's point: the first pass waits for 2, the 200th for 201.
    int expected = 1;
    int task = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Each pass writes another task id ("t0", "t1" and so on), so no commit repeats an earlier
        // document.
        server.store().write([&](local_server::StoreWriter& writer) {
            local_server::testing::writeTask(writer, account.workspaceId, account.listId,
                                             "t" + std::to_string(task++), "A change");
        });
        if (!everyListenerAt(++expected)) {
            state.SkipWithError("a listener missed the change");
            return;
        }
        // Covers the commit itself as well as its delivery to all 100 listeners.
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        milliseconds.push_back(elapsed.count() * 1000);
    }
    // The percentiles are read by position, so the samples must be in order: of 200, p50 is at
    // index 100 and p90 at index 180.
    std::ranges::sort(milliseconds);
    state.counters["p50_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p90_ms"] = milliseconds[milliseconds.size() * 9 / 10];
    // Cancelling and then draining the loop lets the listening coroutines end while the server and
    // client, both locals here, still exist.
    stop.cancel();
    runtime::runUntilIdle();
}
BENCHMARK(commitReaches100Listeners)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(200);

}  // namespace
