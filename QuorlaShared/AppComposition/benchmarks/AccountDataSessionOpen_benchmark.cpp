// Time of opening an account whose database holds 1,000, 10,000 and 100,000 task documents (the
// benchmark's argument), until the session factory returns the session: the database opened, its
// derived data rebuilt and everything of the session built (bound 2 s at 10,000). Run a Release
// build:
//   AccountDataSessionOpen_benchmark --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppComposition/AccountSession/AccountDataSessionFactory.h"
#include "AppComposition/Settings/SupportRequestDiagnosticsSource.h"
#include "AppComposition/Settings/UserConfigLocalSource.h"
#include "AppLogic/testing/Actions/CountingUUIDGenerator.h"
#include "AppLogic/testing/Analytics/RecordingProductAnalytics.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "AppLogic/testing/InitialSync/FakeInitialSyncPorts.h"
#include "AppLogic/testing/InitialSync/FakeInitialSyncRemoteSource.h"
#include "AppLogic/testing/InitialSync/InitialAccountSyncHarness.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "Runtime/testing/BenchmarkTaskCounts.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace {

using namespace quorla;
using app_logic::testing::InitialAccountSyncHarness;

// In milliseconds: the same instant as the 1'700'000'000 seconds that the factory's `now` gives.
constexpr double kWallStart = 1'700'000'000'000;

// Finishes without suspending, so the diagnostics source never waits on it.
QCoro::Task<std::int64_t> notDetermined() {
    co_return 0;
}
QCoro::Task<void> nothing() {
    co_return;
}

// Member order matters: the environment is built from the folder and the clock, and the two
// sources below from the environment and the clock. Factories hold plain pointers to those
// sources, so this object must outlive each factory and the sessions opened through it.
struct StoredAccount {
    persistence::testing::TemporaryDatabaseFolder folder;
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>(kWallStart);
    persistence::AccountDatabaseEnvironment environment =
        persistence::testing::accountDatabaseTestEnvironment(folder.file("containers"), clock);
    app_logic::testing::FakeInitialSyncRemoteSource remote;
    app_composition::UserConfigLocalSource userConfig{environment};
    app_composition::SupportRequestDiagnosticsSource diagnostics{clock, &notDetermined};

    // Each call makes new fakes for the ids, the analytics and the cleanup, but passes on the same
    // environment, clock and remote. That is how the factory made for the timed opens reaches the
    // database that store() filled through another one.
    app_composition::AccountDataSessionFactory factory() {
        return {
            .remoteSource = app_logic::InitialSyncRemoteBridge(remote),
            .rpc = [](const domain::UserId&) -> std::shared_ptr<app_logic::TaskAppRPC> {
                return std::make_shared<app_logic::testing::FakeTaskAppRPC>();
            },
            .clock = clock,
            .waitClock = std::make_shared<runtime::FakeClock>(0),
            .attachmentCacheEvictions = std::make_shared<app_logic::testing::FakeEvictionEffects>(),
            .workspaceArtifacts = std::make_shared<app_logic::testing::FakeArtifactCleanup>(),
            .operationIDs = std::make_shared<app_logic::testing::CountingUUIDGenerator>("op"),
            .subtaskIDs = std::make_shared<app_logic::testing::CountingUUIDGenerator>("subtask"),
            .commentIDs = std::make_shared<app_logic::testing::CountingUUIDGenerator>("comment"),
            .now = [] { return domain::Instant{.seconds = 1'700'000'000}; },
            .readingLanguageHint = [] { return sync::ReadingLanguageHint::none; },
            .directory = std::nullopt,
            .environment = environment,
            .analytics = std::make_shared<app_logic::testing::RecordingProductAnalytics>(),
            .userConfigLocalSource = &userConfig,
            .supportDiagnosticsSource = &diagnostics,
            .didStopPush = [] {},
            .onTaskCompleted = &nothing,
        };
    }

    // Stores `count` tasks through one synchronisation of the account, as a first sign-in does.
    void store(int count) {
        std::vector<app_logic::RemoteDocumentSnapshot> tasks;
        for (int index = 0; index < count; ++index) {
            // Starting at 100000 keeps the numbers six digits long, so order keys sort as text in
            // index order: index 0 gives "a100000" and index 99,999 gives "a199999".
            const std::string number = std::to_string(100000 + index);
            tasks.push_back(InitialAccountSyncHarness::taskDocument(
                app_logic::testing::testTask("task-" + number, "l1", "a" + number),
                1700000500 + index));
        }
        // The pages are in place before the synchronisation starts. Each collection has a single
        // page marked as the last, so all tasks arrive together, whatever their count.
        auto& pages = remote.state->pages;
        pages[{"w1", sync::SyncCollection::lists}].push_back(app_logic::RemoteCollectionPage{
            .documents = {InitialAccountSyncHarness::listDocument(
                app_logic::testing::testList("l1", "a"), 1700000400)},
            .isLastPage = true});
        pages[{"w1", sync::SyncCollection::tasks}].push_back(
            app_logic::RemoteCollectionPage{.documents = std::move(tasks), .isLastPage = true});

        auto session = runtime::runToCompletion(factory().open(domain::UserId{"u1"}, {}));
        // Started but not yet waited for: the pass needs the user and workspace documents, which
        // are sent further down once its listeners are open.
        auto pass = session.synchronize(false, {});
        if (!runtime::runUntil([this] { return !remote.state->users.empty(); })) {
            throw std::runtime_error("no user listener opened");
        }
        // The user document names "w1", so it goes out before the wait for a workspace listener.
        remote.state->users.back().send(InitialAccountSyncHarness::userDocument({"w1"}));
        if (!runtime::runUntil([this] { return !remote.state->workspaces.empty(); })) {
            throw std::runtime_error("no workspace listener opened");
        }
        remote.state->workspaces.back().send(InitialAccountSyncHarness::workspaceDocument("w1"));
        // A longer limit than the other waits state, since the pass stores every task, up to
        // 100,000 of them.
        runtime::runToCompletion(std::move(pass), std::chrono::minutes(2));
        const auto stored =
            session.store->observeWorkspaceTaskCount(domain::WorkspaceId{"w1"}).reader();
        // A missing or different count stops the run, so that a partly filled database is never
        // timed as a full one.
        if (!stored || *stored != count) {
            throw std::runtime_error("the tasks were not stored");
        }
        // The filling session is closed and its offloaded work finished before returning, so
        // neither overlaps the first timed open.
        runtime::runToCompletion(session.dispose());
        runtime::finishOffloadedWork();
    }
};

// The account is filled once, outside the loop, and each iteration then opens that same stored
// database again. Only the opening is meant to count, so the remote sends nothing more and no
// synchronisation is started here.
void openAccountWithTasks(benchmark::State& state) {
    StoredAccount account;
    account.store(static_cast<int>(state.range(0)));
    // Made once before the loop, which keeps building the fakes out of the measured time.
    const auto factory = account.factory();
    for (auto _ : state) {
        auto session = runtime::runToCompletion(factory.open(domain::UserId{"u1"}, {}),
                                                std::chrono::minutes(1));
        // Closing the session is not part of opening it, so the clock stands still meanwhile. The
        // close must still finish in each iteration, or the next open would run beside the
        // previous session and its offloaded work.
        state.PauseTiming();
        runtime::runToCompletion(session.dispose());
        runtime::finishOffloadedWork();
        state.ResumeTiming();
    }
}
BENCHMARK(openAccountWithTasks)
    ->Apply(quorla::runtime::testing::atEachTaskCount)
    ->Unit(benchmark::kMillisecond);

}  // namespace
