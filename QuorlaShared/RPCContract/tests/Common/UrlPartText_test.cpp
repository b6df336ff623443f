/*
 * Checks percent-decoding, percent-encoding with a set of marks to keep for each URL part, and
 * splitting at a separator.
 */
#include "RPCContract/Common/UrlPartText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quorla::rpc_contract {
namespace {

struct DecodeCase {
    std::string text;
    std::string decoded;
};

TEST(UrlPartTextTest, DecodingKeepsTheTextAsWrittenWhenItCannotBeDecoded) {
    // Decoding is all or nothing: one bad escape leaves the whole text unchanged, so "a%zz%41"
    // keeps its valid %41 too. The decoded bytes must also be UTF-8, which rules out the lone lead
    // byte C3 and the encoded surrogate ED A0 80. A plus sign is not read as a space.
    const std::vector<DecodeCase> cases = {
        {"a%2Fb", "a/b"},
        {"%e2%82%ac", "\u20ac"},
        {"a+b", "a+b"},
        {"%", "%"},
        {"a%2", "a%2"},
        {"a%zz%41", "a%zz%41"},
        {"%41%", "%41%"},
        {"%FF", "%FF"},
        {"%C3", "%C3"},
        {"%ED%A0%80", "%ED%A0%80"},
        {"%00", std::string(1, '\0')},
        {"", ""},
    };
    for (const auto& [text, decoded] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(percentDecoded(text), decoded);
    }
}

TEST(UrlPartTextTest, EncodingEscapesEveryByteOutsideTheKeptMarks) {
    // The sample mixes characters that the three mark sets treat differently: a query item escapes
    // & = + but keeps / and ?, a path segment does the reverse, and a fragment keeps all five.
    const std::string text = "a-Z9 /&=+%#?\u00e9";

    EXPECT_EQ(percentEncoded(text, kUrlQueryItemMarks), "a-Z9%20/%26%3D%2B%25%23?%C3%A9");
    EXPECT_EQ(percentEncoded(text, kUrlPathSegmentMarks), "a-Z9%20%2F&=+%25%23%3F%C3%A9");
    EXPECT_EQ(percentEncoded(text, kUrlFragmentMarks), "a-Z9%20/&=+%25%23?%C3%A9");
    EXPECT_EQ(percentDecoded(percentEncoded(text, kUrlPathSegmentMarks)), text);
}

TEST(UrlPartTextTest, SplittingKeepsEmptyPieces) {
    // A separator at either end yields an empty piece there, and empty text yields one empty
    // piece, not none.
    EXPECT_EQ(splitUrlText("a//b", '/'), (std::vector<std::string_view>{"a", "", "b"}));
    EXPECT_EQ(splitUrlText("/a/", '/'), (std::vector<std::string_view>{"", "a", ""}));
    EXPECT_EQ(splitUrlText("", '&'), (std::vector<std::string_view>{""}));
    EXPECT_EQ(splitUrlText("a=b", '&'), (std::vector<std::string_view>{"a=b"}));
}

}  // namespace
}  // namespace quorla::rpc_contract
