/*
 * Feeds pairs of optional bounds and content height to `MacFormSizing` and compares the size it
 * proposes.
 */
#include "UI/Components/MacFormSizing.h"

#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::ui {
namespace {

TEST(MacFormSizingTest, TheFormIsLimitedByTheBoundsAndAPositiveContentHeight) {
    struct Row {
        std::optional<FormSize> bounds;
        std::optional<double> contentHeight;
        FormSize proposed;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Bounds of 1200 by 900 are cut to 680 by 800, which is also the answer without bounds. A
    // content height of 300 lowers 600 to 300, while 900 cannot raise it; zero, negative and NaN
    // heights are ignored.
    const std::vector<Row> rows = {
        {FormSize{500, 600}, std::nullopt, {500, 600}},
        {FormSize{500, 600}, 300, {500, 300}},
        {FormSize{500, 600}, 900, {500, 600}},
        {FormSize{1200, 900}, std::nullopt, {680, 800}},
        {std::nullopt, std::nullopt, {680, 800}},
        {FormSize{500, 600}, 0, {500, 600}},
        {FormSize{500, 600}, -5, {500, 600}},
        {FormSize{500, 600}, nan, {500, 600}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ((MacFormSizing{row.bounds, row.contentHeight}.proposedSize()), row.proposed);
    }
}

}  // namespace
}  // namespace quorla::ui
