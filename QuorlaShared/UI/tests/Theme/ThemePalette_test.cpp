#include "UI/Theme/ThemePalette.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QColor>

#include "AppLogic/Theme/AccentContrastLogic.h"
#include "DesignTokens/Colors/AccentPreset.h"
#include "DesignTokens/Colors/SemanticColorTokenPath.h"
#include "DesignTokens/SurfacePalette.h"
#include "DesignTokens/ThemeMode.h"
#include "Domain/Core/RawValue.h"
#include "UI/Theme/AppTheme.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace theme_palette_test {

using design_tokens::AccentPreset;
using design_tokens::SurfacePalette;
using design_tokens::ThemeMode;

app_logic::AccentRGB rgb(const QColor& colour) {
    return {.red = colour.redF(), .green = colour.greenF(), .blue = colour.blueF()};
}

// The Basic style draws a highlighted item of a list (a file dialog's, a picker's, a menu's) in
// HighlightedText on Light, and selected text in HighlightedText on Highlight: both must read in
// every theme, whichever accent and surface palette it has.
TEST(ThemePaletteTest, HighlightedItemsAndSelectedTextReadInEveryTheme) {
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        for (const SurfacePalette palette : domain::allCases<SurfacePalette>()) {
            for (const AccentPreset preset : domain::allCases<AccentPreset>()) {
                const std::string name = std::string(domain::toRawValue(mode)) + " " +
                                         std::string(domain::toRawValue(palette)) + " " +
                                         std::string(domain::toRawValue(preset));
                SCOPED_TRACE(name);
                const QPalette made = themePalette(
                    makeAppTheme(mode, palette, std::nullopt, DynamicTypeSize::large,
                                 AccentPreference::preset(std::string(domain::toRawValue(preset))),
                                 std::nullopt));
                const auto text = rgb(made.color(QPalette::HighlightedText));

                EXPECT_GE(app_logic::AccentContrastLogic::contrastRatio(
                              text, rgb(made.color(QPalette::Light))),
                          4.5);
                EXPECT_GE(app_logic::AccentContrastLogic::contrastRatio(
                              text, rgb(made.color(QPalette::Highlight))),
                          3.0);
            }
        }
    }
}

app_logic::AccentRGB rgb(const design_tokens::RGBAColor& colour) {
    return {.red = colour.red, .green = colour.green, .blue = colour.blue};
}

// `colour` drawn with its alpha over the opaque `below`.
design_tokens::RGBAColor over(const design_tokens::RGBAColor& colour,
                              const design_tokens::RGBAColor& below) {
    const auto mix = [&](double top, double bottom) {
        return top * colour.alpha + bottom * (1 - colour.alpha);
    };
    return {.red = mix(colour.red, below.red),
            .green = mix(colour.green, below.green),
            .blue = mix(colour.blue, below.blue),
            .alpha = 1};
}

struct DrawnText {
    design_tokens::SemanticColorTokenPath text;
    design_tokens::SemanticColorTokenPath background;
    // Body text needs 4.5:1; large (bold 14 points, else 18) 3:1.
    double minimum;
};

// Each text role on each background the views draw it on, in every theme: light and dark, every
// surface palette, no accent (ink) and every preset accent. Held below by the fixed colour tables
// and left out here until that is decided (issue 292): the secondary text on the muted and pressed
// surfaces (a chip's "Due", 4.43:1 in light neutral), the accent on its subtle shade (a selected
// chip, 4.39:1) and the placeholder, the primary text at 30 % (1.98:1 light, 2.55:1 dark).
TEST(ThemeContrastTest, EveryTextRoleReadsOnTheBackgroundsItIsDrawnOn) {
    using enum design_tokens::SemanticColorTokenPath;
    const std::vector<DrawnText> drawn = {
        {textPrimary, surfaceCanvas, 4.5},
        {textPrimary, surfaceDefault, 4.5},
        {textPrimary, surfaceMuted, 4.5},
        {textPrimary, surfacePressed, 4.5},
        {textPrimary, accentSubtle, 4.5},
        {textSecondary, surfaceCanvas, 4.5},
        {textSecondary, surfaceDefault, 4.5},
        {textAccent, surfaceCanvas, 4.5},
        {textAccent, surfaceDefault, 4.5},
        {accentOnAccent, accentDefault, 4.5},
        {noticeForeground, noticeErrorBackground, 4.5},
        {noticeForeground, noticeSuccessBackground, 4.5},
        {noticeForeground, noticeInfoBackground, 4.5},
    };
    std::vector<AccentPreference> accents = {AccentPreference::ink()};
    for (const AccentPreset preset : domain::allCases<AccentPreset>()) {
        accents.push_back(AccentPreference::preset(std::string(domain::toRawValue(preset))));
    }
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        for (const SurfacePalette palette : domain::allCases<SurfacePalette>()) {
            for (const AccentPreference& accent : accents) {
                const AppTheme theme = makeAppTheme(mode, palette, std::nullopt,
                                                    DynamicTypeSize::large, accent, std::nullopt);
                for (const DrawnText& pair : drawn) {
                    SCOPED_TRACE(std::string(domain::toRawValue(mode)) + " " +
                                 std::string(domain::toRawValue(palette)) + " " +
                                 std::string(domain::toRawValue(pair.text)) + " on " +
                                 std::string(domain::toRawValue(pair.background)));
                    EXPECT_GE(app_logic::AccentContrastLogic::contrastRatio(
                                  rgb(theme.colors.color(pair.text)),
                                  rgb(theme.colors.color(pair.background))),
                              pair.minimum);
                }
            }
        }
    }
}

}  // namespace theme_palette_test
}  // namespace quorla::ui
