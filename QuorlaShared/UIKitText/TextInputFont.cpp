/*
 * Resolves a text input's font along one path: a chosen face or the system font becomes a
 * ResolvedFont, and toQFont turns that into a QFont. The line height is measured on a font built
 * by the same call, so both follow the same fallbacks.
 */
#include "UIKitText/TextInputFont.h"

#include <QFontMetricsF>

#include "UIKitText/QtConversion.h"
#include "UIKitText/RegisteredFontFaces.h"
#include "UIKitText/TextInputFontLogic.h"

namespace quorla::uikit_text {

QFont textInputFont(const design_tokens::TypographyToken& token,
                    const std::optional<FontFaceSelection>& face) {
    const RegisteredFontFaces& faces = RegisteredFontFaces::process();
    return toQFont(face ? TextInputFontLogic::fontFor(*face, token, faces)
                        : TextInputFontLogic::systemFont(token),
                   faces);
}

double textInputLineHeight(const design_tokens::TypographyToken& token,
                           const std::optional<FontFaceSelection>& face) {
    return QFontMetricsF(textInputFont(token, face)).lineSpacing();
}

}  // namespace quorla::uikit_text
