/*
 * Checks the pure size arithmetic behind scaling: the dimensions of a thumbnail, and the factor by
 * which a decoder may skip pixels first. Both work on numbers alone, so the edge cases need no
 * pictures.
 */
#include "Files/AttachmentImageSizing.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::files {
namespace {

TEST(AttachmentImageSizingTest, ThumbnailsKeepTheShapeWithTheLongerSideAtTheLimit) {
    struct Case {
        std::int64_t width;
        std::int64_t height;
        std::int64_t maximum;
        AttachmentPixelSize size;
    };
    // Sides are rounded to the nearest pixel but never fall below 1: 3 x 2 at 2 gives 1.33 and so
    // 1, while 5 x 1 at 2 gives 0.4, raised to 1.
    const std::vector<Case> cases = {
        {4032, 3024, 2560, {2560, 1920}},
        {3024, 4032, 2560, {1920, 2560}},
        {6000, 4000, 2560, {2560, 1707}},
        {3000, 1500, 2560, {2560, 1280}},
        {1000, 500, 1920, {1000, 500}},
        {1000, 500, 400, {400, 200}},
        {1000, 500, 1000, {1000, 500}},
        {3, 2, 2, {2, 1}},
        {5, 1, 2, {2, 1}},
        {1000, 500, 1, {1, 1}},
        {1000, 500, 0, {1, 1}},
        {1000, 1000, 240, {240, 240}},
        {0, 0, 240, {1, 1}},
    };
    for (const auto& [width, height, maximum, size] : cases) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + " at " +
                     std::to_string(maximum));

        EXPECT_EQ(thumbnailSize(width, height, maximum), size);
    }
}

TEST(AttachmentImageSizingTest, SubsamplesByTheLargestPowerOfTwoThatLeavesTheTarget) {
    struct Case {
        std::int64_t longSide;
        std::int64_t target;
        int factor;
    };
    // The reduced side must still reach the target: 20480 / 8 is exactly 2560, but 20479 / 8 falls
    // short, so 4 is used. The factor stops at 8, even for 6000 to 240 where 16 would still leave
    // 375.
    const std::vector<Case> cases = {
        {6000, 2560, 2}, {20480, 2560, 8}, {20479, 2560, 4}, {10240, 2560, 4},
        {5120, 2560, 2}, {5119, 2560, 1},  {2560, 2560, 1},  {6000, 240, 8},
    };
    for (const auto& [longSide, target, factor] : cases) {
        SCOPED_TRACE(std::to_string(longSide) + " to " + std::to_string(target));

        EXPECT_EQ(subsampleFactor(longSide, target), factor);
    }
}

}  // namespace
}  // namespace quorla::files
