/*
 * Pins down how numbers become text in localized messages and which argument types are accepted.
 * Number formatting is compared with a table of doubles and their exact strings, and l10nString is
 * checked for integers, floats and text. The static assertions on L10nValue run at compile time,
 * so a change to the accepted types stops this test from building.
 */
#include "L10n/Runtime/L10nNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "L10n/Runtime/L10nValue.h"

namespace quorla::l10n {
namespace {

struct NumberCase {
    std::string name;
    double value;
    std::string expected;
};

// Plain digits are used from 1e-6 up to but not including 1e21, and exponent form outside that
// range. Hence 0.000001 stays plain while 1e-7 does not, and a positive exponent gets a plus sign.
// The nextafter rows sit one double below each bound, where rounding the digits too early would
// choose the wrong layout.
TEST(L10nNumberTest, WritesTheShortestDigitsInEcmaScriptLayout) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const std::vector<NumberCase> cases = {
        {"NaN", std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {"infinity", inf, "Infinity"},
        {"negative infinity", -inf, "-Infinity"},
        {"zero", 0.0, "0"},
        {"negative zero", -0.0, "0"},
        {"one", 1, "1"},
        {"negative fraction", -1.5, "-1.5"},
        {"no trailing zero", 100, "100"},
        {"half", 0.5, "0.5"},
        {"one third", 1.0 / 3, "0.3333333333333333"},
        {"fraction", 12345.678, "12345.678"},
        {"lower plain bound", 0.000001, "0.000001"},
        {"negative lower plain bound", -0.000001, "-0.000001"},
        {"largest double below 1e-6", std::nextafter(0.000001, 0.0), "9.999999999999997e-7"},
        {"small plain", 0.00000123, "0.00000123"},
        {"1e-5", 0.00001, "0.00001"},
        {"1e-7", 0.0000001, "1e-7"},
        {"1e15", 1e15, "1000000000000000"},
        {"1e16", 1e16, "10000000000000000"},
        {"21 digits", 1.2345678901234568e20, "123456789012345680000"},
        {"largest double below 1e21", std::nextafter(1e21, 0.0), "999999999999999900000"},
        {"1e21", 1e21, "1e+21"},
        {"large exponent", 1.5e300, "1.5e+300"},
        {"largest finite", std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {"smallest positive", std::numeric_limits<double>::denorm_min(), "5e-324"},
        {"negative exponent form", -1.25e-10, "-1.25e-10"},
    };
    for (const auto& each : cases) {
        // Names the failing row, since all rows share one expectation.
        SCOPED_TRACE(each.name);
        EXPECT_EQ(formatL10nNumber(each.value), each.expected);
    }
}

TEST(L10nValueTest, NumbersPassThroughDoubleAndTextAsItIs) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; it rounds to the even neighbour
    // ending in 992. The 64-bit limits below round to 2^63 and 2^64, whose shortest digits are
    // then padded with zeros.
    EXPECT_EQ(l10nString(std::int64_t{9007199254740993}), "9007199254740992");
    EXPECT_EQ(l10nString(std::numeric_limits<std::int64_t>::max()), "9223372036854776000");
    EXPECT_EQ(l10nString(std::numeric_limits<std::int64_t>::min()), "-9223372036854776000");
    EXPECT_EQ(l10nString(std::numeric_limits<std::uint64_t>::max()), "18446744073709552000");
    // Eight-bit integers are character types in C++, but must be written as numbers.
    EXPECT_EQ(l10nString(std::uint8_t{255}), "255");
    EXPECT_EQ(l10nString(std::int8_t{-128}), "-128");
    EXPECT_EQ(l10nString(1000000), "1000000");
    // Widening 0.1f to double exposes the float's own rounding error, so the result is not "0.1".
    EXPECT_EQ(l10nString(0.1f), "0.10000000149011612");
    EXPECT_EQ(l10nString(3.14f), "3.140000104904175");
    EXPECT_EQ(l10nString(std::string(" {x} ")), " {x} ");
    EXPECT_EQ(l10nString(std::string_view("view")), "view");
    EXPECT_EQ(l10nString("literal"), "literal");
}

static_assert(L10nValue<std::string> && L10nValue<const std::string&> &&
              L10nValue<std::string_view> && L10nValue<const char*> && L10nValue<char[4]>);
// long long is listed beside std::int64_t because on some platforms the two are distinct types.
static_assert(L10nValue<std::int8_t> && L10nValue<std::uint8_t> && L10nValue<std::int16_t> &&
              L10nValue<std::uint16_t> && L10nValue<std::int32_t> && L10nValue<std::uint32_t> &&
              L10nValue<std::int64_t> && L10nValue<std::uint64_t> && L10nValue<long long> &&
              L10nValue<unsigned long long>);
static_assert(L10nValue<float> && L10nValue<double>);
// bool and char are integral types and nullptr converts to const char*, so a looser constraint
// would let them in.
static_assert(!L10nValue<bool> && !L10nValue<char> && !L10nValue<long double> &&
              !L10nValue<char8_t> && !L10nValue<std::nullptr_t> && !L10nValue<std::u16string>);

}  // namespace
}  // namespace quorla::l10n
