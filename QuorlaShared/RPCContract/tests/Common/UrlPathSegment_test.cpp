/*
 * Checks that text is escaped into a single URL path segment, or refused when no escaping could
 * keep it as one.
 */
#include "RPCContract/Common/UrlPathSegment.h"

#include <gtest/gtest.h>

namespace quorla::rpc_contract {
namespace {

TEST(UrlPathSegmentTest, KeepsTheUnreservedMarksAndEscapesEveryOtherByteInUpperCaseHex) {
    // The slash must be escaped, or one segment would become two. Non-ASCII text is escaped byte
    // by byte, so C3 A9 gives two escapes.
    const std::pair<std::string, std::string> cases[] = {
        {"Team-42_x", "Team-42_x"},
        {"AZaz09-_.!~*'()", "AZaz09-_.!~*'()"},
        {"a b", "a%20b"},
        {"a/b?c#d%e", "a%2Fb%3Fc%23d%25e"},
        {"x:y@z+&=;,$[]", "x%3Ay%40z%2B%26%3D%3B%2C%24%5B%5D"},
        {"\xC3\xA9", "%C3%A9"},
        {std::string("\0\x7F\r\n", 4), "%00%7F%0D%0A"},
        {"...", "..."},
        {".a", ".a"},
    };
    for (const auto& [text, segment] : cases) {
        SCOPED_TRACE(text);

        EXPECT_EQ(urlPathSegment(text), segment);
    }
}

TEST(UrlPathSegmentTest, RefusesSegmentsAUrlWouldResolveAway) {
    // Dots are unreserved and stay unescaped, so "." and ".." would be taken as path steps; "..."
    // and ".a" have no such meaning and pass above.
    for (const char* text : {"", ".", ".."}) {
        SCOPED_TRACE(text);

        EXPECT_EQ(urlPathSegment(text), std::nullopt);
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
