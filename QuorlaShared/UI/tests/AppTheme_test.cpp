/*
 * Checks how a theme is built from mode, palette, scheme, accent, type size and font face. An
 * accent that is readable on the palette's surfaces is kept, and one below a contrast of 4.5 is
 * pulled toward the palette's ink until it reaches it; the pressed and subtle shades are then
 * mixed from the result. Ink and unknown presets leave the palette's own colours in place. The
 * tests build themes with makeAppTheme, mostly through one helper, and compare them with fixed
 * colours or with the plain palette.
 */
#include "UI/Theme/AppTheme.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/Theme/AccentContrastLogic.h"
#include "DesignTokens/Colors/AccentPreset.h"
#include "DesignTokens/Colors/HexColorText.h"
#include "DesignTokens/Colors/ThemePalettes.h"
#include "UI/testing/AccentColorValues.h"
#include "UI/testing/ThemeColorChecks.h"

namespace quorla::ui {
namespace {

using design_tokens::colorFromHexText;
using design_tokens::RGBAColor;
using design_tokens::SurfacePalette;
using design_tokens::ThemeColorScheme;
using design_tokens::ThemeMode;
using testing::accentColor;
using testing::hexText;
using testing::withinSteps;

// Reaches the wanted scheme through an explicit mode, so the separate scheme argument can stay
// empty; type size and font face are held constant so that only palette, scheme and accent vary.
AppTheme themeOf(SurfacePalette palette, ThemeColorScheme scheme, const AccentPreference& accent) {
    const ThemeMode mode = scheme == ThemeColorScheme::light ? ThemeMode::light : ThemeMode::dark;
    return makeAppTheme(mode, palette, std::nullopt, DynamicTypeSize::large, accent, std::nullopt);
}

// value() throws on a hex text that does not parse, so a mistyped colour ends the test instead of
// passing as some other colour.
AccentPreference customAccent(const std::string& hex) {
    const RGBAColor colour = colorFromHexText(hex).value();
    return AccentPreference::srgb(accentColor(colour.red, colour.green, colour.blue));
}

// The contrast logic has a colour type of its own without alpha, so the ratio is taken as if the
// colour were opaque.
app_logic::AccentRGB rgbOf(const RGBAColor& colour) {
    return app_logic::AccentRGB{.red = colour.red, .green = colour.green, .blue = colour.blue};
}

TEST(AppThemeTest, DefaultThemeKeepsTheReadableOrangeAndMixesItsShades) {
    const AppTheme& theme = defaultAppTheme();
    const RGBAColor orange = colorFromHexText("#B64610").value();
    const RGBAColor canvas = colorFromHexText("#F7F7F5").value();

    // The system mode is given no scheme here, and the theme then falls back to light.
    EXPECT_EQ(theme.mode, ThemeMode::system);
    EXPECT_EQ(theme.palette, SurfacePalette::neutral);
    EXPECT_EQ(theme.scheme, ThemeColorScheme::light);
    EXPECT_FALSE(theme.usesSystemGreenForSwitches);
    EXPECT_EQ(theme.colors.accent.defaultColor, orange);
    EXPECT_EQ(theme.colors.text.accent, orange);
    EXPECT_EQ(theme.colors.border.focus, orange);
    EXPECT_EQ(theme.colors.accent.onAccent, canvas);
    EXPECT_EQ(hexText(theme.colors.accent.pressed), "#A24010");
    // 0.09999999999999998 is what 1 - 0.9 gives in double arithmetic; these comparisons are exact,
    // so a literal 0.1 could miss in the last bits. On the 255 scale red comes to 0.9 × 247 + 0.1
    // × 182 = 240.5.
    EXPECT_EQ(theme.colors.accent.subtle.red, 0.9 * canvas.red + 0.09999999999999998 * orange.red);
    EXPECT_EQ(theme.colors.accent.subtle.green,
              0.9 * canvas.green + 0.09999999999999998 * orange.green);
    EXPECT_EQ(theme.colors.accent.subtle.blue,
              0.9 * canvas.blue + 0.09999999999999998 * orange.blue);
    EXPECT_EQ(theme.colors.accent.subtle.alpha, 1);
    // Compares addresses: repeated calls hand out the same object, so the reference taken above
    // stays good.
    EXPECT_EQ(&defaultAppTheme(), &theme);
    EXPECT_EQ(theme, makeAppTheme(ThemeMode::system, SurfacePalette::neutral, std::nullopt,
                                  DynamicTypeSize::large, AccentPreference::preset("orange"),
                                  std::nullopt));
}

TEST(AppThemeTest, UnreadableAccentIsPulledTowardTheInkJustFarEnough) {
    const AppTheme theme =
        themeOf(SurfacePalette::brown, ThemeColorScheme::light, AccentPreference::preset("ochre"));
    const RGBAColor& accent = theme.colors.accent.defaultColor;
    const double contrast = app_logic::AccentContrastLogic::contrastRatio(
        rgbOf(accent), rgbOf(colorFromHexText("#F3EBE4").value()));

    EXPECT_NEAR(accent.red, 0.562431, 1e-6);
    EXPECT_NEAR(accent.green, 0.385725, 1e-6);
    EXPECT_NEAR(accent.blue, 0.132235, 1e-6);
    // The two bounds together show that the pull stops right at the threshold: a colour darkened
    // further than needed would pass the first check and fail the second.
    EXPECT_GE(contrast, 4.5);
    EXPECT_LE(contrast, 4.5 + 1e-9);
    EXPECT_EQ(theme.colors.text.accent, accent);
    EXPECT_EQ(theme.colors.border.focus, accent);
    // Both shades are mixed from the corrected accent, not from the preset's own colour. For the
    // red of subtle that is 0.9 × 243 + 0.1 × 143.4 = 233, or E9.
    EXPECT_EQ(hexText(theme.colors.accent.pressed), "#805920");
    EXPECT_EQ(hexText(theme.colors.accent.subtle), "#E9DDD1");
    EXPECT_EQ(theme.colors.accent.onAccent, colorFromHexText("#F3EBE4").value());
}

TEST(AppThemeTest, CustomAccentIsCorrectedOnlyWhereItIsUnreadable) {
    const AccentPreference yellow = customAccent("#FFFF00");

    // By the WCAG formula yellow has a relative luminance of about 0.93, as has the light canvas
    // #F7F7F5, so their contrast is close to 1 and the colour must be darkened a long way. On the
    // dark palette the same yellow is readable and stays exact.
    EXPECT_TRUE(withinSteps(themeOf(SurfacePalette::neutral, ThemeColorScheme::light, yellow)
                                .colors.accent.defaultColor,
                            "#75760C", 1));
    EXPECT_EQ(
        themeOf(SurfacePalette::neutral, ThemeColorScheme::dark, yellow).colors.accent.defaultColor,
        colorFromHexText("#FFFF00").value());
}

TEST(AppThemeTest, FilledActionAccentKeepsTheLightSchemeInTheDarkOne) {
    const AppTheme theme =
        themeOf(SurfacePalette::sage, ThemeColorScheme::dark, AccentPreference::preset("orange"));

    EXPECT_EQ(theme.colors.accent.defaultColor, colorFromHexText("#EC6A2C").value());
    // Pressed mixes in some of the scheme's ink, which is light in the dark scheme: the shade gets
    // lighter here, while the light scheme's #B64610 darkens to #A24010.
    EXPECT_EQ(hexText(theme.colors.accent.pressed), "#ED7A43");
    EXPECT_EQ(hexText(theme.colors.accent.subtle), "#2B271C");
    // Filled actions take the accent as worked out for the light scheme of the same palette, so
    // both the colour and its pressed shade equal those of the light default theme, and onAccent
    // is the light sage canvas.
    EXPECT_EQ(theme.filledActionAccent.defaultColor, colorFromHexText("#B64610").value());
    EXPECT_EQ(hexText(theme.filledActionAccent.pressed), "#A24010");
    // Green comes to 0.9 × 245 + 0.1 × 70 = 227.5, halfway between E3 and E4, so one step of
    // tolerance covers either rounding.
    EXPECT_TRUE(withinSteps(theme.filledActionAccent.subtle, "#EBE4DA", 1));
    EXPECT_EQ(theme.filledActionAccent.onAccent, colorFromHexText("#F1F5F0").value());
}

TEST(AppThemeTest, InkAndUnknownPresetsKeepThePaletteAndOnlyInkTakesTheGreen) {
    struct InkRow {
        std::string name;
        AccentPreference accent;
        bool green;
    };
    // Ink can be asked for by preset name or directly, and both must act alike. "Orange" differs
    // from the known "orange" only in its capital, which is enough to make it an unknown preset:
    // it keeps the palette, as ink does, but gets no green switches.
    const std::vector<InkRow> rows = {
        {"preset ink", AccentPreference::preset("ink"), true},
        {"ink", AccentPreference::ink(), true},
        {"Orange", AccentPreference::preset("Orange"), false},
    };
    for (const InkRow& row : rows) {
        for (const SurfacePalette palette : domain::allCases<SurfacePalette>()) {
            for (const ThemeColorScheme scheme : domain::allCases<ThemeColorScheme>()) {
                SCOPED_TRACE(row.name + " " + std::string(domain::toRawValue(palette)) + " " +
                             std::string(domain::toRawValue(scheme)));
                const AppTheme theme = themeOf(palette, scheme, row.accent);

                // Compares the whole colour set, so a single token changed by the accent would
                // fail for the combination named in the trace.
                EXPECT_EQ(theme.colors, design_tokens::colors(scheme, palette));
                EXPECT_EQ(theme.filledActionAccent,
                          design_tokens::colors(ThemeColorScheme::light, palette).accent);
                EXPECT_EQ(theme.usesSystemGreenForSwitches, row.green);
                EXPECT_EQ(theme.switchOnColor(),
                          row.green ? theme.colors.status.success : theme.colors.text.accent);
            }
        }
    }
}

TEST(AppThemeTest, GreyAccentIsCorrectedAndTakesTheGreen) {
    const AppTheme theme =
        themeOf(SurfacePalette::neutral, ThemeColorScheme::light, customAccent("#808080"));

    // Grey #808080 has a contrast of only about 3.7 on the light canvas #F7F7F5, so it is darkened
    // before use.
    EXPECT_TRUE(withinSteps(theme.colors.accent.defaultColor, "#727272", 1));
    // A grey accent gets the green switch just as ink does, although it was corrected like any
    // custom colour; the orange #FF8000 below keeps its own colour for switches.
    EXPECT_TRUE(theme.usesSystemGreenForSwitches);
    EXPECT_EQ(theme.switchOnColor(), colorFromHexText("#137A43").value());
    EXPECT_FALSE(themeOf(SurfacePalette::neutral, ThemeColorScheme::light, customAccent("#FF8000"))
                     .usesSystemGreenForSwitches);
}

TEST(AppThemeTest, EveryPresetReachesTheContrastAndMixesItsShadesInEveryPaletteAndScheme) {
    for (const auto preset : domain::allCases<design_tokens::AccentPreset>()) {
        // Ink has no colour of its own and keeps the palette (its own test).
        if (preset == design_tokens::AccentPreset::ink) {
            continue;
        }
        for (const SurfacePalette palette : domain::allCases<SurfacePalette>()) {
            for (const ThemeColorScheme scheme : domain::allCases<ThemeColorScheme>()) {
                SCOPED_TRACE(std::string(domain::toRawValue(preset)) + " " +
                             std::string(domain::toRawValue(palette)) + " " +
                             std::string(domain::toRawValue(scheme)));
                const AppTheme theme =
                    themeOf(palette, scheme,
                            AccentPreference::preset(std::string(domain::toRawValue(preset))));
                const auto accent = rgbOf(theme.colors.accent.defaultColor);

                // The accent has to be readable on both the canvas and the default surface, so the
                // one with the lower contrast decides how far it is pulled.
                EXPECT_GE(app_logic::AccentContrastLogic::contrastRatio(
                              accent, rgbOf(theme.colors.surface.canvas)),
                          4.5);
                EXPECT_GE(app_logic::AccentContrastLogic::contrastRatio(
                              accent, rgbOf(theme.colors.surface.defaultColor)),
                          4.5);
                // The palette before any accent is applied. Its own accent colour is the ink that
                // unreadable accents are pulled toward and that pressed is mixed with.
                const design_tokens::ThemeColors base = design_tokens::colors(scheme, palette);
                const RGBAColor& kept = theme.colors.accent.defaultColor;
                const RGBAColor& ink = base.accent.defaultColor;
                const RGBAColor& canvas = base.surface.canvas;
                // Checks each channel as a weighted sum of two colours; the shares passed in add
                // up to 1, and the mix must come out opaque.
                const auto expectMix = [](const RGBAColor& actual, const RGBAColor& first,
                                          double firstShare, const RGBAColor& second,
                                          double secondShare) {
                    EXPECT_NEAR(actual.red, first.red * firstShare + second.red * secondShare,
                                1e-12);
                    EXPECT_NEAR(actual.green, first.green * firstShare + second.green * secondShare,
                                1e-12);
                    EXPECT_NEAR(actual.blue, first.blue * firstShare + second.blue * secondShare,
                                1e-12);
                    EXPECT_EQ(actual.alpha, 1);
                };
                // Pressed takes 12 parts of ink to 88 of the accent actually kept, so a corrected
                // accent passes its correction on to its shades.
                expectMix(theme.colors.accent.pressed, ink, 0.12, kept, 0.88);
                expectMix(theme.colors.accent.subtle, canvas, 0.9, kept, 0.09999999999999998);
                EXPECT_EQ(theme.colors.accent.onAccent, canvas);
                EXPECT_EQ(theme.colors.text.accent, kept);
                EXPECT_EQ(theme.colors.border.focus, kept);
                // Puts the palette's values back into the three places an accent may change. The
                // copy must then equal the base, which proves that no other colour token was
                // touched.
                design_tokens::ThemeColors untouched = theme.colors;
                untouched.text.accent = base.text.accent;
                untouched.border.focus = base.border.focus;
                untouched.accent = base.accent;
                EXPECT_EQ(untouched, base);
                EXPECT_EQ(theme.selectionColor(), theme.accentColor());
                EXPECT_EQ(theme.primaryButtonColor(), theme.completedFillColor());
                EXPECT_EQ(theme.color(design_tokens::SemanticColorTokenPath::accentSubtle),
                          theme.colors.accent.subtle);
            }
        }
    }
}

TEST(AppThemeTest, ThemesDifferByTypographyFaceAndTypeSize) {
    // The optional is what makeAppTheme takes; the selection maps weight 400 to the face "A".
    const std::optional<uikit_text::FontFaceSelection> face =
        uikit_text::FontFaceSelection({{400, "A"}}, false);
    const auto withFace =
        makeAppTheme(ThemeMode::light, SurfacePalette::neutral, std::nullopt,
                     DynamicTypeSize::large, AccentPreference::defaultValue(), face);
    const auto withoutFace =
        makeAppTheme(ThemeMode::light, SurfacePalette::neutral, std::nullopt,
                     DynamicTypeSize::large, AccentPreference::defaultValue(), std::nullopt);
    // Differs from withoutFace in the type size alone, as withFace differs from it in the face
    // alone, so each inequality below has a single cause.
    const auto otherSize =
        makeAppTheme(ThemeMode::light, SurfacePalette::neutral, std::nullopt,
                     DynamicTypeSize::xLarge, AccentPreference::defaultValue(), std::nullopt);

    EXPECT_NE(withFace, withoutFace);
    EXPECT_NE(otherSize, withoutFace);
    // A dark scheme passed beside the explicit light mode changes nothing: the mode wins. The
    // selection is built anew here, so faces compare by content and not by identity.
    EXPECT_EQ(withFace,
              makeAppTheme(ThemeMode::light, SurfacePalette::neutral, ThemeColorScheme::dark,
                           DynamicTypeSize::large, AccentPreference::defaultValue(),
                           uikit_text::FontFaceSelection({{400, "A"}}, false)));
}

}  // namespace
}  // namespace quorla::ui
