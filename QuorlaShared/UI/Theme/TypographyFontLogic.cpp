/*
 * Picks a font's name, size and weight from a token, preferring the downloaded face. Tokens with
 * tabular digits skip that face and use the system font.
 */
#include "UI/Theme/TypographyFontLogic.h"

namespace quorla::ui::TypographyFontLogic {

uikit_text::PlatformFontWeight fontWeight(const design_tokens::TypographyToken& token) {
    // Tested before the 600 threshold, which would otherwise make a heavy hero token semibold.
    if (token == design_tokens::Typography::premiumHero) {
        return uikit_text::PlatformFontWeight::bold;
    }
    if (token.weight >= 600) {
        return uikit_text::PlatformFontWeight::semibold;
    }
    return uikit_text::numericFontWeight(token.weight);
}

uikit_text::ResolvedFont font(const design_tokens::TypographyToken& token, TextStyle,
                              DynamicTypeSize,
                              const std::optional<uikit_text::FontFaceSelection>& fontFace,
                              std::optional<int> weightOverride) {
    const int weight = weightOverride.value_or(token.weight);
    // A static face is chosen by name alone, so variableWeight is set only for a variable one.
    if (!token.tabularNumbers && fontFace) {
        const auto platformWeight = uikit_text::numericFontWeight(weight);
        return uikit_text::ResolvedFont{
            .postScriptName = fontFace->postScriptName(weight),
            .size = token.size,
            .weight = platformWeight,
            .variableWeight = fontFace->isVariable() ? std::optional(weight) : std::nullopt,
        };
    }
    // A token weight of 700 gives semibold here, while an override of 700 goes to
    // numericFontWeight and skips that cap.
    return uikit_text::ResolvedFont{
        .size = token.size,
        .weight =
            weightOverride ? uikit_text::numericFontWeight(*weightOverride) : fontWeight(token),
        .tabularDigits = token.tabularNumbers,
    };
}

}  // namespace quorla::ui::TypographyFontLogic
