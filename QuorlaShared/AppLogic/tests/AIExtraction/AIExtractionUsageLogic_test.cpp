#include "AppLogic/AIExtraction/AIExtractionUsageLogic.h"

#include <cmath>
#include <limits>
#include <optional>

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

}  // namespace
}  // namespace quorla::app_logic
