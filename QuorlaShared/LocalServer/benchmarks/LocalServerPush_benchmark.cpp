// The task push of the local server as the client meets it: a push of 50 task mutations, sent
// with the client's request builder and typed client, applied, committed and delivered to one open
// listener of the client's document client; 1,000 creates pushed in batches of 50; and one task
// deleted in a workspace of 1,000, 10,000 and 100,000 tasks, beside the full count of the
// workspace's attachment bytes a deletion and each BootstrapAccount once made, and that
// BootstrapAccount. Server and client share the process; run it from a Release build pinned to
// one core (taskset -c 2).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "LocalServer/Rules/WorkspaceFigures.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/PushCalls.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/BenchmarkTaskCounts.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "SyncContract/testing/TaskMutationSamples.h"
#include "google/firestore/v1/firestore.pb.h"
#include "taskapp/v1/app.pb.h"

namespace {

using namespace quorla;
using local_server::testing::InProcessLocalServer;
using local_server::testing::LocalServerClient;

// kCreates has to stay a multiple of kBatch. The batch loop below fills each request to the full
// kBatch, so 1,000 gives 20 requests of 50, while 1,020 would push 1,050 tasks and still be
// counted as 1,020.
constexpr int kBatch = 50;
constexpr int kCreates = 1'000;

LocalServerClient clientOf(InProcessLocalServer& server) {
    return LocalServerClient(
        local_server::testing::clientCloudConfig(server.port(), server.documentsPort()),
        local_server::testing::taskAppHost(server.port()));
}

// Everything that tells one creation from another comes from taskId: "b3-7" gives the strings
// "create-b3-7" and "Task b3-7". Callers therefore build a task id that has not been used before
// on the same server.
sync::TaskMutation creation(const local_server::BootstrappedAccount& account,
                            const std::string& taskId) {
    return sync::testing::taskMutation(
        "create-" + taskId, taskId,
        {sync::CreateTaskCommand{.origin = sync::TaskCreationOrigin::manual,
                                 .listId = {account.listId},
                                 .note = std::nullopt,
                                 .readingLanguageHint = sync::ReadingLanguageHint::none,
                                 .title = {"Task " + taskId},
                                 .subtasks = {}}},
        account.workspaceId);
}

// Whether every result of the push applied its mutation.
bool appliesEvery(const taskapp::v1::PushTaskMutationsResponse& response, int mutations) {
    // The count is compared first because all_of is true for an empty range: a response without
    // results would otherwise pass as a full success.
    return response.results_size() == mutations &&
           std::ranges::all_of(response.results(),
                               [](const auto& result) { return result.has_applied(); });
}

// How many consistent points the listener has seen.
struct Seen {
    int points = 0;
};

// Server, account and listener are set up once and serve all iterations, so the workspace grows by
// 50 tasks with each push, to 5,000 after the 100 registered ones. The time reported is the one
// handed to SetIterationTime, from sending the push until both the answer and the listener's next
// consistent point are in.
void pushOf50MutationsReachesAListener(benchmark::State& state) {
    InProcessLocalServer server;
    auto client = clientOf(server);
    const auto uid = client.signUpAnonymously();
    const auto account = local_server::testing::bootstrapAccountOf(server.store(), uid);
    const auto token = client.idToken();
    google::firestore::v1::Target target;
    target.set_target_id(1);
    auto* query = target.mutable_query();
    query->set_parent(client.documentName("workspaces/" + account.workspaceId));
    query->mutable_structured_query()->add_from()->set_collection_id("tasks");
    // Shared with the listener's callback, which holds a reference of its own, so the count does
    // not depend on this function's frame.
    auto seen = std::make_shared<Seen>();
    runtime::CancellationSource stop;
    runtime::spawn([documents = client.documents(), target, seen,
                    cancellation = stop.token()]() -> QCoro::Task<void> {
        auto onResponse = [seen](const google::firestore::v1::ListenResponse& response) {
            // In Firestore's listen protocol a target change that names no target applies to all
            // targets of the stream, and marks a consistent snapshot. Changes that name target 1,
            // such as its being added, are not counted.
            if (response.has_target_change() && response.target_change().target_ids().empty()) {
                ++seen->points;
            }
        };
        // The captures live in the lambda object, a temporary that ends with the spawn statement,
        // while the coroutine may stay suspended far longer. They are therefore read before the
        // first co_await; after it the body touches only its own local, and onResponse carries its
        // own copy of seen.
        auto listening = documents->listen(target, false, std::move(onResponse), cancellation);
        try {
            co_await std::move(listening);
        } catch (...) {
        }
    });
    // The first point is the query's opening snapshot. Waiting for it here keeps the cost of
    // opening the stream out of the first measured push.
    if (!runtime::runUntil([&] { return seen->points >= 1; })) {
        state.SkipWithError("the listener did not open");
        return;
    }
    std::vector<double> milliseconds;
    int batch = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<sync::TaskMutation> mutations;
        for (int index = 0; index < kBatch; ++index) {
            // The batch number keeps ids distinct across iterations: the first push creates b0-0
            // to b0-49, the second b1-0 to b1-49.
            mutations.push_back(
                creation(account, "b" + std::to_string(batch) + "-" + std::to_string(index)));
        }
        const auto request = local_server::testing::taskPushOf(mutations);
        // Read before the push is sent, so that a point arriving while the answer is still awaited
        // counts too. With only the opening snapshot seen, points is 1 and the first push waits
        // for 2.
        const int expected = seen->points + 1;
        ++batch;
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        const auto answer = runtime::runToCompletion(
            client.service().pushTaskMutations(request, LocalServerClient::bearer(token)));
        const bool delivered = runtime::runUntil([&] { return seen->points >= expected; });
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

        if (!answer.result || !appliesEvery(*answer.result, kBatch) || !delivered) {
            state.SkipWithError("the push was not applied and delivered");
            return;
        }
        // SetIterationTime takes seconds, the counters milliseconds: a push of 0.004 s is stored
        // as 4.
        state.SetIterationTime(elapsed.count());
        milliseconds.push_back(elapsed.count() * 1000);
    }
    std::ranges::sort(milliseconds);
    // Indexing needs the sorted order and at least one sample. With 100 samples these are indexes
    // 50 and 90, the 51st and 91st smallest.
    state.counters["p50_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p90_ms"] = milliseconds[milliseconds.size() * 9 / 10];
    // Cancelling only asks the listener to end; running the loop until idle lets its coroutine
    // finish while client and server still exist.
    stop.cancel();
    runtime::runUntilIdle();
}
BENCHMARK(pushOf50MutationsReachesAListener)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(100);

