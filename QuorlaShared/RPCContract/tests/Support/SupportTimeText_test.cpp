/*
 * Checks the text form of instants in UTC, with exactly three fraction digits, and the range of
 * years for which such text exists.
 */
#include "RPCContract/Support/SupportTimeText.h"

#include <gtest/gtest.h>

namespace quorla::rpc_contract {
namespace {

TEST(SupportTimeTextTest, WritesUtcWithThreeFractionDigits) {
    struct TimeTextCase {
        domain::Instant instant;
        const char* millisecond;
    };
    // Nanoseconds count forward from the second, so {-1, 999'999'999} is just before 1970. Extra
    // digits are cut, not rounded; rounding would turn that case into 1970-01-01T00:00:00.000Z.
    const TimeTextCase cases[] = {
        {{0, 0}, "1970-01-01T00:00:00.000Z"},
        {{1'700'000'000, 987'654'321}, "2023-11-14T22:13:20.987Z"},
        {{-1, 999'999'999}, "1969-12-31T23:59:59.999Z"},
        {{951'782'400, 1'000'000}, "2000-02-29T00:00:00.001Z"},
        {{-62'135'596'800, 0}, "0001-01-01T00:00:00.000Z"},
        {{253'402'300'799, 999'000'000}, "9999-12-31T23:59:59.999Z"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.instant.seconds);

        EXPECT_EQ(millisecondTimeText(each.instant), each.millisecond);
    }
}

TEST(SupportTimeTextTest, WritesNothingOutsideTheFourDigitYears) {
    // The first and third instants are both one nanosecond before year 1, the third by way of
    // negative nanoseconds. The last has the largest possible seconds.
    for (const domain::Instant instant :
         {domain::Instant{-62'135'596'801, 999'999'999}, domain::Instant{253'402'300'800, 0},
          domain::Instant{-62'135'596'800, -1}, domain::Instant{INT64_MAX, 999'999'999}}) {
        SCOPED_TRACE(instant.seconds);

        EXPECT_EQ(millisecondTimeText(instant), std::nullopt);
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
