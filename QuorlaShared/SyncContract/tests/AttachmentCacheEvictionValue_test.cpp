#include "SyncContract/AttachmentCacheEvictionValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace quorla::sync {
namespace {

using nlohmann::json;
using Value = AttachmentCacheEvictionValue;

Value evictionValueFrom(const char* text) {
    return json::parse(text).get<Value>();
}

TEST(AttachmentCacheEvictionValueTest, DecodesEachJsonShapeToItsCaseAndBackToEqualJson) {
    struct Case {
        const char* text;
        Value expected;
    };
    const std::vector<Case> cases = {
        {"null", {Value::Null{}}},
        {"true", {true}},
        {"1", {1.0}},
        {"-2.5", {-2.5}},
        {R"("1")", {std::string("1")}},
        {R"([null,false,[]])", {Value::Array{{Value::Null{}}, {false}, {Value::Array{}}}}},
        {R"({"b":{"c":3},"a":"x"})",
         {Value::Object{{"a", {std::string("x")}}, {"b", {Value::Object{{"c", {3.0}}}}}}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        const Value decoded = evictionValueFrom(each.text);

        EXPECT_EQ(decoded, each.expected);
        EXPECT_EQ(json(decoded), json::parse(each.text));
    }
}

TEST(AttachmentCacheEvictionValueTest, ReadsLargeIntegersAsDoubles) {
    EXPECT_EQ(evictionValueFrom("9007199254740993"), Value{9007199254740992.0});
}

TEST(AttachmentCacheEvictionValueTest, FailsWithTheObjectErrorForAnyOtherJsonValue) {
    EXPECT_THROW((void)json::binary({1, 2}).get<Value>(), json::type_error);
}

TEST(AttachmentCacheEvictionValueTest, EqualOnlyInTheSameCaseWithEqualContents) {
    const double nan = std::numeric_limits<double>::quiet_NaN();

    EXPECT_EQ(Value{0.0}, Value{-0.0});
    EXPECT_NE(Value{nan}, Value{nan});
    EXPECT_NE(Value{1.0}, Value{true});
    EXPECT_NE(Value{1.0}, Value{std::string("1")});
    EXPECT_NE(Value{Value::Null{}}, Value{false});
    EXPECT_EQ(evictionValueFrom(R"({"a":1,"b":[2]})"), evictionValueFrom(R"({"b":[2],"a":1})"));
    EXPECT_NE(evictionValueFrom(R"({"a":1})"), evictionValueFrom(R"({"a":1,"b":2})"));
    EXPECT_NE(evictionValueFrom("[1,2]"), evictionValueFrom("[2,1]"));
    // Strings compare by bytes: precomposed and decomposed e-acute differ.
    EXPECT_NE(Value{std::string("\xC3\xA9")}, Value{std::string("e\xCC\x81")});
}

}  // namespace
}  // namespace quorla::sync
