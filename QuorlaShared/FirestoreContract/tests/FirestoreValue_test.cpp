/*
 * Checks the document value type: how numbers choose between the integer and double cases, how
 * equality and hashing treat each case, and how values travel to and from JSON. JSON keeps less
 * than the value does, so integers are written as doubles and become integers again on reading,
 * while timestamps come back as plain maps. Map equality ignores member order, so the tests that
 * care about order compare key lists or dumped text instead.
 */
#include "FirestoreContract/FirestoreValue.h"

#include <gtest/gtest.h>

#include <limits>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::firestore {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// Fixes the integer case through the parameter type, whatever the type of the literal passed in.
FirestoreValue integer(std::int64_t value) {
    return FirestoreValue{value};
}

TEST(FirestoreValueTest, NumberMakesWholeValuesInRangeIntegers) {
    struct Case {
        const char* name;
        double input;
        FirestoreValue expected;
    };
    // The integer range is -2^63 up to but not including 2^63. The largest 64-bit integer, 2^63 -
    // 1, has no exact double and rounds up to 2^63, so the upper limit must be exclusive. Doubles
    // just below -2^63 are 2048 apart, which makes -9223372036854777856.0 the nearest value that
    // no longer fits.
    const Case cases[] = {
        {"three", 3.0, integer(3)},
        {"negative zero", -0.0, integer(0)},
        {"fraction", 2.5, FirestoreValue{2.5}},
        {"smallest 64-bit", -9223372036854775808.0, integer(kInt64Min)},
        {"2^63", 9223372036854775808.0, FirestoreValue{9223372036854775808.0}},
        {"below -2^63", -9223372036854777856.0, FirestoreValue{-9223372036854777856.0}},
        {"infinity", kInfinity, FirestoreValue{kInfinity}},
        {"minus infinity", -kInfinity, FirestoreValue{-kInfinity}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FirestoreValue::number(c.input), c.expected);
    }
    // Kept out of the table because NaN never equals itself, so only the case can be checked.
    EXPECT_TRUE(FirestoreValue::number(kNaN).is<double>());
}

TEST(FirestoreValueTest, EqualityNeedsTheSameCase) {
    // The case is part of the value: integer 1 and double 1.0 differ, although number(1.0) would
    // give the integer.
    EXPECT_NE(integer(1), FirestoreValue{1.0});
    EXPECT_NE(FirestoreValue{kNaN}, FirestoreValue{kNaN});
    EXPECT_EQ(FirestoreValue{0.0}, FirestoreValue{-0.0});
    // Equal values must hash alike, yet the two zeros have different bits, so hashing the raw bits
    // of a double would break this.
    EXPECT_EQ(std::hash<FirestoreValue>{}(FirestoreValue{0.0}),
              std::hash<FirestoreValue>{}(FirestoreValue{-0.0}));
    // The same visible letter as one code point and as "e" with a combining accent: text is
    // compared without Unicode normalization.
    EXPECT_NE(FirestoreValue{"\u00E9"}, FirestoreValue{"e\u0301"});
    EXPECT_NE(FirestoreValue{false}, integer(0));
    EXPECT_EQ(FirestoreValue{}, FirestoreValue{FirestoreNull{}});
    EXPECT_EQ((FirestoreValue{FirestoreArray{integer(1), FirestoreValue{"a"}}}),
              (FirestoreValue{FirestoreArray{integer(1), FirestoreValue{"a"}}}));
    EXPECT_NE((FirestoreValue{FirestoreArray{integer(1)}}),
              (FirestoreValue{FirestoreArray{integer(1), integer(1)}}));
}

