// The root's clocks over a given wall reading, and its identifier generators.
#include "Quorla/Root/RootClocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>

namespace quorla::app {
namespace {

// The row ending in 999.99 tells cutting from rounding: the whole milliseconds stay at
// 1700000000999 and the seconds at 1700000000, where rounding to nearest would give 1700000001000
// and 1700000001. The last row tells the two directions apart: -1500.5 ms is -1.5005 s, which goes
// down to -2, while its milliseconds are cut to -1500.
TEST(RootClocksTest, EachClockRoundsTheWallReadingItsOwnWay) {
    struct Case {
        double reading;
        double fraction;
        std::int64_t whole;
        std::int64_t seconds;
    };
    for (const Case& row : {Case{1700000000123.9, 1700000000123.9, 1700000000123, 1700000000},
                            Case{1700000000999.99, 1700000000999.99, 1700000000999, 1700000000},
                            Case{1700000001000.0, 1700000001000.0, 1700000001000, 1700000001},
                            // Before 1970: whole milliseconds toward zero, seconds downward.
                            Case{-1500.5, -1500.5, -1500, -2}}) {
        SCOPED_TRACE(row.reading);
        const RootWallReading wall = [&row] { return row.reading; };
        EXPECT_DOUBLE_EQ(nowMillisecondsFraction(wall), row.fraction);
        EXPECT_EQ(nowMillisecondsWhole(wall), row.whole);
        EXPECT_EQ(nowSecondsWhole(wall), row.seconds);
    }
}

TEST(RootClocksTest, TheSystemReadingIsTheCurrentTime) {
    // 2023-11-14 and 2100-01-01: a reading in seconds or microseconds falls outside.
    const double now = nowMillisecondsFraction();
    EXPECT_GT(now, 1.7e12);
    EXPECT_LT(now, 4.1e12);
    EXPECT_EQ(nowSecondsWhole(), nowMillisecondsWhole() / 1000);
}

TEST(RootClocksTest, IdentifiersAreNewEachTimeInTheirLetterCase) {
    // The patterns check only grouping and letter case; the version and variant digits are left to
    // the fixed draw in the next test.
    const std::regex lower("^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$");
    const std::regex upper("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$");
    const std::string firstLower = newLowerCaseUUID();
    const std::string secondLower = newLowerCaseUUID();
    const std::string firstUpper = newUpperCaseUUID();
    const std::string secondUpper = newUpperCaseUUID();
    EXPECT_NE(firstLower, secondLower);
    EXPECT_NE(firstUpper, secondUpper);
    for (const std::string& made : {firstLower, secondLower}) {
        EXPECT_TRUE(std::regex_match(made, lower)) << made;
    }
    for (const std::string& made : {firstUpper, secondUpper}) {
        EXPECT_TRUE(std::regex_match(made, upper)) << made;
    }
}

TEST(RootClocksTest, BothCasesSpellTheSameDrawOfTheRandomSource) {
    // A source that returns the same sixteen bytes at each call, so that both spellings start from
    // one draw.
    const rpc_contract::UuidRandomness fixed = [] {
        return rpc_contract::UuidRandomBytes{0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x89,
                                             0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x89};
    };
    // The seventh byte, 0x67, comes out as 47 because its high half is replaced by the version 4.
    // The ninth, 0xAB, is 10101011 in binary and already starts with the variant bits 10, so it
    // comes out unchanged.
    EXPECT_EQ(newUpperCaseUUID(fixed), "ABCDEF01-2345-4789-ABCD-EF0123456789");
    EXPECT_EQ(newLowerCaseUUID(fixed), "abcdef01-2345-4789-abcd-ef0123456789");
}

}  // namespace
}  // namespace quorla::app
