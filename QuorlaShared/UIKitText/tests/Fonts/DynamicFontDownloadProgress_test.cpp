/*
 * Checks the fraction computed from finished files plus the received share of the current one, and
 * the cases where no fraction can be given.
 */
#include "UIKitText/Fonts/DynamicFontDownloadProgress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace quorla::uikit_text {
namespace {

DynamicFontDownloadProgress progressOf(int completed, int total, std::int64_t received,
                                       std::optional<std::int64_t> expected) {
    return {.fontID = "KiwiMaru",
            .completedFiles = completed,
            .totalFiles = total,
            .fileReceivedBytes = received,
            .fileExpectedBytes = expected};
}

TEST(DynamicFontDownloadProgressTest, FractionCountsWholeFilesAndTheCurrentFilesShare) {
    // One whole file plus 50 / 200 of the next makes 1.25 files out of 3.
    EXPECT_DOUBLE_EQ(*progressOf(1, 3, 50, 200).fractionCompleted(), 1.25 / 3);
    EXPECT_DOUBLE_EQ(*progressOf(0, 2, 0, 100).fractionCompleted(), 0.0);
    // More bytes than announced still end at the next file boundary.
    EXPECT_DOUBLE_EQ(*progressOf(1, 2, 500, 100).fractionCompleted(), 1.0);
    // The current file's share stops at 1, so 500 of 100 bytes gives (0 + 1) / 2.
    EXPECT_DOUBLE_EQ(*progressOf(0, 2, 500, 100).fractionCompleted(), 0.5);
}

TEST(DynamicFontDownloadProgressTest, WithoutALengthThereIsNoFractionUntilTheLastFileIsDone) {
    EXPECT_EQ(progressOf(0, 3, 50, std::nullopt).fractionCompleted(), std::nullopt);
    EXPECT_EQ(progressOf(2, 3, 50, std::nullopt).fractionCompleted(), std::nullopt);
    // A length of zero or below counts as unknown, which also avoids dividing by zero.
    EXPECT_EQ(progressOf(1, 3, 50, 0).fractionCompleted(), std::nullopt);
    EXPECT_EQ(progressOf(1, 3, 50, -1).fractionCompleted(), std::nullopt);
    // With every file done no length is needed, but zero files in total give no fraction even with
    // a length.
    EXPECT_EQ(progressOf(3, 3, 0, std::nullopt).fractionCompleted(), 1.0);
    EXPECT_EQ(progressOf(0, 0, 0, 100).fractionCompleted(), std::nullopt);
}

}  // namespace
}  // namespace quorla::uikit_text
