// Time of one "list_tasks" call answering a page of 100 of a list of 1,000, 10,000 and 100,000
// tasks (the benchmark's first argument) stored in an account database file, as the application
// reads it: the first page, the middle one and the last (its second), each reached by following
// the page tokens first. Every page is expected within 10 ms, the
// last as fast as the first. Run a Release build on one core:
//   taskset -c 3 LocalMCPListTasksDatabase_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AppLogic/LocalMCP/Foundations/LocalMCPJSON.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "IntegratedAccount.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace {

using namespace quorla;
using app_logic::LocalMCPJSON;
using app_logic::LocalMCPToolLimits;
using app_logic::LocalMCPToolResult;
using app_logic::LocalMCPToolService;

constexpr std::int64_t kPageSize = 100;
constexpr char kListArguments[] = R"("workspace_id":"w1","list_id":"l1","include_completed":true)";
// Nothing listens there: the calls only read, so nothing is pushed.
constexpr char kUnusedHost[] = "http://127.0.0.1:9";

std::string listArguments(const std::string& pageToken) {
    std::string arguments = std::string("{") + kListArguments;
    if (!pageToken.empty()) {
        arguments += R"(,"page_token":")" + pageToken + "\"";
    }
    return arguments + "}";
}

// The token of page `pageIndex` (counted from 0), found by following the tokens from the first.
std::string tokenOfPage(LocalMCPToolService& service, const LocalMCPToolLimits& limits,
                        std::int64_t pageIndex) {
    std::string token;
    for (std::int64_t index = 0; index < pageIndex; ++index) {
        const LocalMCPToolResult result =
            runtime::runToCompletion(service.execute("list_tasks", listArguments(token), limits));
        const auto object = LocalMCPJSON::read(result.json);
        const LocalMCPJSON* next = object ? (*object)["next_page_token"] : nullptr;
        if (result.isError || next == nullptr || next->string() == nullptr) {
            return {};
        }
        token = *next->string();
    }
    return token;
}

// Keys that sort apart from the identifiers, a pin on every tenth task, a few done, two
// assignees and a subtask on every fifth.
std::vector<domain::Task> storedTasks(int count) {
    std::vector<domain::Task> tasks;
    tasks.reserve(count);
    for (int i = 0; i < count; ++i) {
        domain::Task task = app_logic::testing::testTask("t" + std::to_string(i), "l1",
                                                         "k" + std::to_string(i * 7919 % count));
        task.title = {"Prepare the quarterly report " + std::to_string(i)};
        task.assigneeUserIds = {{"u1"}, {"m"}};
        if (i % 10 == 0) {
            task.pinnedAt = domain::Instant{.seconds = i, .nanoseconds = 0};
        }
        if (i % 9 == 0) {
            task.status = domain::TaskStatus::completed;
            task.completedAt = domain::Instant{.seconds = 1000 + i, .nanoseconds = 0};
        }
        if (i % 5 == 0) {
            task.subtasks = {{.completed = false,
                              .id = {"s" + std::to_string(i)},
                              .orderKey = {"a"},
                              .text = {"Gather the figures"},
                              .textReadingJa = std::nullopt}};
        }
        tasks.push_back(std::move(task));
    }
    return tasks;
}

void listTasksPage(benchmark::State& state) {
    integration::IntegratedAccount account(kUnusedHost);
    if (!account.synchronize({app_logic::testing::testList("l1", "a")},
                             storedTasks(static_cast<int>(state.range(0))))) {
        state.SkipWithError("the tasks were not stored");
        return;
    }
    const auto service = account.localMCPToolService({.seconds = 1'700'000'000, .nanoseconds = 0});
    LocalMCPToolLimits limits = app_logic::testing::kRoomyLimits;
    limits.pageSize = kPageSize;
    const std::int64_t pageIndex = state.range(1);
    const std::string token = tokenOfPage(*service, limits, pageIndex);
    if (pageIndex > 0 && token.empty()) {
        state.SkipWithError("the page token of that page was not answered");
        return;
    }
    const std::string arguments = listArguments(token);
    for (auto _ : state) {
        const LocalMCPToolResult result =
            runtime::runToCompletion(service->execute("list_tasks", arguments, limits));
        if (result.isError) {
            state.SkipWithError(result.json.c_str());
            break;
        }
        benchmark::DoNotOptimize(result);
    }
}
// The first, the middle and the last page at each size.
void firstMiddleAndLastPages(benchmark::internal::Benchmark* run) {
    for (const std::int64_t count : {1'000, 10'000, 100'000}) {
        const std::int64_t pages = count / kPageSize;
        run->Args({count, 0})->Args({count, pages / 2 - 1})->Args({count, pages - 1});
    }
}
BENCHMARK(listTasksPage)->Apply(firstMiddleAndLastPages)->Unit(benchmark::kMillisecond);

}  // namespace
