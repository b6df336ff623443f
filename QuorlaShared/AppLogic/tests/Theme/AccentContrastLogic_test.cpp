/*
 * Checks the contrast arithmetic and the correction built on it, with components running from 0 to
 * 1. A colour counts as readable at 4.5:1 or more against both backgrounds, and corrected() takes
 * the accent, the target, the canvas and the surface in that order. Its three outcomes are covered
 * in turn: the accent untouched, a mix of accent and target, and the bare target.
 */
#include "AppLogic/Theme/AccentContrastLogic.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::app_logic {
namespace {

constexpr AccentRGB kBlack{0, 0, 0};
constexpr AccentRGB kWhite{1, 1, 1};
constexpr AccentRGB kYellow{1, 1, 0};

bool isReadable(const AccentRGB& colour, const AccentRGB& canvas, const AccentRGB& surface) {
    return AccentContrastLogic::contrastRatio(colour, canvas) >= 4.5 &&
           AccentContrastLogic::contrastRatio(colour, surface) >= 4.5;
}

TEST(AccentContrastLogicTest, ContrastRatioRunsFromOneToTwentyOneInEitherOrder) {
    // Black has luminance 0 and white 1, so the ratio is (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_DOUBLE_EQ(AccentContrastLogic::contrastRatio(kBlack, kWhite), 21);
    EXPECT_DOUBLE_EQ(AccentContrastLogic::contrastRatio(kWhite, kBlack), 21);
    for (const auto& colour : {kBlack, kWhite, kYellow, AccentRGB{0.2, 0.4, 0.9}}) {
        EXPECT_DOUBLE_EQ(AccentContrastLogic::contrastRatio(colour, colour), 1);
    }
    // 0.04045 is the last component on the linear piece of the sRGB curve, so it is divided by
    // 12.92 with no power applied.
    EXPECT_DOUBLE_EQ(AccentContrastLogic::relativeLuminance(AccentRGB{0.04045, 0, 0}),
                     0.2126 * 0.04045 / 12.92);
}

TEST(AccentContrastLogicTest, AReadableAccentComesBackBitForBit) {
    const AccentRGB accent{0.1234567890123, 0.2, 0.3};

    const auto result = AccentContrastLogic::corrected(accent, kBlack, kWhite, kWhite);

    EXPECT_EQ(std::bit_cast<std::uint64_t>(result.red), std::bit_cast<std::uint64_t>(accent.red));
    EXPECT_EQ(result, accent);
}

TEST(AccentContrastLogicTest, YellowTowardBlackIsDarkenedJustToTheMinimum) {
    const auto result = AccentContrastLogic::corrected(kYellow, kBlack, kWhite, kWhite);

    const double contrast = AccentContrastLogic::contrastRatio(result, kWhite);
    EXPECT_GE(contrast, 4.5);
    // The upper bound catches overshooting: yellow starts near 1.07:1 on white, and plain black
    // would satisfy the lower bound as well.
    EXPECT_LE(contrast, 4.5 + 1e-9);
    EXPECT_EQ(result.red, result.green);
    EXPECT_EQ(result.blue, 0);
}

TEST(AccentContrastLogicTest, AnAccentUnreadableOnTheSurfaceOnlyMovesOnTheLineToTheTarget) {
    const AccentRGB accent{0.3, 0.5, 1.0};
    const AccentRGB canvas{0, 0, 0};
    const AccentRGB surface{0.45, 0.45, 0.45};
    const AccentRGB target{1, 1, 1};
    // The accent reaches about 5.8:1 on the canvas but 1.3:1 on the surface, and the white target
    // about 4.8:1 there, so a readable mix exists.
    ASSERT_TRUE(AccentContrastLogic::contrastRatio(accent, canvas) >= 4.5);
    ASSERT_FALSE(isReadable(accent, canvas, surface));
    ASSERT_TRUE(isReadable(target, canvas, surface));

    const auto result = AccentContrastLogic::corrected(accent, target, canvas, surface);

    EXPECT_TRUE(isReadable(result, canvas, surface));
    // Red gives the share of the way travelled; green and blue must then show the same share, or
    // the hue left the line.
    const double share = (result.red - accent.red) / (target.red - accent.red);
    EXPECT_GT(share, 0);
    EXPECT_LT(share, 1);
    EXPECT_NEAR(result.green, target.green * share + accent.green * (1 - share), 1e-12);
    EXPECT_NEAR(result.blue, target.blue * share + accent.blue * (1 - share), 1e-12);
}

TEST(AccentContrastLogicTest, AnUnreadableTargetComesBackAsGiven) {
    const AccentRGB grey{0.6, 0.6, 0.6};

    // The grey reaches about 2.8:1 on white, so no readable end point exists and the search has
    // nothing to aim for.
    EXPECT_EQ(AccentContrastLogic::corrected(kWhite, grey, kWhite, kWhite), grey);
}

}  // namespace
}  // namespace quorla::app_logic
