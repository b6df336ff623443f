/*
 * Checks that text is counted and cut by extended grapheme clusters, the units a reader sees as
 * one character, rather than by bytes or scalars. Counting, taking the first cluster and taking
 * several leading ones are each tried on sequences that a scalar-based cut would split.
 */
#include "Domain/Text/GraphemeLogic.h"

#include <gtest/gtest.h>

#include <string>

namespace quorla::domain {
namespace {

// An absent first cluster is nullopt, which keeps empty text apart from a cluster that is an empty
// string.
struct GraphemeCase {
    const char* name;
    const char* text;
    std::size_t count;
    std::optional<std::string> first;
};

TEST(GraphemeLogicTest, CountsAndTakesExtendedGraphemeClusters) {
    // Family: man ZWJ woman ZWJ girl ZWJ boy. Flag: regional indicators J and P.
    const char* family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    // Regional indicators pair up from the left, so four of them make two flags. A skin tone joins
    // the emoji before it, which makes the thumb, a and b three clusters.
    const GraphemeCase cases[] = {
        {.name = "empty", .text = "", .count = 0, .first = std::nullopt},
        {.name = "combining accent", .text = "e\u0301", .count = 1, .first = "e\u0301"},
        {.name = "zwj family", .text = family, .count = 1, .first = family},
        {.name = "flag then letter",
         .text = "\U0001F1EF\U0001F1F5x",
         .count = 2,
         .first = "\U0001F1EF\U0001F1F5"},
        {.name = "two flags",
         .text = "\U0001F1EF\U0001F1F5\U0001F1FA\U0001F1F8",
         .count = 2,
         .first = "\U0001F1EF\U0001F1F5"},
        {.name = "skin tone",
         .text = "\U0001F44D\U0001F3FDab",
         .count = 3,
         .first = "\U0001F44D\U0001F3FD"},
        {.name = "crlf is one", .text = "\r\nx", .count = 2, .first = "\r\n"},
        {.name = "hangul jamo",
         .text = "\u1100\u1161\u11A8",
         .count = 1,
         .first = "\u1100\u1161\u11A8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GraphemeLogic::countGraphemes(c.text), c.count);
        EXPECT_EQ(GraphemeLogic::firstGrapheme(c.text), c.first);
    }
}

TEST(GraphemeLogicTest, TakesLeadingClustersWithoutSplittingOne) {
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    const std::string text = "e\u0301" + family + "xy";
    struct Case {
        std::size_t count;
        std::string expected;
    };
    // The text has four clusters: the accented e, the family, x and y. Asking for five therefore
    // returns it whole.
    const Case cases[] = {
        {0, ""},   {1, "e\u0301"}, {2, "e\u0301" + family}, {3, "e\u0301" + family + "x"},
        {4, text}, {5, text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(GraphemeLogic::firstGraphemes(text, c.count), c.expected);
    }
    EXPECT_EQ(GraphemeLogic::firstGraphemes("", 3), "");
    // The literal is split because a hex escape would swallow the b. The bad byte becomes U+FFFD
    // and counts as a cluster, so two clusters end before b.
    EXPECT_EQ(GraphemeLogic::firstGraphemes("a\xFF"
                                            "b",
                                            2),
              "a\uFFFD");
}

}  // namespace
}  // namespace quorla::domain
