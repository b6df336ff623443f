/*
 * Checks the arithmetic behind the monthly extraction allowance. A time in milliseconds gives the
 * UTC month's key and the start of the next month, and the key decides whether stored counts still
 * apply when the remaining allowance is worked out. Times that are not finite give no value for
 * either the key or the reset.
 */
#include "AppLogic/AIExtraction/AIExtractionUsageLogic.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace quorla::app_logic {
namespace {

TEST(AIExtractionUsageLogicTest, TheResetIsMidnightUTCOnTheFirstOfTheNextMonth) {
    struct ResetCase {
        const char* name;
        double now;
        std::optional<double> reset;
    };
    // 2025-01-31T23:59:59.999Z, 2025-02-01T00:00:00Z, 2024-02-29T12:00:00Z, 2025-12-15T00:00:00Z,
    // 1969-12-31T23:59:59.999Z.
    const ResetCase cases[] = {
        {"the last millisecond of January", 1738367999999.0, 1738368000000.0},
        {"midnight on a first belongs to its own month", 1738368000000.0, 1740787200000.0},
        {"a leap day", 1709208000000.0, 1709251200000.0},
        {"December runs into the next year", 1765756800000.0, 1767225600000.0},
        {"before 1970", -1.0, 0.0},
        {"not finite", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {"past the year 9999", 253402300800000.0, std::nullopt},
    };
    for (const ResetCase& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(AIExtractionUsageLogic::nextMonthlyReset(each.now), each.reset);
    }
}

TEST(AIExtractionUsageLogicTest, TheMonthKeyIsTheUTCMonthWithFourAndTwoDigits) {
    struct MonthCase {
        const char* name;
        double now;
        std::optional<std::string> key;
    };
    // The year is padded to four digits, as "0001-01" shows. Rounding toward zero would put the
    // time -1 in January 1970 instead of December 1969.
    const MonthCase cases[] = {
        {"the last millisecond of January", 1738367999999.0, "2025-01"},
        {"midnight on a first", 1738368000000.0, "2025-02"},
        {"December", 1765756800000.0, "2025-12"},
        {"before 1970", -1.0, "1969-12"},
        {"the year 1", -62135596800000.0, "0001-01"},
        {"not finite", std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const MonthCase& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(AIExtractionUsageLogic::monthKey(each.now), each.key);
    }
}

TEST(AIExtractionUsageLogicTest, WhatIsLeftIsTheModesLimitLessThisMonthsCount) {
    using domain::WorkspaceAIExtractionUsage;
    using domain::WorkspaceLimitValue;
    // 2026-01-15T00:00:00Z.
    constexpr double kJanuary = 1768435200000.0;
    // Leaves out the entry of a limit that is not given, so a missing limit can be tested apart
    // from one that is present and unlimited.
    const auto limits = [](std::optional<WorkspaceLimitValue> text,
                           std::optional<WorkspaceLimitValue> images) {
        domain::WorkspaceLimits result;
        if (text) {
            result.values.emplace("aiTextMonthlyCount", *text);
        }
        if (images) {
            result.values.emplace("aiImageMonthlyCount", *images);
        }
        return result;
    };
    // The two records hold the same counts and differ only in the month, so a different result can
    // come only from the month comparison.
    const WorkspaceAIExtractionUsage january{
        .month = "2026-01", .textMonthlyCount = 3, .imageMonthlyCount = 4};
    const WorkspaceAIExtractionUsage december{
        .month = "2025-12", .textMonthlyCount = 3, .imageMonthlyCount = 4};
    struct RemainingCase {
        const char* name;
        domain::WorkspaceLimits limits;
        std::optional<WorkspaceAIExtractionUsage> usage;
        AIExtractionMode mode;
        std::int64_t remaining;
    };
    const auto finite = WorkspaceLimitValue::finite;
    // Text uses its own count: 30 - 3 = 27. Photo and file share the image count: 50 - 4 = 46.
    // December's counts do not apply in January, so the full 30 remain. A count above the limit, 2
    // - 3, gives 0 and not -1. The smallest 64-bit limit must also give 0, although subtracting 3
    // from it directly would overflow. A missing limit and an unlimited one both give the same
    // constant.
    const RemainingCase cases[] = {
        {"text this month", limits(finite(30), finite(50)), january, AIExtractionMode::text, 27},
        {"photos count images", limits(finite(30), finite(50)), january, AIExtractionMode::photo,
         46},
        {"files count images", limits(finite(30), finite(50)), january, AIExtractionMode::file, 46},
        {"last month's counts are nothing used", limits(finite(30), finite(50)), december,
         AIExtractionMode::text, 30},
        {"no usage", limits(finite(30), finite(50)), std::nullopt, AIExtractionMode::photo, 50},
        {"used up", limits(finite(3), finite(50)), january, AIExtractionMode::text, 0},
        {"past the limit", limits(finite(2), finite(50)), january, AIExtractionMode::text, 0},
        {"a negative limit", limits(finite(std::numeric_limits<std::int64_t>::min()), finite(1)),
         january, AIExtractionMode::text, 0},
        {"no text limit", limits(std::nullopt, finite(50)), january, AIExtractionMode::text,
         AIExtractionUsageLogic::kAllowanceWithoutLimit},
        {"no image limit", limits(finite(30), WorkspaceLimitValue::unlimited()), january,
         AIExtractionMode::file, AIExtractionUsageLogic::kAllowanceWithoutLimit},
    };
    for (const RemainingCase& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(AIExtractionUsageLogic::remaining(each.limits, each.usage, each.mode, kJanuary),
                  each.remaining);
    }
}

}  // namespace
}  // namespace quorla::app_logic
