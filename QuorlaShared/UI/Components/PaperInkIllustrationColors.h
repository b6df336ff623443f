// The tints of a layered illustration's paper, skin, ink and fill images. Paper, skin, ink and
// the tone fill always come from the palette's light scheme; the accent fill follows the theme.
#pragma once

#include <optional>
#include <string_view>

#include "DesignTokens/Colors/RGBAColor.h"
#include "UI/Theme/AppTheme.h"

namespace quorla::ui {

enum class PaperInkFillStyle { tone, accent };

struct PaperInkLayerColors {
    design_tokens::RGBAColor paper;
    // Only the sharing illustration has a skin layer.
    std::optional<design_tokens::RGBAColor> skin;
    design_tokens::RGBAColor ink;
    design_tokens::RGBAColor fill;
    bool operator==(const PaperInkLayerColors&) const = default;
};

[[nodiscard]] PaperInkLayerColors paperInkLayerColors(std::string_view assetPrefix,
                                                      const AppTheme& theme,
                                                      PaperInkFillStyle fillStyle);

}  // namespace quorla::ui
