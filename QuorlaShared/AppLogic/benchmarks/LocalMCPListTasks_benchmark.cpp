// Time of one "list_tasks" call over a list of 10,000 tasks answering a page of 100: the first
// page, the middle one (the 50th) and the last, each reached by following the page tokens first.
// Every page is expected within 10 ms, the last as fast as the first. The store is the in-memory
// test store; its read runs on a worker thread as in the application. Run a Release build on one
// core:
//   taskset -c 3 LocalMCPListTasks_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "AppLogic/LocalMCP/Foundations/LocalMCPJSON.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace {

using namespace quorla::app_logic;

constexpr int kTaskCount = 10000;
constexpr std::int64_t kPageSize = 100;
constexpr char kListArguments[] = R"("workspace_id":"w1","list_id":"l1","include_completed":true)";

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
        const LocalMCPToolResult result = quorla::runtime::runToCompletion(
            service.execute("list_tasks", listArguments(token), limits));
        const auto object = LocalMCPJSON::read(result.json);
        const LocalMCPJSON* next = object ? (*object)["next_page_token"] : nullptr;
        if (result.isError || next == nullptr || next->string() == nullptr) {
            return {};
        }
        token = *next->string();
    }
    return token;
}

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
    const std::int64_t pageIndex = state.range(0);
    const std::string token = tokenOfPage(*service, limits, pageIndex);
    if (pageIndex > 0 && token.empty()) {
        state.SkipWithError("the page token of that page was not answered");
        return;
    }
    const std::string arguments = listArguments(token);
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
// The first, the middle and the last of the 100 pages.
BENCHMARK(listTasksPage)->Arg(0)->Arg(49)->Arg(99)->Unit(benchmark::kMillisecond);

}  // namespace
