/*
 * Checks a range-and-integrality test on doubles against a table that mixes ordinary numbers with
 * the edge values of floating point.
 */
#include "Domain/Core/NumberChecks.h"

#include <gtest/gtest.h>

#include <limits>

namespace quorla::domain {
namespace {

TEST(NumberChecksTest, AcceptsOnlyFiniteIntegralValuesInRange) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Bounds are inclusive: 0 and kMaximumSafeInteger pass, while one step beyond either is
    // refused. -0.0 passes because it compares equal to 0.
    struct Case {
        double value;
        bool accepted;
    } const cases[] = {{0, true},
                       {-0.0, true},
                       {kMaximumSafeInteger, true},
                       {1.5, false},
                       {kMaximumSafeInteger + 1, false},
                       {-1, false},
                       {nan, false},
                       {infinity, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(isIntegralWithin(c.value, 0, kMaximumSafeInteger), c.accepted);
    }
}

}  // namespace
}  // namespace quorla::domain
