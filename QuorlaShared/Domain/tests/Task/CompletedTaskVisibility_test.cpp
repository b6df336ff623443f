/*
 * Fixes the order, day counts, raw strings and JSON form of the visibility settings, together with
 * the default.
 */
#include "Domain/Task/CompletedTaskVisibility.h"
#include "Domain/Core/Json.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace quorla::domain {
namespace {

TEST(CompletedTaskVisibilityTest, CasesKeepTheirOrderDaysAndRawValues) {
    // Stops the test on another size, because the loop runs over this list and indexes two local
    // arrays of seven entries.
    ASSERT_EQ(kAllCompletedTaskVisibilities.size(), 7u);
    const char* rawValues[] = {"immediately", "day1", "day3", "day7", "day14", "day30", "never"};
    // Matched to the raw values by index: immediately counts as 0 days, while never has no day
    // count at all.
    const std::optional<std::int64_t> dayCounts[] = {0, 1, 3, 7, 14, 30, std::nullopt};
    for (std::size_t i = 0; i < kAllCompletedTaskVisibilities.size(); ++i) {
        const auto visibility = kAllCompletedTaskVisibilities[i];
        SCOPED_TRACE(rawValues[i]);

        EXPECT_EQ(toRawValue(visibility), rawValues[i]);
        EXPECT_EQ(days(visibility), dayCounts[i]);
        EXPECT_EQ(fromRawValue<CompletedTaskVisibility>(rawValues[i]), visibility);
        EXPECT_EQ(nlohmann::json(visibility), rawValues[i]);
        EXPECT_EQ(nlohmann::json(rawValues[i]).get<CompletedTaskVisibility>(), visibility);
    }
    EXPECT_EQ(defaultCompletedTaskVisibility, CompletedTaskVisibility::day3);
}

// The same unknown string fails in two ways: fromRawValue returns an empty optional, whereas JSON
// decoding throws. A well-formed but undefined name such as day2 is refused too.
TEST(CompletedTaskVisibilityTest, RawValuesAreCaseSensitive) {
    EXPECT_EQ(fromRawValue<CompletedTaskVisibility>("day14"), CompletedTaskVisibility::day14);
    EXPECT_EQ(fromRawValue<CompletedTaskVisibility>("Day14"), std::nullopt);
    EXPECT_EQ(fromRawValue<CompletedTaskVisibility>("day2"), std::nullopt);
    EXPECT_THROW((void)nlohmann::json("Never").get<CompletedTaskVisibility>(),
                 nlohmann::json::exception);
}

}  // namespace
}  // namespace quorla::domain
