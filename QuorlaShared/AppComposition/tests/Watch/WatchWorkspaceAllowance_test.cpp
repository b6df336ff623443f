/*
 * Checks, row by row, how many text extractions remain for an allowance at a given clock reading
 * in milliseconds. A stored count is subtracted only when its month string equals the clock's UTC
 * month, and the result stays between 0 and the limit. An empty result stands for no allowance or
 * no finite limit.
 */
#include "AppComposition/Watch/WatchWorkspaceAllowance.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::app_composition::watch_workspace_allowance_test {

// 2024-03-01T00:00:00Z.
constexpr double kMarchFirst = 1'709'251'200'000;

// Always sets a finite limit, so the unlimited row has to write its allowance out.
WatchWorkspaceAllowance allowanceOf(std::int64_t limit, const char* month, std::int64_t count) {
    return {.usage = {.month = month, .textMonthlyCount = count},
            .aiTextMonthlyCount = domain::WorkspaceLimitValue::finite(limit)};
}

TEST(WatchWorkspaceAllowanceTest, CountsOnlyTheUsageOfThisUTCMonth) {
    struct Case {
        const char* name;
        std::optional<WatchWorkspaceAllowance> allowance;
        double now;
        std::optional<std::int64_t> remaining;
    };
    // kMarchFirst is the first millisecond of March: one less reads as February, the March count
    // of 5 no longer applies and all 5 remain. At -1 the month is 1969-12, so 5 - 1 leaves 4. NaN
    // matches no month, which leaves the whole limit.
    const std::vector<Case> cases{
        {"no allowance", std::nullopt, kMarchFirst, std::nullopt},
        {"an unlimited limit",
         WatchWorkspaceAllowance{.usage = {.month = "2024-03", .textMonthlyCount = 9},
                                 .aiTextMonthlyCount = domain::WorkspaceLimitValue::unlimited()},
         kMarchFirst, std::nullopt},
        {"all used this month", allowanceOf(5, "2024-03", 5), kMarchFirst, 0},
        {"some used this month", allowanceOf(5, "2024-03", 2), kMarchFirst, 3},
        {"more used than allowed", allowanceOf(5, "2024-03", 7), kMarchFirst, 0},
        {"all used last month", allowanceOf(5, "2024-02", 5), kMarchFirst, 5},
        {"the last millisecond of February", allowanceOf(5, "2024-03", 5), kMarchFirst - 1, 5},
        {"the same month of another year", allowanceOf(5, "2023-03", 5), kMarchFirst, 5},
        {"a month written otherwise", allowanceOf(5, "2024-3", 5), kMarchFirst, 5},
        {"a limit of 0", allowanceOf(0, "2024-02", 0), kMarchFirst, 0},
        {"a limit below 0", allowanceOf(-3, "2024-03", 0), kMarchFirst, 0},
        {"a count below 0", allowanceOf(5, "2024-03", -4), kMarchFirst, 5},
        {"the largest count",
         allowanceOf(std::numeric_limits<std::int64_t>::max(), "2024-03",
                     std::numeric_limits<std::int64_t>::max()),
         kMarchFirst, 0},
        {"a clock before 1970", allowanceOf(5, "1969-12", 1), -1, 4},
        {"a clock that reads no time", allowanceOf(5, "2024-03", 5),
         std::numeric_limits<double>::quiet_NaN(), 5},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(watchRemainingTextExtractions(each.allowance, each.now), each.remaining);
    }
}

}  // namespace quorla::app_composition::watch_workspace_allowance_test
