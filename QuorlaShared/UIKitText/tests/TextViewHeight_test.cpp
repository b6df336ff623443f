/*
 * Checks the height of a text view: insets plus used height, rounded up, held between a minimum
 * and a cap given in lines, with scrolling once the content exceeds the cap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "UIKitText/TextViewHeight.h"

namespace quorla::uikit_text {
namespace {

TEST(TextViewHeightTest, GrowsFromTheMinimumToTheLineCapThenScrolls) {
    constexpr double kLine = 17.3;
    // 16 + 5 * 17.3 is 102.5, so the cap is 103. The fractional line height makes the rounding
    // visible.
    const double cap = std::max(44.0, std::ceil(16 + 5 * kLine));
    struct FitRow {
        std::string name;
        double used;
        std::optional<int> lines;
        TextViewHeight expected;
    };
    // Expected are content height, view height and whether it scrolls. Three lines give 67.9,
    // hence 68; nine give 172 in a view of 103, which scrolls. Exactly 103 does not. A cap of zero
    // or fewer lines counts as one line, 34, which the minimum raises to 44.
    const std::vector<FitRow> rows = {
        {"empty text", 0, 5, {44, 44, false}},
        {"one line", kLine, 5, {44, 44, false}},
        {"three lines, rounded up",
         3 * kLine,
         5,
         {std::ceil(16 + 3 * kLine), std::ceil(16 + 3 * kLine), false}},
        {"exactly the cap", cap - 16, 5, {cap, cap, false}},
        {"past the cap", 9 * kLine, 5, {std::ceil(16 + 9 * kLine), cap, true}},
        {"no cap",
         40 * kLine,
         std::nullopt,
         {std::ceil(16 + 40 * kLine), std::ceil(16 + 40 * kLine), false}},
        {"zero lines as one", 3 * kLine, 0, {std::ceil(16 + 3 * kLine), 44, true}},
        {"negative lines as one", 3 * kLine, -3, {std::ceil(16 + 3 * kLine), 44, true}},
    };
    for (const FitRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TextViewHeight::fit(row.used, 16, kLine, 44, row.lines), row.expected);
    }
}

TEST(TextViewHeightTest, ALineCapAboveTheMinimumIsTheCeilingOfInsetsAndLines) {
    // Two lines give 56.4, hence 57, which is above the minimum of 44. With a minimum of 80 the
    // minimum wins.
    EXPECT_EQ(TextViewHeight::fit(500, 16, 20.2, 44, 2).height, std::ceil(16 + 2 * 20.2));
    EXPECT_EQ(TextViewHeight::fit(500, 16, 20.2, 80, 2).height, 80);
}

}  // namespace
}  // namespace quorla::uikit_text
