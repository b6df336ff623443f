/*
 * Checks that the line height of a text input comes from its font's line spacing, not from the
 * token's lineHeight.
 */
#include "UIKitText/TextInputFont.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include <optional>

namespace quorla::uikit_text {
namespace {

using design_tokens::TypographyToken;

TEST(TextInputFontTest, LineHeightIsTheFontsLineSpacingWhateverTheTokensOwn) {
    // The two line heights lie below and above the size of 15, so a result that followed either
    // token would differ between them.
    const TypographyToken tight{.size = 15, .weight = 400, .lineHeight = 10};
    const TypographyToken loose{.size = 15, .weight = 400, .lineHeight = 40};

    const double height = textInputLineHeight(tight, std::nullopt);

    EXPECT_EQ(height, textInputLineHeight(loose, std::nullopt));
    EXPECT_EQ(height, QFontMetricsF(textInputFont(tight, std::nullopt)).lineSpacing());
    EXPECT_GT(height, 15);
}

}  // namespace
}  // namespace quorla::uikit_text
