// Pushes while other local clients keep reopening listeners: one-mutation pushes (a task's title
// changed) sent with the client's request builder and typed client to a workspace of 10,000 tasks,
// alone and while 4 or 40 clients each open a Listen of that workspace's tasks, read its whole
// opening answer and end it, over and over, on threads of their own; and the same pushes while a
// reader holds one snapshot for 2 s after another, which keeps the log from being checkpointed
// behind it. Each reports the p99 and the maximum, and the log file's size at the end. The goals
// are a p99 of 20 ms and a maximum under 250 ms with 4 such clients. Server and pushing client
// share the main thread; the listening clients speak gRPC directly. Run it from a Release build on
// four cores (taskset -c 2-5).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>

#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/PushCalls.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "SyncContract/testing/TaskMutationSamples.h"
#include "google/firestore/v1/firestore.grpc.pb.h"

namespace {

using namespace quorla;
namespace firestore_v1 = google::firestore::v1;
using local_server::testing::InProcessLocalServer;
using local_server::testing::LocalServerClient;

constexpr int kTasks = 10'000;
constexpr int kPushes = 1000;
constexpr auto kSnapshotHold = std::chrono::seconds(2);

// What the reopening clients share: where to listen, and when to stop.
struct Reopening {
    std::string address;
    std::string token;
    std::string database;
    firestore_v1::Target target;
    std::atomic<bool> stop = false;
    std::atomic<int> openings = 0;
    std::atomic<int> failures = 0;
};

// One client: a Listen, read up to its CURRENT, cancelled, and again.
void reopenListeners(Reopening& reopening) {
    const auto channel = grpc::CreateChannel(reopening.address, grpc::InsecureChannelCredentials());
    const auto stub = firestore_v1::Firestore::NewStub(channel);
    while (!reopening.stop) {
        grpc::ClientContext context;
        context.AddMetadata("authorization", "Bearer " + reopening.token);
        context.AddMetadata("google-cloud-resource-prefix", reopening.database);
        const auto stream = stub->Listen(&context);
        firestore_v1::ListenRequest request;
        request.set_database(reopening.database);
        *request.mutable_add_target() = reopening.target;
        bool current = false;
        if (stream->Write(request)) {
            firestore_v1::ListenResponse response;
            while (!current && stream->Read(&response)) {
                current =
                    response.has_target_change() && response.target_change().target_change_type() ==
                                                        firestore_v1::TargetChange::CURRENT;
            }
        }
        context.TryCancel();
        (void)stream->Finish();
        ++(current ? reopening.openings : reopening.failures);
    }
}

// A reader of the store that takes a snapshot and holds it for kSnapshotHold, again and again
// until it goes.
class SnapshotHolder {
public:
    explicit SnapshotHolder(local_server::ServerStore& store)
        : thread_([this, &store] { hold(store); }) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return snapshots_ > 0; });
    }
    ~SnapshotHolder() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    SnapshotHolder(const SnapshotHolder&) = delete;
    SnapshotHolder& operator=(const SnapshotHolder&) = delete;

    [[nodiscard]] int snapshots() {
        const std::lock_guard lock(mutex_);
        return snapshots_;
    }

private:
    void hold(local_server::ServerStore& store) {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            lock.unlock();
            store.read([this](const local_server::StoreReader& reader) {
                // The snapshot begins with the transaction's first read.
                (void)reader.lastSequence();
                std::unique_lock held(mutex_);
                ++snapshots_;
                changed_.notify_all();
                changed_.wait_for(held, kSnapshotHold, [this] { return stop_; });
            });
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool stop_ = false;
    int snapshots_ = 0;
    std::thread thread_;
};

