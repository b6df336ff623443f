/*
 * Pins down how a dynamically typed display value and its keyed map compare, hash and pass through
 * JSON. The map keeps insertion order for iteration but ignores it for equality and hashing. JSON
 * carries no tag for the value's case, so decoding picks the case from the shape of the JSON, and
 * a timestamp therefore does not survive a round trip as a timestamp.
 */
#include "Domain/Core/StoredDisplayValue.h"
#include "Domain/Core/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quorla::domain {
namespace {

using Value = StoredDisplayValue;

Value text(const char* s) {
    return Value{std::string(s)};
}

TEST(StoredDisplayMapTest, LaterEntryReplacesEarlierInPlace) {
    // The second "a" overwrites the value 1 with 2 but keeps the first one's position, so the keys
    // read a, b and not b, a.
    const StoredDisplayMap map{
        {"a", Value{std::int64_t{1}}}, {"b", text("x")}, {"a", Value{std::int64_t{2}}}};

    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(*map.find("a"), Value{std::int64_t{2}});
    std::vector<std::string> keys;
    for (const auto& entry : map) {
        keys.push_back(entry.key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
}

TEST(StoredDisplayMapTest, LooksUpKeysByteForByte) {
    const StoredDisplayMap map{{"\u00E9", text("precomposed")}};

    // Both spellings display as é, but U+00E9 is the bytes C3 A9 while e with U+0301 is 65 CC 81.
    // No Unicode normalization may make them match.
    EXPECT_EQ(map.find("e\u0301"), nullptr);
    EXPECT_NE(map.find("\u00E9"), nullptr);
    EXPECT_EQ(StoredDisplayMap{}.find("\u00E9"), nullptr);
}

TEST(StoredDisplayMapTest, EqualityAndHashIgnoreOrder) {
    const StoredDisplayMap first{{"a", Value{true}}, {"b", Value{1.5}}};
    const StoredDisplayMap second{{"b", Value{1.5}}, {"a", Value{true}}};
    const StoredDisplayMap different{{"a", Value{true}}, {"b", Value{2.5}}};
    const StoredDisplayMap larger{{"a", Value{true}}, {"b", Value{1.5}}, {"c", Value{}}};

    EXPECT_EQ(first, second);
    EXPECT_EQ(std::hash<StoredDisplayMap>{}(first), std::hash<StoredDisplayMap>{}(second));
    EXPECT_NE(first, different);
    EXPECT_NE(first, larger);
    // Compared in both directions, because a check that looks up just the left side's entries
    // would call the smaller map equal to the larger.
    EXPECT_NE(larger, first);
}

TEST(StoredDisplayValueTest, ComparesByCaseThenPayload) {
    const double nan = std::numeric_limits<double>::quiet_NaN();

    EXPECT_NE(Value{std::int64_t{1}}, Value{1.0});
    EXPECT_EQ(Value{0.0}, Value{-0.0});
    // 0.0 and -0.0 compare equal, so their hashes must agree or unordered containers would treat
    // them as distinct keys.
    EXPECT_EQ(std::hash<Value>{}(Value{0.0}), std::hash<Value>{}(Value{-0.0}));
    EXPECT_NE(Value{nan}, Value{nan});
    EXPECT_NE(Value{}, Value{false});
    EXPECT_EQ((Value{Value::Array{Value{}, text("a")}}), (Value{Value::Array{Value{}, text("a")}}));
    EXPECT_NE((Value{Value::Array{Value{}, text("a")}}), (Value{Value::Array{text("a"), Value{}}}));
}

TEST(StoredDisplayValueTest, DecodesCaseFromJsonShape) {
    struct Case {
        const char* json;
        Value expected;
    };
    // 18446744073709551615 exceeds the int64 maximum, so it is expected as a double, where it
    // rounds to 2^64.
    const Case cases[] = {
        {"true", Value{true}},
        {"1", Value{std::int64_t{1}}},
        {"-9223372036854775808", Value{std::numeric_limits<std::int64_t>::min()}},
        {"18446744073709551615", Value{18446744073709551615.0}},
        {"1.5", Value{1.5}},
        {"\"s\"", text("s")},
        {"[]", Value{Value::Array{}}},
        {"{}", Value{StoredDisplayMap{}}},
        {"null", Value{}},
        {"[1, \"s\", [null]]",
         Value{Value::Array{Value{std::int64_t{1}}, text("s"), Value{Value::Array{Value{}}}}}},
        {R"({"k": {"n": false}})",
         Value{StoredDisplayMap{{"k", Value{StoredDisplayMap{{"n", Value{false}}}}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto decoded = nlohmann::json::parse(c.json).get<Value>();
        EXPECT_EQ(decoded, c.expected);
        // Compares JSON values, not text: the double 2^64 still equals the parsed unsigned integer
        // because nlohmann::json converts mixed number types before comparing.
        EXPECT_EQ(nlohmann::json(decoded), nlohmann::json::parse(c.json));
    }
}

TEST(StoredDisplayValueTest, TimestampReadsBackAsObjectOfIntegers) {
    const Value timestamp{Instant{12, 5}};

    const auto decoded = nlohmann::json(timestamp).get<Value>();

    EXPECT_EQ(decoded, (Value{StoredDisplayMap{{"seconds", Value{std::int64_t{12}}},
                                               {"nanoseconds", Value{std::int64_t{5}}}}}));
    // The instant comes back as a plain map, which is a different case from the timestamp it was
    // written from.
    EXPECT_NE(decoded, timestamp);
}

TEST(StoredDisplayMapTest, DecodingRefusesAnythingButAnObject) {
    for (const char* json : {"[]", "\"s\"", "1", "null"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(nlohmann::json::parse(json).get<StoredDisplayMap>(),
                     nlohmann::json::exception);
        // The same texts are valid for the general value, so the refusal above comes from the
        // map's own decoding.
        EXPECT_NO_THROW(nlohmann::json::parse(json).get<Value>());
    }
}

}  // namespace
}  // namespace quorla::domain
