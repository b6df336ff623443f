/*
 * Checks how a visibility setting and the current instant give a cutoff instant, including the
 * setting without one and the lower end of the 64-bit range.
 */
#include "Domain/Task/CompletedTaskVisibilityLogic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace quorla::domain {
namespace {

using CompletedTaskVisibilityLogic::cutoff;

constexpr Instant kVisibilityNow{1'000'000, 5};

// Each day takes off 86400 seconds and leaves the 5 nanoseconds alone: day1 gives 1000000 - 86400
// = 913600. Results may be negative, as with day14, and never gives no cutoff.
TEST(CompletedTaskVisibilityLogicTest, SubtractsTheHidingDelayFromWholeSecondsOnly) {
    struct Case {
        CompletedTaskVisibility visibility;
        std::optional<Instant> expected;
    };
    for (const auto& c : {Case{CompletedTaskVisibility::immediately, kVisibilityNow},
                          Case{CompletedTaskVisibility::day1, Instant{913'600, 5}},
                          Case{CompletedTaskVisibility::day3, Instant{740'800, 5}},
                          Case{CompletedTaskVisibility::day7, Instant{395'200, 5}},
                          Case{CompletedTaskVisibility::day14, Instant{-209'600, 5}},
                          Case{CompletedTaskVisibility::day30, Instant{-1'592'000, 5}},
                          Case{CompletedTaskVisibility::never, std::nullopt}}) {
        SCOPED_TRACE(toRawValue(c.visibility));
        EXPECT_EQ(cutoff(c.visibility, kVisibilityNow), c.expected);
    }
}

// One second too few would go below the minimum, so the result is clamped and its nanoseconds drop
// to 0. An exact landing on the minimum keeps its 7.
TEST(CompletedTaskVisibilityLogicTest, AStoredInstantNearTheInt64MinimumGivesTheEarliestInstant) {
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();

    EXPECT_EQ(cutoff(CompletedTaskVisibility::day1, Instant{kMin + 86'399, 7}), (Instant{kMin, 0}));
    EXPECT_EQ(cutoff(CompletedTaskVisibility::day1, Instant{kMin + 86'400, 7}), (Instant{kMin, 7}));
}

}  // namespace
}  // namespace quorla::domain
