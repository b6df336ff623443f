#include "Domain/Text/GraphemeLogic.h"

#include <gtest/gtest.h>

namespace quorla::domain {
namespace {

struct GraphemeCase {
    const char* name;
    const char* text;
    std::size_t count;
    std::optional<std::string> first;
};

TEST(GraphemeLogicTest, CountsAndTakesExtendedGraphemeClusters) {
    // Family: man ZWJ woman ZWJ girl ZWJ boy. Flag: regional indicators J and P.
    const char* family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    const GraphemeCase cases[] = {
        {"empty", "", 0, std::nullopt},
        {"combining accent", "e\u0301", 1, "e\u0301"},
        {"zwj family", family, 1, family},
        {"flag then letter", "\U0001F1EF\U0001F1F5x", 2, "\U0001F1EF\U0001F1F5"},
        {"two flags", "\U0001F1EF\U0001F1F5\U0001F1FA\U0001F1F8", 2, "\U0001F1EF\U0001F1F5"},
        {"skin tone", "\U0001F44D\U0001F3FDab", 3, "\U0001F44D\U0001F3FD"},
        {"crlf is one", "\r\nx", 2, "\r\n"},
        {"hangul jamo", "\u1100\u1161\u11A8", 1, "\u1100\u1161\u11A8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GraphemeLogic::countGraphemes(c.text), c.count);
        EXPECT_EQ(GraphemeLogic::firstGrapheme(c.text), c.first);
    }
}

}  // namespace
}  // namespace quorla::domain
