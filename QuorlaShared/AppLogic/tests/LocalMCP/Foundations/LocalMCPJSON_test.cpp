/*
 * Exercises the JSON value type from reading through comparing and lookup to writing, and its two
 * bridges to the domain coding and to nlohmann::json. Most tests parse text with the `json` helper
 * and then check the value or the text that `data()` writes. Numbers are held as doubles, which is
 * why whole numbers, minus zero, NaN and infinity get cases of their own.
 */
#include "AppLogic/LocalMCP/Foundations/LocalMCPJSON.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "AppLogic/LocalMCP/Foundations/LocalMCPJSONCoding.h"
#include "Domain/Core/Json.h"
#include "Domain/Time/Instant.h"
#include "LocalMCP/LocalMCPTestJSON.h"

namespace quorla::app_logic {
namespace {

using testing::json;

TEST(LocalMCPJSONTest, ReadsEveryKindAndRefusesWhatIsNotJSON) {
    EXPECT_TRUE(json("null").isNull());
    EXPECT_EQ(json("true").boolean(), true);
    EXPECT_EQ(json("1").number(), 1.0);
    // Kinds are not converted into each other: a number 1 does not read as true.
    EXPECT_EQ(json("1").boolean(), std::nullopt);
    EXPECT_EQ(json("1.5").number(), 1.5);
    EXPECT_EQ(*json(R"("text")").string(), "text");
    EXPECT_EQ(json(R"([1,"a"])"), (LocalMCPJSON(LocalMCPJSONArray{1, "a"})));
    EXPECT_EQ(json("{}"), LocalMCPJSON(LocalMCPJSONObject{}));
    EXPECT_EQ(*json(R"({"a":{"b":2}})")["a"], (LocalMCPJSON(LocalMCPJSONObject{{"b", 2}})));

    // Empty text, cut-off text and a trailing comma are refused, and so is 1e999, which is valid
    // grammar but too large for a double.
    for (const char* text : {"", "{\"a\":", "[1,]", "tru", "1e999"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(LocalMCPJSON::read(text).has_value());
    }
}

// Arguments come from any local process: nesting beyond the reader's bound is refused instead of
// recursing until the stack runs out.
TEST(LocalMCPJSONTest, RefusesNestingDeeperThanTheBoundWithoutCrashing) {
    // Builds arrays inside each other, so depth 2 gives "[[]]". Depth 512 is the last one accepted
    // and 513 the first refused.
    const auto nested = [](std::size_t depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };

    EXPECT_TRUE(LocalMCPJSON::read(nested(512)).has_value());
    EXPECT_FALSE(LocalMCPJSON::read(nested(513)).has_value());
    EXPECT_FALSE(LocalMCPJSON::read(nested(1'000'000)).has_value());
}

TEST(LocalMCPJSONTest, WritesCompactTextWithWholeNumbersAndSortedKeys) {
    struct Case {
        const char* read;
        const char* written;
    };
    // A whole number loses its fraction and minus zero its sign. Keys come out sorted whatever the
    // input order. Quotes, backslashes and control characters are escaped, but "/" and é are
    // written as they are.
    const Case cases[] = {
        {"3", "3"},
        {"3.0", "3"},
        {"-0", "0"},
        {"2.5", "2.5"},
        {R"({ "b" : [1, 2.25], "a" : null })", R"({"a":null,"b":[1,2.25]})"},
        {R"("q\"\\/\u0001é")", "\"q\\\"\\\\/\\u0001é\""},
        {"[true, false, {}]", "[true,false,{}]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        EXPECT_EQ(json(c.read).data(), c.written);
    }
}

TEST(LocalMCPJSONTest, ANumberThatCannotBeWrittenMakesTheWholeTextNull) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();

    // The failure spreads outwards: one NaN member or one infinity in an inner array replaces the
    // complete output, not just that element.
    EXPECT_EQ(LocalMCPJSON(LocalMCPJSONObject{{"a", 1}, {"b", nan}}).data(), "null");
    EXPECT_EQ(LocalMCPJSON(LocalMCPJSONArray{"x", LocalMCPJSONArray{infinity}}).data(), "null");
}

TEST(LocalMCPJSONTest, EqualityNeedsTheSameKindAndEqualPayloads) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        LocalMCPJSON a;
        LocalMCPJSON b;
        bool equal;
    };
    // Texts and keys compare by canonical equivalence, so U+00E9 equals "e" followed by U+0301
    // although their bytes differ. NaN differs from itself, as in IEEE arithmetic, and arrays
    // depend on order while objects do not.
    const Case cases[] = {
        {"number and bool", 1, true, false},
        {"number and text", 1, "1", false},
        {"bool and text", true, "1", false},
        {"zero and minus zero", 0.0, -0.0, true},
        {"NaN and itself", nan, nan, false},
        {"precomposed and decomposed text", "\u00E9", "e\u0301", true},
        {"different texts", "a", "b", false},
        {"null and null", nullptr, nullptr, true},
        {"member order", json(R"({"a":1,"b":[2]})"), json(R"({"b":[2],"a":1})"), true},
        {"equivalent keys", json(R"({"\u00E9":1})"), json(R"({"e\u0301":1})"), true},
        {"extra member", json(R"({"a":1})"), json(R"({"a":1,"b":1})"), false},
        {"array order", json("[1,2]"), json("[2,1]"), false},
        {"array length", json("[1]"), json("[1,1]"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        // Checks the swapped operands too, because equality has to be symmetric: an extra member
        // must count on either side.
        EXPECT_EQ(c.b == c.a, c.equal);
    }
}

TEST(LocalMCPJSONTest, SubscriptFindsMembersOfObjectsOnly) {
    // The key "0" is there to show that lookup goes by name. The array ["zero"] below yields
    // nullptr for "0" instead of its first element.
    const LocalMCPJSON object = json(R"({"0":"zero","\u00E9":1})");

    EXPECT_EQ(*object["0"], LocalMCPJSON("zero"));
    // Lookup follows the same equivalence as equality: the decomposed spelling finds the member
    // stored under the precomposed one.
    EXPECT_EQ(*object["e\u0301"], LocalMCPJSON(1));
    EXPECT_EQ(object["missing"], nullptr);
    for (const char* text : {R"(["zero"])", R"("0")", "null"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(json(text)["0"], nullptr);
    }
}

TEST(LocalMCPJSONTest, EncodesAndDecodesThroughTheDomainCoding) {
    const auto encoded = encoding(domain::Instant{.seconds = 1767225600, .nanoseconds = 5});
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(encoded->data(), R"({"nanoseconds":5,"seconds":1767225600})");

    EXPECT_EQ(decode<domain::Instant>(json(R"({"seconds":3,"nanoseconds":0})")),
              (domain::Instant{.seconds = 3, .nanoseconds = 0}));
    // Decoding does not turn the text "3" into a number, and an absent member is a failure, not a
    // zero.
    EXPECT_FALSE(decode<domain::Instant>(json(R"({"seconds":"3","nanoseconds":0})")).has_value());
    EXPECT_FALSE(decode<domain::Instant>(json(R"({"seconds":3})")).has_value());
}

// Here NaN turns only its own member into null, unlike `data()`, which gives up the whole text.
// Whole values become integers, so code that asks the library for an integer type accepts them.
TEST(LocalMCPJSONTest, HandsWholeNumbersToTheJSONLibraryAsIntegers) {
    const nlohmann::json converted =
        LocalMCPJSON(LocalMCPJSONObject{{"whole", 3}, {"fraction", 0.5}, {"nan", std::nan("")}});

    EXPECT_TRUE(converted["whole"].is_number_integer());
    EXPECT_TRUE(converted["fraction"].is_number_float());
    EXPECT_TRUE(converted["nan"].is_null());
}

}  // namespace
}  // namespace quorla::app_logic
