/*
 * Derives a layered illustration's tints from two colours of the palette's light scheme, the
 * canvas as paper and the primary text as ink. Skin and the tone fill are mixes of these two, so
 * they follow a palette change without values of their own.
 */
#include "UI/Components/PaperInkIllustrationColors.h"

#include "DesignTokens/Colors/ThemePalettes.h"

namespace quorla::ui {
namespace {

// `share` of `first` and the rest of `second`, channel by channel, opaque.
design_tokens::RGBAColor opaqueMix(const design_tokens::RGBAColor& first,
                                   const design_tokens::RGBAColor& second, double share) {
    // A share of 0.6 between a channel of 1 and one of 0 gives 0.6. The alpha of both inputs is
    // ignored.
    const auto channel = [share](double a, double b) { return share * a + (1 - share) * b; };
    return {.red = channel(first.red, second.red),
            .green = channel(first.green, second.green),
            .blue = channel(first.blue, second.blue),
            .alpha = 1};
}

}  // namespace

PaperInkLayerColors paperInkLayerColors(std::string_view assetPrefix, const AppTheme& theme,
                                        PaperInkFillStyle fillStyle) {
    const design_tokens::ThemeColors light =
        design_tokens::colors(design_tokens::ThemeColorScheme::light, theme.palette);
    // `paper` and `ink` refer into `light`; the result holds its colours by value, so it outlives
    // them.
    const design_tokens::RGBAColor& paper = light.surface.canvas;
    const design_tokens::RGBAColor& ink = light.text.primary;
    return {.paper = paper,
            .skin = assetPrefix == "OnboardingSharing" ? std::optional(opaqueMix(paper, ink, 0.5))
                                                       : std::nullopt,
            .ink = ink,
            .fill = fillStyle == PaperInkFillStyle::tone ? opaqueMix(paper, ink, 0.6)
                                                         : theme.colors.text.accent};
}

}  // namespace quorla::ui
