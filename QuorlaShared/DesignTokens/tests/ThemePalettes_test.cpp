/*
 * Compares the colours built for each scheme and palette with tables of hex texts written out
 * here. The 33 token paths are split three ways: 8 vary by palette and scheme, 20 vary by scheme
 * alone, and 5 are copies of another colour. The first test pins down the hex parser, since the
 * table tests use it to produce their expected values. The last two check chosen colours directly,
 * outside the table loops.
 */
#include "DesignTokens/Colors/ThemePalettes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "DesignTokens/Colors/HexColorText.h"

namespace quorla::design_tokens {
namespace {

// One colour of the palette tables: its texts in palette order (neutral ... sage).
struct PaletteTextRow {
    SemanticColorTokenPath path;
    // The position is the palette's enumerator value, so a reordering of the enum needs the same
    // reordering of all rows.
    std::array<std::string_view, 7> hexByPalette;
};

// One colour of the scheme table: light then dark, each with its alpha.
struct SchemeTextRow {
    SemanticColorTokenPath path;
    std::string_view lightHex;
    // Kept beside the text because six hex digits carry no alpha.
    double lightAlpha;
    std::string_view darkHex;
    double darkAlpha;
};

// The eight colours that differ between palettes in the light scheme. Colours copied from one of
// these, such as surfaceElevated, have no row and are tested on their own.
const std::vector<PaletteTextRow>& lightPaletteTexts() {
    using enum SemanticColorTokenPath;
    // Built on the first call and kept until the program ends, so the returned reference and
    // pointers to it stay valid.
    static const std::vector<PaletteTextRow> rows = {
        {surfaceCanvas,
         {"#F7F7F5", "#F5EFE4", "#F3EBE4", "#EDF2F6", "#F9F0F2", "#F4F1F9", "#F1F5F0"}},
        {surfaceDefault,
         {"#FFFFFF", "#FCF9F2", "#FBF6F2", "#F9FBFD", "#FEF9FA", "#FBFAFE", "#F9FBF8"}},
        {surfaceMuted,
         {"#EFEFEC", "#EEE7D9", "#ECE1DA", "#E4EBF1", "#F6E7EB", "#EEE9F6", "#E9EFE6"}},
        {surfacePressed,
         {"#E8E8E4", "#E7DECE", "#E4D7CF", "#DAE3EB", "#F1DFE4", "#E7E1F1", "#E1E9DE"}},
        {textPrimary,
         {"#111214", "#231C13", "#281A12", "#0E161E", "#2A161C", "#1C1626", "#151C13"}},
        {textSecondary,
         {"#6B6E75", "#6B5D49", "#705747", "#4E6070", "#7A5663", "#615772", "#566551"}},
        {textDisabled,
         {"#A3A5AA", "#B0A697", "#B2A196", "#9EA9B3", "#BAA3AB", "#ABA4B6", "#A4ADA1"}},
        {borderStrong,
         {"#C9CAC5", "#D5CABA", "#D1C3BB", "#C5D0DA", "#E1C8D0", "#D1CADF", "#CAD4C5"}},
    };
    return rows;
}

// Same eight paths in the same order as the light table, with the dark texts.
const std::vector<PaletteTextRow>& darkPaletteTexts() {
    using enum SemanticColorTokenPath;
    static const std::vector<PaletteTextRow> rows = {
        {surfaceCanvas,
         {"#111214", "#241C12", "#2B1A13", "#111C27", "#2A161E", "#1C1728", "#16201A"}},
        {surfaceDefault,
         {"#1C1D20", "#31281B", "#38261D", "#1A2835", "#37222A", "#272036", "#212D25"}},
        {surfaceMuted,
         {"#232428", "#3D3324", "#463128", "#243543", "#452D36", "#322A44", "#2B3A30"}},
        {surfacePressed,
         {"#2A2B2F", "#4A3F2E", "#533C32", "#2E4252", "#523843", "#3D3452", "#35463A"}},
        {textPrimary,
         {"#F2F2EF", "#F6EEDD", "#F7EAE2", "#E9F0F7", "#F8E8ED", "#EFEAF8", "#E8F0E8"}},
        {textSecondary,
         {"#9A9CA2", "#BDAE93", "#C3A99A", "#9DB2C4", "#C9A3B1", "#B0A5C9", "#9FB5A4"}},
        {textDisabled,
         {"#5E6066", "#716553", "#776257", "#576776", "#7A5D68", "#665E79", "#5B6B5F"}},
        {borderStrong,
         {"#45474D", "#6B5E4A", "#755A4D", "#4C6276", "#75525F", "#5B5074", "#4E6354"}},
    };
    return rows;
}

// The twenty colours that depend on the scheme and not on the palette. The three overlay rows are
// the ones with an alpha below 1.
const std::vector<SchemeTextRow>& schemeTexts() {
    using enum SemanticColorTokenPath;
    // Equal texts do not make rows redundant: warning and its indicator share one colour in dark
    // but differ in light (#B5380B against #FF5A1F), so each path is listed.
    static const std::vector<SchemeTextRow> rows = {
        {accentDefault, "#111214", 1, "#F2F2EF", 1},
        {accentPressed, "#2A2B2F", 1, "#D9D9D5", 1},
        {accentSubtle, "#ECECE8", 1, "#2A2B2F", 1},
        {accentOnAccent, "#F7F7F5", 1, "#111214", 1},
        {statusSuccess, "#137A43", 1, "#62D495", 1},
        {statusSuccessSurface, "#D9F5E5", 1, "#173D29", 1},
        {statusWarning, "#B5380B", 1, "#FF7A45", 1},
        {statusWarningSurface, "#FCE8DF", 1, "#3D2218", 1},
        {statusWarningIndicator, "#FF5A1F", 1, "#FF7A45", 1},
        {statusError, "#B5380B", 1, "#FF7A45", 1},
        {statusErrorSurface, "#FCE8DF", 1, "#3D2218", 1},
        {statusInfo, "#175CD3", 1, "#8AB8FF", 1},
        {statusInfoSurface, "#DCEBFF", 1, "#173668", 1},
        {overlayScrim, "#111214", 0.4, "#000000", 0.64},
        {overlayShadow, "#111214", 0.14, "#000000", 0.48},
        {overlayNoticeShadow, "#000000", 0.4, "#000000", 0.6},
        {noticeErrorBackground, "#B42318", 1, "#A53127", 1},
        {noticeSuccessBackground, "#137A43", 1, "#1C7047", 1},
        {noticeInfoBackground, "#111214", 1, "#34363C", 1},
        {noticeForeground, "#FFFFFF", 1, "#F2F2EF", 1},
    };
    return rows;
}

// Names the scheme, palette and path in a failure message, as the loops below run the same
// assertion for many combinations.
std::string paletteTrace(ThemeColorScheme scheme, SurfacePalette palette,
                         SemanticColorTokenPath path) {
    return std::string(domain::toRawValue(scheme)) + " " +
           std::string(domain::toRawValue(palette)) + " " + std::string(domain::toRawValue(path));
}

TEST(ThemePalettesTest, HexTextIsEachByteOverTwoFiftyFiveWithTheAlphaAsWritten) {
    // F7 is 247 and F5 is 245; the comparison is exact, so the parser has to divide by 255 in the
    // same way. Without a second argument the alpha is 1.
    EXPECT_EQ(
        colorFromHexText("#F7F7F5").value(),
        (RGBAColor{.red = 247 / 255.0, .green = 247 / 255.0, .blue = 245 / 255.0, .alpha = 1}));
    // The alpha is passed through as the double given, with no rounding to a byte: 0.14 stays
    // 0.14, where the nearest byte, 36, would give about 0.141.
    EXPECT_EQ(
        colorFromHexText("#111214", 0.14).value(),
        (RGBAColor{.red = 17 / 255.0, .green = 18 / 255.0, .blue = 20 / 255.0, .alpha = 0.14}));
    // Lower-case digits are accepted and mean the same colour.
    EXPECT_EQ(colorFromHexText("#a0b0c0").value(), colorFromHexText("#A0B0C0").value());
    // Among these are a missing hash sign, five digits, seven digits and a letter beyond F; each
    // gives nullopt, not a partly read colour.
    for (const std::string_view malformed : {"", "F7F7F5", "#F7F7F", "#F7F7F5A", "#G7F7F5"}) {
        EXPECT_EQ(colorFromHexText(malformed), std::nullopt) << malformed;
    }
}

TEST(ThemePalettesTest, PaletteColoursMatchTheirTablesRowByRow) {
    // Holds pointers so that the tables are not copied; both point at static vectors that outlive
    // the test.
    const std::vector<std::pair<ThemeColorScheme, const std::vector<PaletteTextRow>*>> tables = {
        {ThemeColorScheme::light, &lightPaletteTexts()},
        {ThemeColorScheme::dark, &darkPaletteTexts()},
    };
    for (const auto& [scheme, rows] : tables) {
        // Guards against a lost row, which the loop alone would pass over in silence.
        ASSERT_EQ(rows->size(), 8U);
        for (const PaletteTextRow& row : *rows) {
            for (const SurfacePalette palette : domain::allCases<SurfacePalette>()) {
                SCOPED_TRACE(paletteTrace(scheme, palette, row.path));
                // Neutral is column 0 and sage column 6. The index is unchecked, so an eighth
                // palette needs a wider array and a new text in each row first.
                const auto hex = row.hexByPalette[static_cast<std::size_t>(palette)];

                // For dark sage and textPrimary this expects #E8F0E8, the last text of that row.
                // value() throws if a table text is malformed, which fails the test too.
                EXPECT_EQ(colors(scheme, palette).color(row.path), colorFromHexText(hex).value());
            }
        }
    }
}

TEST(ThemePalettesTest, SchemeColoursMatchTheirTableInEveryPalette) {
    // With the 8 palette rows and the 5 copies this accounts for all 33 paths, so a new path needs
    // a row or a check in one of the three tests.
    ASSERT_EQ(schemeTexts().size(), 20U);
    // Repeating each row for all palettes shows that the palette has no influence on these
    // colours.
    for (const SchemeTextRow& row : schemeTexts()) {
        for (const SurfacePalette palette : domain::allCases<SurfacePalette>()) {
            SCOPED_TRACE(paletteTrace(ThemeColorScheme::light, palette, row.path));

            EXPECT_EQ(colors(ThemeColorScheme::light, palette).color(row.path),
                      colorFromHexText(row.lightHex, row.lightAlpha).value());
            EXPECT_EQ(colors(ThemeColorScheme::dark, palette).color(row.path),
                      colorFromHexText(row.darkHex, row.darkAlpha).value());
        }
    }
}

TEST(ThemePalettesTest, CopiedColoursFollowTheirSourcesInEveryPaletteAndScheme) {
    using enum SemanticColorTokenPath;
    for (const ThemeColorScheme scheme : domain::allCases<ThemeColorScheme>()) {
        for (const SurfacePalette palette : domain::allCases<SurfacePalette>()) {
            // The five checks share one trace, so surfaceCanvas merely fills the path's place; the
            // failed expression tells which copy is wrong.
            SCOPED_TRACE(paletteTrace(scheme, palette, surfaceCanvas));
            const ThemeColors themeColors = colors(scheme, palette);

            // Comparing two colours of the same set needs no hex texts. In light neutral, for
            // instance, borderDefault and surfacePressed are both #E8E8E4.
            EXPECT_EQ(themeColors.color(surfaceElevated), themeColors.color(surfaceDefault));
            EXPECT_EQ(themeColors.color(textInverse), themeColors.color(surfaceCanvas));
            EXPECT_EQ(themeColors.color(textAccent), themeColors.color(textPrimary));
            EXPECT_EQ(themeColors.color(borderFocus), themeColors.color(textPrimary));
            EXPECT_EQ(themeColors.color(borderDefault), themeColors.color(surfacePressed));
        }
    }
}

TEST(ThemePalettesTest, EveryPaletteTakesTheSchemeInkAsItsAccent) {
    // In light neutral the ink #111214 is both the primary text and the accent, so this palette
    // alone could not tell which of the two the accent follows.
    const ThemeColors neutral = colors(ThemeColorScheme::light, SurfacePalette::neutral);

    EXPECT_EQ(neutral.surface.canvas, colorFromHexText("#F7F7F5").value());
    EXPECT_EQ(neutral.surface.defaultColor, colorFromHexText("#FFFFFF").value());
    EXPECT_EQ(neutral.text.primary, colorFromHexText("#111214").value());
    EXPECT_EQ(neutral.accent.defaultColor, colorFromHexText("#111214").value());
    // Rose settles it: its dark primary text is #F8E8ED, yet the accent is the scheme's #F2F2EF.
    EXPECT_EQ(colors(ThemeColorScheme::dark, SurfacePalette::rose).accent.defaultColor,
              colorFromHexText("#F2F2EF").value());
}

TEST(ThemePalettesTest, ScrimKeepsItsWrittenAlphaInBothSchemes) {
    // The expected values are written as channels, so this check does not lean on the hex parser:
    // 11, 12 and 14 in hex are 17, 18 and 20.
    EXPECT_EQ(
        colors(ThemeColorScheme::light, SurfacePalette::warm)
            .color(SemanticColorTokenPath::overlayScrim),
        (RGBAColor{.red = 17 / 255.0, .green = 18 / 255.0, .blue = 20 / 255.0, .alpha = 0.4}));
    EXPECT_EQ(colors(ThemeColorScheme::dark, SurfacePalette::warm)
                  .color(SemanticColorTokenPath::overlayScrim),
              (RGBAColor{.red = 0, .green = 0, .blue = 0, .alpha = 0.64}));
}

}  // namespace
}  // namespace quorla::design_tokens