// A server with an account whose workspace holds kTasks tasks, and its signed-in client.
struct PushedServer {
    PushedServer()
        : client(local_server::testing::clientCloudConfig(server.port(), server.documentsPort()),
                 local_server::testing::taskAppHost(server.port())),
          uid(client.signUpAnonymously()),
          account(local_server::testing::bootstrapAccountOf(server.store(), uid)) {
        local_server::testing::writeTasks(server.store(), account.workspaceId, account.listId,
                                          kTasks);
        token = client.idToken();
    }

    InProcessLocalServer server;
    LocalServerClient client;
    std::string uid;
    local_server::BootstrappedAccount account;
    std::string token;
};

// Times one push per iteration and reports their spread, the log file's size at the end, and
// what `counters` adds once the pushes are done.
void timePushes(benchmark::State& state, PushedServer& pushed,
                const std::function<void()>& counters) {
    std::vector<double> milliseconds;
    int push = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto id = std::to_string(push++);
        const auto request = local_server::testing::taskPushOf({sync::testing::taskMutation(
            "title-" + id, "t00000", {sync::UpdateTaskContentCommand{.title = {"Title " + id}}},
            pushed.account.workspaceId)});
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        const auto answer = runtime::runToCompletion(pushed.client.service().pushTaskMutations(
            request, LocalServerClient::bearer(pushed.token)));
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

        if (!answer.result || answer.result->results_size() != 1 ||
            !answer.result->results(0).has_applied()) {
            state.SkipWithError("the push was not applied");
            break;
        }
        state.SetIterationTime(elapsed.count());
        milliseconds.push_back(elapsed.count() * 1000);
    }
    counters();
    if (milliseconds.empty()) {
        return;
    }
    std::ranges::sort(milliseconds);
    const auto at = [&](double share) {
        return milliseconds[std::min(milliseconds.size() - 1,
                                     static_cast<std::size_t>(share * milliseconds.size()))];
    };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p90_ms"] = at(0.9);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = milliseconds.back();
    std::error_code unread;
    const auto logBytes =
        std::filesystem::file_size(pushed.server.dataFolder() / "server.sqlite3-wal", unread);
    state.counters["log_mib"] =
        unread ? 0.0 : static_cast<double>(logBytes) / static_cast<double>(1 << 20);
}

void pushesWhileListenersReopen(benchmark::State& state) {
    const auto reopeningClients = static_cast<int>(state.range(0));
    PushedServer pushed;

    Reopening reopening;
    reopening.address = "127.0.0.1:" + std::to_string(pushed.server.documentsPort());
    reopening.token = pushed.token;
    reopening.database =
        "projects/" + std::string(local_server::testing::kTestProjectId) + "/databases/(default)";
    reopening.target.set_target_id(1);
    auto* query = reopening.target.mutable_query();
    query->set_parent(pushed.client.documentName("workspaces/" + pushed.account.workspaceId));
    query->mutable_structured_query()->add_from()->set_collection_id("tasks");
    std::vector<std::thread> clients;
    for (int index = 0; index < reopeningClients; ++index) {
        clients.emplace_back([&reopening] { reopenListeners(reopening); });
    }
    // Every client is past its first opening before the pushes begin.
    while (reopeningClients > 0 && reopening.openings + reopening.failures < reopeningClients) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    timePushes(state, pushed, [&] {
        reopening.stop = true;
        for (auto& thread : clients) {
            thread.join();
        }
        state.counters["openings"] = reopening.openings.load();
        state.counters["failed_openings"] = reopening.failures.load();
    });
}
BENCHMARK(pushesWhileListenersReopen)
    ->Arg(0)
    ->Arg(4)
    ->Arg(40)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kPushes);

void pushesWhileASnapshotIsHeld(benchmark::State& state) {
    PushedServer pushed;
    auto holder = std::make_unique<SnapshotHolder>(pushed.server.store());

    timePushes(state, pushed, [&] {
        state.counters["snapshots"] = holder->snapshots();
        holder.reset();
    });
}
BENCHMARK(pushesWhileASnapshotIsHeld)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kPushes);

}  // namespace
