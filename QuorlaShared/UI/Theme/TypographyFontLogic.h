// The rule by which a typography token becomes a font: a face of the downloaded font chosen by
// weight, or the system font at the token's size.
#pragma once

#include <optional>

#include "DesignTokens/TypographyToken.h"
#include "UI/Theme/DynamicTypeSize.h"
#include "UI/Theme/TextStyle.h"
#include "UIKitText/FontFaceSelection.h"
#include "UIKitText/ResolvedFont.h"

namespace quorla::ui::TypographyFontLogic {

// The token's own weight: bold only for a token equal in every field to premiumHero; otherwise
// one weight per hundred from ultra light, with 600 and above semibold (700 included).
[[nodiscard]] uikit_text::PlatformFontWeight fontWeight(
    const design_tokens::TypographyToken& token);

// W is the override, else the token's weight. Without tabular digits and with a face: the face's
// name nearest to W at the token's size, a variable face also at W's weight. Otherwise the system
// font at the token's size in the override's weight (else fontWeight(token)), tabular digits as
// the token says. The text style and the type size do not change the result (no dynamic type).
[[nodiscard]] uikit_text::ResolvedFont font(
    const design_tokens::TypographyToken& token, TextStyle relativeTo,
    DynamicTypeSize dynamicTypeSize, const std::optional<uikit_text::FontFaceSelection>& fontFace,
    std::optional<int> weightOverride = std::nullopt);

}  // namespace quorla::ui::TypographyFontLogic
