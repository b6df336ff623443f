/*
 * Describes a text input's font without building one. fontFor hands over to systemFont in its two
 * fallback cases, so its callers need no fallback of their own.
 */
#include "UIKitText/TextInputFontLogic.h"

namespace quorla::uikit_text::TextInputFontLogic {

ResolvedFont systemFont(const design_tokens::TypographyToken& token) {
    return ResolvedFont{.size = token.size,
                        .weight = inputFontWeight(token.weight),
                        .tabularDigits = token.tabularNumbers};
}

ResolvedFont fontFor(const FontFaceSelection& face, const design_tokens::TypographyToken& token,
                     const RegisteredFontFaces& faces) {
    // Comes before the lookup, so tabular digits win even over a registered face.
    if (token.tabularNumbers) {
        return systemFont(token);
    }
    const std::string& name = face.postScriptName(token.weight);
    if (!faces.find(name)) {
        return systemFont(token);
    }
    const PlatformFontWeight weight = inputFontWeight(token.weight);
    // The variable axis takes the token's own weight, not the bucket; other faces leave it empty.
    return ResolvedFont{
        .postScriptName = name,
        .size = token.size,
        .weight = weight,
        .variableWeight = face.isVariable() ? std::optional(token.weight) : std::nullopt,
    };
}

}  // namespace quorla::uikit_text::TextInputFontLogic
