// Time of one page of 100 out of 2,000 task summaries when the response budget forces the page
// down by 30 items, one full serialisation per item removed (expected under 50 ms). Run a Release
// build:
//   LocalMCPPagination_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AppLogic/LocalMCP/Foundations/LocalMCPPagination.h"

namespace {

using namespace quorla::app_logic;

constexpr int kSummaryCount = 2000;
constexpr int kPageSize = 100;
// Smaller than the page size by 30, which is the number of removals the benchmark forces.
constexpr int kItemsThatFit = 70;

// The index appears in the id, title and time, so summaries differ in length: "task-7" is shorter
// than "task-1999". The budget therefore has to be worked out from the actual first 70 summaries.
LocalMCPJSON summary(int index) {
    const std::string id = "task-" + std::to_string(index);
    return LocalMCPJSONObject{
        {"id", id},
        {"workspace_id", "workspace-1"},
        {"list_id", "list-1"},
        {"title", "Prepare the quarterly report for the team meeting " + std::to_string(index)},
        {"due", LocalMCPJSONObject{{"kind", "SCHEDULED"},
                                   {"at", LocalMCPJSONObject{{"seconds", 1767225600 + index},
                                                             {"nanoseconds", 0}}},
                                   {"timeZone", "Europe/Berlin"}}},
        {"pinned", index % 7 == 0},
        {"completed", false},
        {"assignee_user_ids", LocalMCPJSONArray{"user-1", "user-2"}},
        {"subtask_completed_count", index % 3},
        {"subtask_count", 5},
        {"has_note", true},
    };
}

void pageThatShrinks(benchmark::State& state) {
    std::vector<LocalMCPJSON> summaries;
    for (int i = 0; i < kSummaryCount; ++i) {
        summaries.push_back(summary(i));
    }
    // The same scope and key serve the fitting response and the measured calls, so the token in
    // the hand-built response stands for the one a page cut to 70 items would carry.
    const std::string scope = LocalMCPPagination::scope("user-1", "list_tasks", {});
    const std::string key = "signing key";
    // The smallest budget that holds the first 70 summaries, so the page of 100 shrinks 30 times.
    const LocalMCPJSON fitting = LocalMCPJSONObject{
        {"tasks", LocalMCPJSONArray(summaries.begin(), summaries.begin() + kItemsThatFit)},
        {"next_page_token", LocalMCPPagination::token(scope, kItemsThatFit, key)}};
    // Binary search between a budget taken as too small and one taken as large enough; neither
    // starting bound is tested.
    std::int64_t tooSmall = 1024;
    std::int64_t budget = 1 << 24;
    while (budget - tooSmall > 1) {
        // The conditional picks which bound moves to the middle: `budget` when the response fits,
        // `tooSmall` when it does not. The range of 16,776,192 halves until the bounds are
        // neighbours, within 24 steps, and `budget` is then the smallest size that fits.
        const std::int64_t middle = tooSmall + (budget - tooSmall) / 2;
        (LocalMCPPagination::responseFits(fitting, middle) ? budget : tooSmall) = middle;
    }
    const LocalMCPToolLimits limits{.pageSize = kPageSize, .responseBytes = budget};
    // Runs the measured call once to prove the setup: a page with any count other than 70 would
    // mean a different number of removals, so the benchmark is skipped. The null check comes first
    // because the result is dereferenced next.
    const auto probe = LocalMCPPagination::page(summaries, "tasks", scope, 0, limits, key, {});
    if (!probe || (*probe)["tasks"]->array()->size() != kItemsThatFit) {
        state.SkipWithError("the budget does not cut the page to 70 items");
        return;
    }
    // Every iteration asks for the page at offset 0 with the same inputs, so each one repeats the
    // same 30 removals.
    for (auto _ : state) {
        auto result = LocalMCPPagination::page(summaries, "tasks", scope, 0, limits, key, {});
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(pageThatShrinks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
