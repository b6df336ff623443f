#include "UI/Theme/ThemePalette.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <QColor>

#include "AppLogic/Theme/AccentContrastLogic.h"
#include "DesignTokens/Colors/AccentPreset.h"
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

}  // namespace theme_palette_test
}  // namespace quorla::ui