TEST(FirestoreValueTest, HashFollowsStructureAndCase) {
    const std::hash<FirestoreValue> hash;
    const FirestoreValue list{FirestoreArray{integer(1)}};
    // The two maps hold the same members in opposite order. They compare equal, so their hashes
    // may not depend on insertion order either.
    const FirestoreValue listThenNull{FirestoreMap{{"a", list}, {"b", FirestoreValue{}}}};
    const FirestoreValue nullThenList{FirestoreMap{{"b", FirestoreValue{}}, {"a", list}}};

    EXPECT_EQ(listThenNull, nullThenList);
    EXPECT_EQ(hash(listThenNull), hash(nullThenList));
    // Unequal values are allowed to collide in a hash, so these checks ask for more than the
    // contract of std::hash: the case, and below it the element boundaries of ["ab"] against ["a",
    // "b"], must affect the result.
    EXPECT_NE(hash(integer(1)), hash(FirestoreValue{1.0}));
    EXPECT_NE(hash(FirestoreValue{true}), hash(FirestoreValue{false}));
    EXPECT_NE(hash(FirestoreValue{FirestoreArray{FirestoreValue{"ab"}}}),
              hash(FirestoreValue{FirestoreArray{FirestoreValue{"a"}, FirestoreValue{"b"}}}));
}

TEST(FirestoreValueTest, NumberValueReadsBothNumberCases) {
    // The input is 2^53 + 1, which no double can hold, so it rounds to 2^53. Reading an integer
    // through numberValue can therefore lose its last digits.
    EXPECT_EQ(integer(9007199254740993).numberValue(), 9007199254740992.0);
    EXPECT_EQ(FirestoreValue{2.5}.numberValue(), 2.5);
    EXPECT_EQ(FirestoreValue{"1"}.numberValue(), std::nullopt);
    EXPECT_EQ(FirestoreValue{}.numberValue(), std::nullopt);
}

TEST(FirestoreValueTest, MapViewTurnsTimestampsIntoNanosecondsThenSeconds) {
    const auto timestamp = FirestoreTimestampValue::create(10, 5).value();
    const FirestoreMap body{{"k", FirestoreValue{"v"}}};

    const auto view = firestoreMapValue(FirestoreValue{timestamp});

    ASSERT_TRUE(view.has_value());
    // The view lists nanoseconds first, the reverse of the JSON form, which writes seconds first.
    // Code that enumerates the view sees this order.
    EXPECT_EQ(view->keys(), (std::vector<std::string>{"nanoseconds", "seconds"}));
    EXPECT_EQ(*view->find("nanoseconds"), integer(5));
    EXPECT_EQ(*view->find("seconds"), integer(10));
    EXPECT_EQ(firestoreMapValue(FirestoreValue{body}), body);
    // Only maps and timestamps have a map view. An empty array or a null gives nullopt, not an
    // empty map.
    EXPECT_EQ(firestoreMapValue(FirestoreValue{FirestoreArray{}}), std::nullopt);
    EXPECT_EQ(firestoreMapValue(FirestoreValue{}), std::nullopt);
}

TEST(FirestoreValueTest, StructuredFormWritesIntegersAsDoublesAndReadsThemBack) {
    const auto timestamp = FirestoreTimestampValue::create(100, 5).value();
    const FirestoreValue value{FirestoreMap{
        {"n", integer(7)},
        {"list", FirestoreValue{FirestoreArray{FirestoreValue{2.5}, FirestoreValue{}}}},
        {"at", FirestoreValue{timestamp}},
        {"ok", FirestoreValue{true}},
    }};

    const nlohmann::json json = value;

    // Checked separately because the library treats 7 and 7.0 as equal, so the comparison below
    // would pass for either number type.
    EXPECT_TRUE(json["n"].is_number_float());
    EXPECT_EQ(json, nlohmann::json::parse(
                        R"({"n":7.0,"list":[2.5,null],"at":{"seconds":100,"nanoseconds":5},
                            "ok":true})"));
    // Differs from the value written only at "at": JSON has no mark for a timestamp, so it reads
    // back as a map of two integers. The 7.0 returns to integer 7 because whole doubles become
    // integers on decoding.
    const FirestoreValue expected{FirestoreMap{
        {"n", integer(7)},
        {"list", FirestoreValue{FirestoreArray{FirestoreValue{2.5}, FirestoreValue{}}}},
        {"at",
         FirestoreValue{FirestoreMap{{"seconds", integer(100)}, {"nanoseconds", integer(5)}}}},
        {"ok", FirestoreValue{true}},
    }};
    EXPECT_EQ(json.get<FirestoreValue>(), expected);
    EXPECT_EQ(nlohmann::json::parse("3.0").get<FirestoreValue>(), integer(3));
    EXPECT_THROW(nlohmann::json::parse("[]").get<FirestoreMap>(), nlohmann::json::exception);
}