// Each iteration gets a new server and client, so all runs start from the same store without
// tasks. Sign-up, building the requests and teardown happen while the timer is paused; what is
// timed is 20 pushes, one after the other.
void thousandCreatesInBatches(benchmark::State& state) {
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that both can be destroyed inside the paused section at the end of
        // the iteration, not at the closing brace, where the timer runs again.
        auto server = std::make_unique<InProcessLocalServer>();
        auto client = std::make_unique<LocalServerClient>(
            local_server::testing::clientCloudConfig(server->port(), server->documentsPort()),
            local_server::testing::taskAppHost(server->port()));
        const auto uid = client->signUpAnonymously();
        const auto account = local_server::testing::bootstrapAccountOf(server->store(), uid);
        const auto token = client->idToken();
        std::vector<taskapp::v1::PushTaskMutationsRequest> requests;
        for (int first = 0; first < kCreates; first += kBatch) {
            std::vector<sync::TaskMutation> mutations;
            for (int index = first; index < first + kBatch; ++index) {
                mutations.push_back(
                    creation(account, "r" + std::to_string(run) + "-" + std::to_string(index)));
            }
            requests.push_back(local_server::testing::taskPushOf(mutations));
        }
        ++run;
        state.ResumeTiming();

        for (const auto& request : requests) {
            // The next batch is sent only once this one is answered, so the total is a sum of
            // round trips and shows no gain from overlapping requests.
            const auto answer = runtime::runToCompletion(
                client->service().pushTaskMutations(request, LocalServerClient::bearer(token)));
            if (!answer.result || !appliesEvery(*answer.result, kBatch)) {
                state.SkipWithError("a batch was not applied");
                return;
            }
        }

        // The client goes first, while the server it is connected to still runs. Timing has to be
        // resumed before the loop turns, because the next iteration begins by pausing a running
        // timer.
        state.PauseTiming();
        client.reset();
        server.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCreates);
}
BENCHMARK(thousandCreatesInBatches)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The CPU time of the whole process, server and client, in milliseconds.
double processCpuMilliseconds() {
    // This clock adds up all threads of the process, so work done off the main thread is included
    // and time spent waiting is not. 2 s and 500,000,000 ns give 2,500 ms.
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Compares one deletion with the two reads that follow the loop, on the same store. The tasks are
// written straight into the store, since pushing up to 100,000 of them would dominate the setup.
// Each iteration deletes a different task, so the recounts see the workspace without the deleted
// ones.
void oneTaskDeletedAmong(benchmark::State& state) {
    const auto taskCount = static_cast<int>(state.range(0));
    InProcessLocalServer server;
    auto client = clientOf(server);
    const auto uid = client.signUpAnonymously();
    const auto account = local_server::testing::bootstrapAccountOf(server.store(), uid);
    local_server::testing::writeTasks(server.store(), account.workspaceId, account.listId,
                                      taskCount);
    const auto token = client.idToken();
    std::vector<double> recounts;
    std::vector<double> bootstraps;
    std::vector<double> deleteCpu;
    const auto millisecondsSince = [](std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    int deleted = 0;
    for (auto _ : state) {
        char taskId[16];
        // The ids must match those writeTasks gave its tasks, or the deletion finds nothing to
        // delete. Numbers are padded to five digits: the 20 iterations delete t00000 to t00019.
        std::snprintf(taskId, sizeof taskId, "t%05d", deleted++);
        const auto request = local_server::testing::taskPushOf(
            {sync::testing::taskMutation(std::string("delete-") + taskId, taskId,
                                         {sync::DeleteTaskCommand{}}, account.workspaceId)});

        const auto start = std::chrono::steady_clock::now();
        const auto cpuStart = processCpuMilliseconds();
        const auto answer = runtime::runToCompletion(
            client.service().pushTaskMutations(request, LocalServerClient::bearer(token)));
        deleteCpu.push_back(processCpuMilliseconds() - cpuStart);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (!answer.result || !appliesEvery(*answer.result, 1)) {
            state.SkipWithError("the deletion was not applied");
            return;
        }
        state.SetIterationTime(elapsed.count());
    }
    // After the deletions, whose timing a long read between them would disturb.
    for (int round = 0; round < 3; ++round) {
        const auto counting = std::chrono::steady_clock::now();
        // DoNotOptimize keeps the compiler from dropping a count whose result nobody uses.
        server.store().read([&](const local_server::StoreReader& reader) {
            benchmark::DoNotOptimize(local_server::attachmentBytesOfWorkspace(
                reader, quorla::domain::WorkspaceId{account.workspaceId}));
        });
        recounts.push_back(millisecondsSince(counting));

        // The call each sign-in of the app makes.
        const auto starting = std::chrono::steady_clock::now();
        // The account already exists from the setup, so this times a repeated bootstrap, not the
        // creation of an account.
        const auto started = runtime::runToCompletion(client.service().bootstrapAccount(
            taskapp::v1::BootstrapAccountRequest{}, LocalServerClient::bearer(token)));
        if (!started.result) {
            state.SkipWithError("the bootstrap failed");
            return;
        }
        bootstraps.push_back(millisecondsSince(starting));
    }
    std::ranges::sort(recounts);
    std::ranges::sort(bootstraps);
    std::ranges::sort(deleteCpu);
    // The counters are medians: index 10 of 20 deletions, index 1 of the three rounds. The
    // benchmark's own time is the mean of the iterations, so one slow deletion moves that figure
    // more than delete_cpu_ms.
    state.counters["delete_cpu_ms"] = deleteCpu[deleteCpu.size() / 2];
    state.counters["full_count_ms"] = recounts[recounts.size() / 2];
    state.counters["bootstrap_ms"] = bootstraps[bootstraps.size() / 2];
}
// The iteration count is fixed because each iteration uses up one task; it must not exceed the
// smallest task count.
BENCHMARK(oneTaskDeletedAmong)
    ->Apply(quorla::runtime::testing::atEachTaskCount)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

}  // namespace
