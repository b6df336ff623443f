/*
 * Pins how AttachmentCacheEvictionValue is read from and written to JSON, and when two values
 * count as equal. JSON texts go through evictionValueFrom, which parses and converts in one step,
 * and the results are compared with values built by hand or with each other. The tests share no
 * state.
 */
#include "SyncContract/AttachmentCacheEvictionValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace quorla::sync {
namespace {

using nlohmann::json;
using EvictionValue = AttachmentCacheEvictionValue;

EvictionValue evictionValueFrom(const char* text) {
    return json::parse(text).get<EvictionValue>();
}

TEST(AttachmentCacheEvictionValueTest, DecodesEachJsonShapeToItsCaseAndBackToEqualJson) {
    struct Case {
        const char* text;
        EvictionValue expected;
    };
    // The rows for 1, true and "1" show that the JSON type alone picks the case, with no
    // conversion between number, boolean and string.
    const std::vector<Case> cases = {
        {"null", {EvictionValue::Null{}}},
        {"true", {true}},
        {"1", {1.0}},
        {"-2.5", {-2.5}},
        {R"("1")", {std::string("1")}},
        {R"([null,false,[]])",
         {EvictionValue::Array{{EvictionValue::Null{}}, {false}, {EvictionValue::Array{}}}}},
        {R"({"b":{"c":3},"a":"x"})",
         {EvictionValue::Object{{"a", {std::string("x")}},
                                {"b", {EvictionValue::Object{{"c", {3.0}}}}}}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        const EvictionValue decoded = evictionValueFrom(each.text);

        EXPECT_EQ(decoded, each.expected);
        // Compares JSON values rather than texts, so neither the key order of the last row nor an
        // integer 1 coming back as 1.0 makes a difference.
        EXPECT_EQ(json(decoded), json::parse(each.text));
    }
}

TEST(AttachmentCacheEvictionValueTest, ReadsLargeIntegersAsDoubles) {
    // The input is 2^53 + 1. From 2^53 on, doubles lie two apart, so it falls halfway between
    // neighbours and rounds to the even one, 9007199254740992.
    EXPECT_EQ(evictionValueFrom("9007199254740993"), EvictionValue{9007199254740992.0});
}

TEST(AttachmentCacheEvictionValueTest, FailsWithTheObjectErrorForAnyOtherJsonValue) {
    // JSON text cannot express a binary value, so it is built directly instead of going through
    // evictionValueFrom.
    EXPECT_THROW((void)json::binary({1, 2}).get<EvictionValue>(), json::type_error);
}

TEST(AttachmentCacheEvictionValueTest, EqualOnlyInTheSameCaseWithEqualContents) {
    const double nan = std::numeric_limits<double>::quiet_NaN();

    // Numbers follow floating-point equality: the two zeros are equal, and a NaN differs even from
    // itself.
    EXPECT_EQ(EvictionValue{0.0}, EvictionValue{-0.0});
    EXPECT_NE(EvictionValue{nan}, EvictionValue{nan});
    EXPECT_NE(EvictionValue{1.0}, EvictionValue{true});
    EXPECT_NE(EvictionValue{1.0}, EvictionValue{std::string("1")});
    EXPECT_NE(EvictionValue{EvictionValue::Null{}}, EvictionValue{false});
    // Key order does not count for objects, while element order does for arrays, as the [1,2] and
    // [2,1] check shows.
    EXPECT_EQ(evictionValueFrom(R"({"a":1,"b":[2]})"), evictionValueFrom(R"({"b":[2],"a":1})"));
    EXPECT_NE(evictionValueFrom(R"({"a":1})"), evictionValueFrom(R"({"a":1,"b":2})"));
    EXPECT_NE(evictionValueFrom("[1,2]"), evictionValueFrom("[2,1]"));
    // Strings compare by bytes: precomposed and decomposed e-acute differ.
    EXPECT_NE(EvictionValue{std::string("\xC3\xA9")}, EvictionValue{std::string("e\xCC\x81")});
}

}  // namespace
}  // namespace quorla::sync
