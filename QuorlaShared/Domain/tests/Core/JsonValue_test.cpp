/*
 * Checks the conversion between nlohmann JSON and JsonValue in both directions, and the equality
 * of JsonValue. Numbers share one case that holds a double, so an integer and a fraction decode
 * alike. Arrays compare by position, objects regardless of the order of their keys.
 */
#include "Domain/Core/JsonValue.h"
#include "Domain/Core/Json.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace quorla::domain {
namespace {

using nlohmann::json;

JsonValue jsonValueFrom(const char* text) {
    return json::parse(text).get<JsonValue>();
}

TEST(JsonValueTest, DecodesEachJsonShapeToItsCaseAndBackToEqualJson) {
    struct Case {
        const char* text;
        JsonValue expected;
    };
    const std::vector<Case> cases = {
        {"null", {JsonValue::Null{}}},
        {"true", {true}},
        {"1", {1.0}},
        {"-2.5", {-2.5}},
        {R"("1")", {std::string("1")}},
        {R"([null,false,[]])",
         {JsonValue::Array{{JsonValue::Null{}}, {false}, {JsonValue::Array{}}}}},
        {R"({"b":{"c":3},"a":"x"})",
         {JsonValue::Object{{"a", {std::string("x")}}, {"b", {JsonValue::Object{{"c", {3.0}}}}}}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        const JsonValue decoded = jsonValueFrom(each.text);

        EXPECT_EQ(decoded, each.expected);
        // This compares values and not text: 1 comes back as the double 1.0, which nlohmann treats
        // as equal to the integer 1.
        EXPECT_EQ(json(decoded), json::parse(each.text));
    }
}

TEST(JsonValueTest, ReadsLargeIntegersAsDoubles) {
    // The input is 2^53 + 1, which lies halfway between two doubles and rounds to the even one,
    // 2^53.
    EXPECT_EQ(jsonValueFrom("9007199254740993"), JsonValue{9007199254740992.0});
}

TEST(JsonValueTest, FailsWithTheObjectErrorForAnyOtherJsonValue) {
    // No JSON text parses to a binary value, so it is built directly to reach the branch where no
    // case fits.
    EXPECT_THROW((void)json::binary({1, 2}).get<JsonValue>(), json::type_error);
}

TEST(JsonValueTest, EqualOnlyInTheSameCaseWithEqualContents) {
    const double nan = std::numeric_limits<double>::quiet_NaN();

    // Doubles keep their usual comparison: the two zeros are equal, and a NaN differs even from
    // itself.
    EXPECT_EQ(JsonValue{0.0}, JsonValue{-0.0});
    EXPECT_NE(JsonValue{nan}, JsonValue{nan});
    EXPECT_NE(JsonValue{1.0}, JsonValue{true});
    EXPECT_NE(JsonValue{1.0}, JsonValue{std::string("1")});
    EXPECT_NE(JsonValue{JsonValue::Null{}}, JsonValue{false});
    EXPECT_EQ(jsonValueFrom(R"({"a":1,"b":[2]})"), jsonValueFrom(R"({"b":[2],"a":1})"));
    EXPECT_NE(jsonValueFrom(R"({"a":1})"), jsonValueFrom(R"({"a":1,"b":2})"));
    EXPECT_NE(jsonValueFrom("[1,2]"), jsonValueFrom("[2,1]"));
    // Strings compare by bytes: precomposed and decomposed e-acute differ.
    EXPECT_NE(JsonValue{std::string("\xC3\xA9")}, JsonValue{std::string("e\xCC\x81")});
}

}  // namespace
}  // namespace quorla::domain
