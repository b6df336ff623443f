/*
 * Runs a table of millisecond clock readings through the conversion to whole seconds plus
 * nanoseconds, covering fractions, times before 1970, rounding and non-finite input.
 */
#include "AppComposition/TaskDetail/TaskDetailClockReading.h"

#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::app_composition {
namespace {

TEST(TaskDetailClockReadingTest, KeepsTheFractionAndNeverGivesNegativeNanoseconds) {
    struct Case {
        const char* name;
        double milliseconds;
        // Empty where the reading has no instant at all.
        std::optional<domain::Instant> expected;
    };
    // Seconds round down, not towards zero, so that the nanoseconds stay in 0 to 999,999,999. For
    // -1500 ms the floor of -1.5 is second -2, and the rest of 500 ms becomes 500,000,000 ns.
    const std::vector<Case> cases{
        {"a fraction of a millisecond", 2500.5,
         domain::Instant{.seconds = 2, .nanoseconds = 500500000}},
        {"the epoch", 0, domain::Instant{.seconds = 0, .nanoseconds = 0}},
        {"half a millisecond before 1970", -0.5,
         domain::Instant{.seconds = -1, .nanoseconds = 999500000}},
        {"a second and a half before 1970", -1500,
         domain::Instant{.seconds = -2, .nanoseconds = 500000000}},
        // 1000 − 1e-14 is 1000 as a double: the rest is a whole second.
        {"a rest that rounds to a whole second", -1e-14,
         domain::Instant{.seconds = 0, .nanoseconds = 0}},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {"infinite", std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(instantOfClockReading(row.milliseconds), row.expected);
    }
}

}  // namespace
}  // namespace quorla::app_composition
