/*
 * Exercises the helpers that read and write JSON members: whole numbers, general numbers, ordered
 * JSON and optional members. Whole numbers are judged by value and not by spelling, so 600.0 reads
 * as 600, while fractions and values out of range are refused. The `require` readers refuse by
 * throwing, whereas wholeInt64 returns nullopt.
 */
#include "Domain/Core/JsonCoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include <cstdint>
#include <vector>

#include "Domain/Time/Instant.h"

namespace quorla::domain {
namespace {

// The rows sit on both sides of the limit: 4294967295 is the largest 32-bit unsigned value and
// 4294967296 the first that does not fit, each written as an integer and with a zero fraction.
TEST(JsonCodingTest, WholeNumberReadersTakeZeroFractionsAndRefuseWhatDoesNotFit) {
    struct Case {
        const char* json;
        bool accepted;
        std::uint32_t value;
    } const cases[] = {
        {"600", true, 600},
        {"600.0", true, 600},
        {"4294967295", true, 4294967295},
        {"4294967295.0", true, 4294967295},
        {"-0.0", true, 0},
        {"600.5", false, 0},
        {"4294967296", false, 0},
        {"4294967296.0", false, 0},
        {"-1", false, 0},
        {"1e300", false, 0},
        {"\"600\"", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto json = nlohmann::json::parse(c.json);
        if (c.accepted) {
            EXPECT_EQ(requireUInt32(json), c.value);
        } else {
            EXPECT_THROW(requireUInt32(json), nlohmann::json::exception);
        }
    }

    // The value 9223372036854775808 is 2^63, one more than the signed 64-bit maximum. The maximum
    // itself has no exact double and rounds up to 2^63, so a range check using "<=" against it as
    // a double would wrongly admit "over". The minimum, -2^63, is exact as a double, so "whole"
    // must be accepted.
    const auto object = nlohmann::json::parse(
        R"({"min":-9223372036854775808,"max":9223372036854775807,"big":9223372036854775808,)"
        R"("whole":-9223372036854775808.0,"over":9223372036854775808.0})");
    EXPECT_EQ(requireInt64(object, "min"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(requireInt64(object, "max"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(requireInt64(object, "whole"), std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(requireInt64(object, "big"), nlohmann::json::exception);
    EXPECT_THROW(requireInt64(object, "over"), nlohmann::json::exception);
    EXPECT_EQ(wholeInt64(object.at("whole")), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(wholeInt64(object.at("over")), std::nullopt);
    EXPECT_EQ(wholeInt64(nlohmann::json("7")), std::nullopt);
    EXPECT_EQ(wholeInt64(nlohmann::json(true)), std::nullopt);
}

TEST(JsonCodingTest, NumberReaderTakesAnyNumberOfEitherJsonType) {
    const auto ordered = nlohmann::ordered_json::parse(R"({"n":7,"x":7.5,"s":"7","b":true})");

    EXPECT_EQ(requireNumber(ordered, "n"), 7.0);
    EXPECT_EQ(requireNumber(ordered, "x"), 7.5);
    EXPECT_EQ(requireNumber(nlohmann::json(ordered), "x"), 7.5);
    // A member of the wrong type and a missing member raise different exceptions, so callers can
    // tell them apart.
    EXPECT_THROW(requireNumber(ordered, "s"), nlohmann::json::type_error);
    EXPECT_THROW(requireNumber(ordered, "b"), nlohmann::json::type_error);
    EXPECT_THROW(requireNumber(ordered, "missing"), nlohmann::json::out_of_range);
}

TEST(JsonCodingTest, OrderedMembersKeepTheValueTheirOwnCodingWrites) {
    // Plain nlohmann::json sorts its keys and would put "nanoseconds" first; the ordered form must
    // keep "seconds" in front.
    const nlohmann::ordered_json member = toOrderedJson(Instant{-5, 7});
    // The 2 must stay a floating-point number, hence "2.0" in the text; storing it as an integer
    // would write "2".
    const nlohmann::ordered_json numbers = toOrderedJson(std::vector<double>{2, 2.5});
    // This is 2^64 - 1, which only an unsigned 64-bit integer holds exactly.
    const nlohmann::ordered_json big = toOrderedJson(std::uint64_t{18446744073709551615U});

    EXPECT_EQ(member.dump(), R"({"seconds":-5,"nanoseconds":7})");
    EXPECT_TRUE(member.at("seconds").is_number_integer());
    EXPECT_EQ(numbers.dump(), "[2.0,2.5]");
    EXPECT_TRUE(big.is_number_unsigned());
    EXPECT_EQ(fromOrderedJson<Instant>(member), (Instant{-5, 7}));
}

TEST(JsonCodingTest, ReadingAnOrderedMemberFailsAsItsOwnCodingDoes) {
    const auto fractional = nlohmann::ordered_json::parse(R"({"seconds":1.5,"nanoseconds":0})");

    EXPECT_THROW(fromOrderedJson<Instant>(fractional), nlohmann::json::exception);
    EXPECT_THROW(fromOrderedJson<Instant>(nlohmann::ordered_json(nullptr)),
                 nlohmann::json::exception);
}

// The fixture holds no state; it only lets the same test body run once for each JSON type.
template <class Json>
class OptionalMemberTest : public ::testing::Test {};

using JsonTypes = ::testing::Types<nlohmann::json, nlohmann::ordered_json>;
TYPED_TEST_SUITE(OptionalMemberTest, JsonTypes);

TYPED_TEST(OptionalMemberTest, MissingAndNullReadAsAbsentAnyOtherValueWithItsOwnCoding) {
    const auto object = TypeParam::parse(
        R"({"null":null,"at":{"seconds":3,"nanoseconds":4},"bad":{"seconds":"3"}})");

    EXPECT_EQ(optionalMember<Instant>(object, "missing"), std::nullopt);
    EXPECT_EQ(optionalMember<Instant>(object, "null"), std::nullopt);
    EXPECT_EQ(optionalMember<Instant>(object, "at"), (Instant{3, 4}));
    // A member that is present but malformed must throw, so that bad data is not mistaken for an
    // absent value.
    EXPECT_THROW((void)optionalMember<Instant>(object, "bad"), nlohmann::json::exception);
}

}  // namespace
}  // namespace quorla::domain
