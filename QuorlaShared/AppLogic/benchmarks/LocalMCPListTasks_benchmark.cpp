// Time of one "list_tasks" call over a list of 2,000 tasks, answering a page of 100: the state
// read, filtering, ordering and summarising all 2,000 tasks, and the page (expected under 30 ms).
// The store is the in-memory test store; its read runs on a worker thread as in the application.
// Run a Release build:
//   LocalMCPListTasks_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <string>

#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace {

using namespace quorla::app_logic;

constexpr int kTaskCount = 2000;
constexpr std::int64_t kPageSize = 100;

void listTasksPage(benchmark::State& state) {
    testing::LocalMCPTestAccount account;
    account.store->update([](testing::FakeLocalMCPData& data) {
        for (int i = 0; i < kTaskCount; ++i) {
            // Keys that sort apart from the identifiers, a pin on every tenth task and a few done.
            quorla::domain::Task task = testing::testTask(
                "t" + std::to_string(i), "l1", "k" + std::to_string(i * 7919 % kTaskCount));
            task.title = {"Prepare the quarterly report " + std::to_string(i)};
            task.assigneeUserIds = {{"u"}, {"m"}};
            if (i % 10 == 0) {
                task.pinnedAt = quorla::domain::Instant{.seconds = i, .nanoseconds = 0};
            }
            if (i % 9 == 0) {
                task.status = quorla::domain::TaskStatus::completed;
            }
            data.tasks.push_back(std::move(task));
        }
    });
    const auto service = account.service();
    LocalMCPToolLimits limits = testing::kRoomyLimits;
    limits.pageSize = kPageSize;
    const std::string arguments = R"({"workspace_id":"w1","list_id":"l1","assigned_to_me":true})";
    for (auto _ : state) {
        const LocalMCPToolResult result =
            quorla::runtime::runToCompletion(service->execute("list_tasks", arguments, limits));
        if (result.isError) {
            state.SkipWithError(result.json.c_str());
            break;
        }
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(listTasksPage)->Unit(benchmark::kMillisecond);

}  // namespace
