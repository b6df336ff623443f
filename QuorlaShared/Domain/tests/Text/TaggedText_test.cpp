/*
 * Checks a string wrapper whose tag type makes each use a distinct type. Unlike CanonicalText, it
 * compares and hashes the bytes as they are, so composed and decomposed spellings remain two
 * values. In JSON it is a bare string, and objects and numbers are refused.
 */
#include "Domain/Text/TaggedText.h"
#include "Domain/Core/Json.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <unordered_set>

namespace quorla::domain {
namespace {

using Text = TaggedText<struct TestTextTag>;
using OtherText = TaggedText<struct OtherTestTextTag>;

static_assert(!std::is_convertible_v<Text, OtherText>, "each tag is a type of its own");

TEST(TaggedTextTest, ComparesAndHashesBytesWithoutNormalisation) {
    // Three entries go in and two remain: the repeated U+00E9 merges, the decomposed form does
    // not.
    const std::unordered_set<Text> texts{Text{"\u00E9"}, Text{"e\u0301"}, Text{"\u00E9"}};

    EXPECT_NE(Text{"\u00E9"}, Text{"e\u0301"});
    EXPECT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts.contains(Text{"e\u0301"}));
    EXPECT_FALSE(texts.contains(Text{"E\u0301"}));
}

TEST(TaggedTextTest, CodesAsABareStringInPlainAndOrderedJson) {
    const nlohmann::json plain = Text{"e\u0301"};
    const nlohmann::ordered_json ordered = Text{""};

    EXPECT_EQ(plain, nlohmann::json("e\u0301"));
    EXPECT_EQ(ordered, nlohmann::ordered_json(""));
    EXPECT_EQ(plain.get<Text>(), Text{"e\u0301"});
    // An empty text is a valid value and survives the round trip.
    EXPECT_EQ(ordered.get<Text>(), Text{""});
    EXPECT_THROW(nlohmann::json::parse(R"({"value":"a"})").get<Text>(), nlohmann::json::exception);
    EXPECT_THROW(nlohmann::json(1).get<Text>(), nlohmann::json::exception);
}

}  // namespace
}  // namespace quorla::domain