TEST(FirestoreValueTest, DecodingOrderedJsonKeepsMemberOrderAtEveryLevel) {
    const auto json = nlohmann::ordered_json::parse(R"({"z":{"y":1,"b":[{"q":2,"c":3}]},"a":4})");

    const auto map = json.get<FirestoreMap>();

    // Neither "z" before "a" nor the inner orders are alphabetical, so a decoding step that passed
    // through a sorted object would be noticed.
    EXPECT_EQ(map.keys(), (std::vector<std::string>{"z", "a"}));
    const auto* inner = map.find("z")->getIf<FirestoreMap>();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->keys(), (std::vector<std::string>{"y", "b"}));
    EXPECT_EQ(inner->find("b")->getIf<FirestoreArray>()->front().getIf<FirestoreMap>()->keys(),
              (std::vector<std::string>{"q", "c"}));
    EXPECT_THROW(nlohmann::ordered_json::parse("[]").get<FirestoreMap>(),
                 nlohmann::json::exception);
}

TEST(FirestoreValueTest, OrderedStructuredFormKeepsEnumerationOrderAndSecondsFirst) {
    const auto timestamp = FirestoreTimestampValue::create(100, 5).value();
    // Keys that spell whole numbers are written first in numeric order, so "2" precedes "10"
    // although it was added later and sorts after it as text. The others keep insertion order, and
    // so does the nested map with "z" before "a".
    const FirestoreMap body{
        {"n", integer(7)},
        {"10", FirestoreValue{true}},
        {"list", FirestoreValue{FirestoreArray{FirestoreValue{timestamp}}}},
        {"2", FirestoreValue{}},
        {"at", FirestoreValue{timestamp}},
        {"b", FirestoreValue{FirestoreMap{{"z", integer(1)}, {"a", integer(2)}}}},
    };
    const std::string expected =
        R"({"2":null,"10":true,"n":7.0,"list":[{"seconds":100,"nanoseconds":5}],)"
        R"("at":{"seconds":100,"nanoseconds":5},"b":{"z":1.0,"a":2.0}})";

    EXPECT_EQ(nlohmann::ordered_json(body).dump(), expected);
    // A value type holding a document value codes it through the shared ordered helper.
    EXPECT_EQ(domain::toOrderedJson(FirestoreValue{body}).dump(), expected);
    // Map equality ignores order, so this checks the content that was read back; the order is
    // covered by the text comparisons above.
    EXPECT_EQ(domain::fromOrderedJson<FirestoreMap>(nlohmann::ordered_json(body)),
              (FirestoreMap{
                  {"n", integer(7)},
                  {"10", FirestoreValue{true}},
                  {"list", FirestoreValue{FirestoreArray{FirestoreValue{FirestoreMap{
                               {"seconds", integer(100)}, {"nanoseconds", integer(5)}}}}}},
                  {"2", FirestoreValue{}},
                  {"at", FirestoreValue{FirestoreMap{{"seconds", integer(100)},
                                                     {"nanoseconds", integer(5)}}}},
                  {"b", FirestoreValue{FirestoreMap{{"z", integer(1)}, {"a", integer(2)}}}},
              }));
}

}  // namespace
}  // namespace quorla::firestore
