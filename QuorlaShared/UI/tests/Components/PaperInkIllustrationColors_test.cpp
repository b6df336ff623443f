/*
 * Checks which colours the layers of an illustration get from its asset prefix, the theme and the
 * fill style. Paper, ink, tone fill and skin must be the same in light and dark mode, while the
 * accent fill changes with the mode. The skin is optional and present for one of the prefixes
 * tried here.
 */
#include <gtest/gtest.h>

#include <optional>

#include "DesignTokens/Colors/RGBAColor.h"
#include "DesignTokens/ThemeMode.h"
#include "UI/Components/PaperInkIllustrationColors.h"
#include "UI/DisplaySettings/AccentPreference.h"
#include "UI/Theme/AppTheme.h"
#include "UI/testing/ThemeColorChecks.h"

namespace quorla::ui {
namespace {

// Everything but the mode is held fixed, so a colour that differs between two of these themes
// differs because of the mode.
AppTheme neutralTheme(design_tokens::ThemeMode mode) {
    return makeAppTheme(mode, design_tokens::SurfacePalette::neutral, std::nullopt,
                        DynamicTypeSize::large, AccentPreference::defaultValue(), std::nullopt);
}

TEST(PaperInkIllustrationColorsTest, PaperInkToneAndSkinComeFromTheLightSchemeInBothModes) {
    for (const auto mode : {design_tokens::ThemeMode::light, design_tokens::ThemeMode::dark}) {
        const PaperInkLayerColors layers =
            paperInkLayerColors("OnboardingSharing", neutralTheme(mode), PaperInkFillStyle::tone);
        EXPECT_EQ(testing::hexText(layers.paper), "#F7F7F5");
        EXPECT_EQ(testing::hexText(layers.ink), "#111214");
        // The channels are compared as fractions because they are not whole bytes. Rounding the
        // green value of 155.4 to 155 would be off by about 0.0016, far more than the tolerance.
        EXPECT_NEAR(layers.fill.red, 155 / 255.0, 1e-9);
        EXPECT_NEAR(layers.fill.green, 155.4 / 255.0, 1e-9);
        EXPECT_NEAR(layers.fill.blue, 155 / 255.0, 1e-9);
        EXPECT_EQ(layers.fill.alpha, 1);
        // The skin is dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(layers.skin.has_value());
        EXPECT_NEAR(layers.skin->red, 132 / 255.0, 1e-9);
        EXPECT_NEAR(layers.skin->green, 132.5 / 255.0, 1e-9);
        EXPECT_NEAR(layers.skin->blue, 132.5 / 255.0, 1e-9);
        EXPECT_EQ(layers.skin->alpha, 1);
    }
}

TEST(PaperInkIllustrationColorsTest, TheAccentFillFollowsTheSchemeAndOnlySharingHasASkin) {
    const PaperInkLayerColors light =
        paperInkLayerColors("OnboardingCloud", neutralTheme(design_tokens::ThemeMode::light),
                            PaperInkFillStyle::accent);
    const PaperInkLayerColors dark = paperInkLayerColors(
        "OnboardingCloud", neutralTheme(design_tokens::ThemeMode::dark), PaperInkFillStyle::accent);
    EXPECT_EQ(testing::hexText(light.fill), "#B64610");
    EXPECT_EQ(testing::hexText(dark.fill), "#EC6A2C");
    // The fills above differ between the modes, but the paper and ink under them may not.
    EXPECT_EQ(light.paper, dark.paper);
    EXPECT_EQ(light.ink, dark.ink);
    for (const char* prefix : {"OnboardingCloud", "OnboardingReminders", "AccountRegistration"}) {
        EXPECT_EQ(paperInkLayerColors(prefix, neutralTheme(design_tokens::ThemeMode::light),
                                      PaperInkFillStyle::tone)
                      .skin,
                  std::nullopt)
            << prefix;
    }
}

}  // namespace
}  // namespace quorla::ui
