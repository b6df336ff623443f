/*
 * Tests ThemeColors through a set of colours where each field holds its own number in the red
 * channel, so two swapped fields show up as a wrong number. The same numbered set, with one colour
 * made translucent, shows that equality and hash notice a change in a single field. The last two
 * tests check the placeholder colour derived from the primary text and the dotted texts of the
 * token paths.
 */
#include "DesignTokens/Colors/ThemeColors.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

#include "DesignTokens/Colors/HexColorText.h"
#include "DesignTokens/Colors/ThemePalettes.h"

namespace quorla::design_tokens {
namespace {

// Colour number n of the field order, told apart by its red channel.
RGBAColor numberedColour(int n) {
    // Dividing by 64 is exact in binary, so the numbers 0 to 32 give distinct reds from 0 to 0.5
    // that compare exactly.
    return RGBAColor{.red = n / 64.0, .green = 0, .blue = 0, .alpha = 1};
}

// Every field set to its number in the field order, written by name; the colour numbered
// `translucent` at half alpha.
ThemeColors numberedThemeColors(int translucent = -1) {
    // The default of -1 matches no field number, which leaves all alphas at 1.
    const auto field = [translucent](int n) {
        RGBAColor colour = numberedColour(n);
        colour.alpha = n == translucent ? 0.5 : 1;
        return colour;
    };
    // Designated initialisers have to follow the declaration order of the members, so the numbers
    // rise with it.
    return ThemeColors{
        .surface = {.canvas = field(0),
                    .defaultColor = field(1),
                    .elevated = field(2),
                    .muted = field(3),
                    .pressed = field(4)},
        .text = {.primary = field(5),
                 .secondary = field(6),
                 .inverse = field(7),
                 .accent = field(8),
                 .disabled = field(9)},
        .border = {.defaultColor = field(10), .strong = field(11), .focus = field(12)},
        .accent = {.defaultColor = field(13),
                   .pressed = field(14),
                   .subtle = field(15),
                   .onAccent = field(16)},
        .status = {.success = field(17),
                   .successSurface = field(18),
                   .warning = field(19),
                   .warningSurface = field(20),
                   .warningIndicator = field(21),
                   .error = field(22),
                   .errorSurface = field(23),
                   .info = field(24),
                   .infoSurface = field(25)},
        .overlay = {.scrim = field(26), .shadow = field(27), .noticeShadow = field(28)},
        .notice = {.errorBackground = field(29),
                   .successBackground = field(30),
                   .infoBackground = field(31),
                   .foreground = field(32)},
    };
}

TEST(ThemeColorsTest, PathNumberNReadsTheNthColourOfTheFieldOrder) {
    const ThemeColors themeColors = numberedThemeColors();
    const auto paths = domain::allCases<SemanticColorTokenPath>();

    // Stops here if a path is added or dropped without renumbering the fields above.
    ASSERT_EQ(paths.size(), 33U);
    for (std::size_t n = 0; n < paths.size(); ++n) {
        SCOPED_TRACE(domain::toRawValue(paths[n]));
        EXPECT_EQ(themeColors.color(paths[n]), numberedColour(static_cast<int>(n)));
    }
}

TEST(ThemeColorsTest, EveryColourCountsInEqualityAndHash) {
    const ThemeColors base = numberedThemeColors();
    const std::hash<ThemeColors> hash;
    for (const SemanticColorTokenPath path : domain::allCases<SemanticColorTokenPath>()) {
        SCOPED_TRACE(domain::toRawValue(path));
        // The path's enumerator value serves as the field number, so path 16 changes
        // accent.onAccent from alpha 1 to 0.5 and nothing else.
        const ThemeColors changed = numberedThemeColors(static_cast<int>(path));

        EXPECT_NE(changed, base);
        EXPECT_NE(hash(changed), hash(base));
    }
}

TEST(ThemeColorsTest, PlaceholderIsThePrimaryTextAtThreeTenthsOfItsAlpha) {
    const ThemeColors sage = colors(ThemeColorScheme::dark, SurfacePalette::sage);

    // The hex text is dark sage's primary text, opaque there, so the product is 1 * 0.3.
    EXPECT_EQ(sage.inputPlaceholder(), colorFromHexText("#E8F0E8", 0.3).value());

    ThemeColors translucent = sage;
    translucent.text.primary.alpha = 0.5;
    // The alpha is multiplied, not replaced: 0.5 * 0.3 = 0.15, compared with room for rounding.
    EXPECT_DOUBLE_EQ(translucent.inputPlaceholder().alpha, 0.15);
}

TEST(ThemeColorsTest, TokenPathTextsListEveryPathInCaseOrder) {
    const auto& texts = semanticColorTokenPaths();

    ASSERT_EQ(texts.size(), 33U);
    EXPECT_EQ(texts.front(), "surface.canvas");
    EXPECT_EQ(texts.back(), "notice.foreground");
    EXPECT_EQ(texts[16], "accent.onAccent");
    EXPECT_EQ(domain::fromRawValue<SemanticColorTokenPath>("status.warningIndicator"),
              SemanticColorTokenPath::statusWarningIndicator);
    // Lookup takes the exact text: neither the undotted form nor a different letter case is found.
    EXPECT_EQ(domain::fromRawValue<SemanticColorTokenPath>("surfaceCanvas"), std::nullopt);
    EXPECT_EQ(domain::fromRawValue<SemanticColorTokenPath>("Surface.canvas"), std::nullopt);
}

}  // namespace
}  // namespace quorla::design_tokens
