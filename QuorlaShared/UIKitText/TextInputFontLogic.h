// The font of a text input for a typography token: the system font, or a face of the downloaded
// font the user chose.
#pragma once

#include "DesignTokens/TypographyToken.h"
#include "UIKitText/FontFaceSelection.h"
#include "UIKitText/RegisteredFontFaces.h"
#include "UIKitText/ResolvedFont.h"

namespace quorla::uikit_text::TextInputFontLogic {

// The system font at the token's size in the inputs' weight bucket of its weight (800 and above
// heavy), tabular digits as the token asks.
[[nodiscard]] ResolvedFont systemFont(const design_tokens::TypographyToken& token);

// The face's name nearest to the token's weight, at its size, a variable face also taking the
// weight on its axis. The system font for the token when the token asks for tabular digits, or
// when `faces` does not know the chosen name (a face that yields no font still draws text).
[[nodiscard]] ResolvedFont fontFor(const FontFaceSelection& face,
                                   const design_tokens::TypographyToken& token,
                                   const RegisteredFontFaces& faces);

}  // namespace quorla::uikit_text::TextInputFontLogic
