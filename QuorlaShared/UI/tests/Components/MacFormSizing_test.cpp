#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <QSizeF>

#include "UI/Components/MacFormSizing.h"

namespace quorla::ui {
namespace {

TEST(MacFormSizingTest, ASheetFitsTheWindowUnderTheCeilingAndTakesItsContentHeightWhenItFits) {
    struct SizingRow {
        std::string name;
        std::optional<QSizeF> bounds;
        double measuredHeight;
        QSizeF expected;
    };
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    const std::vector<SizingRow> rows = {
        {"window content", QSizeF(500, 600), 0, QSizeF(500, 600)},
        {"content height fits", QSizeF(500, 600), 300, QSizeF(500, 300)},
        {"content height too tall", QSizeF(500, 600), 900, QSizeF(500, 600)},
        {"wide window", QSizeF(1200, 900), 0, QSizeF(680, 800)},
        {"no window context", std::nullopt, 0, QSizeF(680, 800)},
        {"no window context, content height", std::nullopt, 300, QSizeF(680, 300)},
        {"negative content height", QSizeF(500, 600), -5, QSizeF(500, 600)},
        {"content height NaN", QSizeF(500, 600), notANumber, QSizeF(500, 600)},
    };
    for (const SizingRow& row : rows) {
        SCOPED_TRACE(row.name);
        const MacFormSizing sizing{
            .bounds = row.bounds,
            .contentHeight = MacFormSizing::contentHeightOf(row.measuredHeight)};
        EXPECT_EQ(sizing.proposedSize(), row.expected);
    }
}

TEST(MacFormSizingTest, ThePlatformsCandidatesCapTheWidthAndStandInForAMissingWindow) {
    const MacFormSizing inWindow{.bounds = QSizeF(1200, 900), .contentHeight = std::nullopt};
    EXPECT_EQ(inWindow.proposedSize(540, 300), QSizeF(540, 800)) << "bounds outrank the page";
    const MacFormSizing alone{.bounds = std::nullopt, .contentHeight = std::nullopt};
    EXPECT_EQ(alone.proposedSize(900, 700), QSizeF(680, 700));
}

}  // namespace
}  // namespace quorla::ui
