// The colours of a surface palette in one scheme, before any accent of the user's.
#pragma once

#include "DesignTokens/Colors/ThemeColors.h"
#include "DesignTokens/SurfacePalette.h"
#include "DesignTokens/ThemeColorScheme.h"

namespace quorla::design_tokens {

// The palette's eight own colours, five copies of them (elevated surface, inverse and accent
// text, focus ring, default border) and the twenty colours of the scheme alone. The accent is
// the palette's ink: near-black in light, near-white in dark.
[[nodiscard]] ThemeColors colors(ThemeColorScheme scheme, SurfacePalette palette);

}  // namespace quorla::design_tokens
