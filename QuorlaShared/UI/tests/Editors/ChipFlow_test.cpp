/*
 * Feeds ChipFlow::layout rows of chip sizes with an optional width, and checks the position of
 * each chip and the overall size it returns.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "UI/Editors/ChipFlow.h"

namespace quorla::ui {
namespace {

TEST(ChipFlowTest, PlacesChipsOnLinesAsTheWidthAllows) {
    struct Row {
        std::string name;
        std::vector<ChipFlowSize> children;
        std::optional<double> width;
        std::vector<ChipFlowPoint> positions;
        ChipFlowSize size;
    };
    const std::vector<ChipFlowSize> three = {{100, 44}, {100, 44}, {100, 44}};
    // With a gap of 8, three chips of 100 need 100 + 8 + 100 + 8 + 100 = 316, so 316 still holds
    // one line. At 315 the third drops to y = 44 + 8 = 52, and the size becomes the widest line,
    // 208, by 52 + 44 = 96.
    const std::vector<Row> rows = {
        {"third ends exactly at the width", three, 316, {{0, 0}, {108, 0}, {216, 0}}, {316, 44}},
        {"third wraps one point short", three, 315, {{0, 0}, {108, 0}, {0, 52}}, {208, 96}},
        {"no children", {}, 100, {}, {0, 0}},
        {"no width: one line, tallest height",
         {{100, 44}, {60, 70}, {30, 50}},
         std::nullopt,
         {{0, 0}, {108, 0}, {176, 0}},
         {206, 70}},
        {"a wider chip alone at x 0", {{400, 44}}, 300, {{0, 0}}, {400, 44}},
        {"a wider chip after another starts a line",
         {{100, 44}, {400, 60}, {50, 44}},
         300,
         {{0, 0}, {0, 52}, {0, 120}},
         {400, 164}},
        {"line height is the tallest of its line",
         {{100, 30}, {100, 60}, {100, 40}},
         220,
         {{0, 0}, {108, 0}, {0, 68}},
         {208, 108}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);

        // The one gap of 8 applies both between chips on a line and between lines.
        const ChipFlowPlacement placement = ChipFlow::layout(row.children, row.width, 8);

        EXPECT_EQ(placement.positions, row.positions);
        EXPECT_EQ(placement.size, row.size);
    }
}

}  // namespace
}  // namespace quorla::ui
