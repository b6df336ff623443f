// A text input's font and line height as Qt measures them.
#pragma once

#include <optional>

#include <QFont>

#include "DesignTokens/TypographyToken.h"
#include "UIKitText/FontFaceSelection.h"

namespace quorla::uikit_text {

// With a face, its font for the token (the system font when the process has not registered the
// chosen name); without one, the system font for the token.
[[nodiscard]] QFont textInputFont(const design_tokens::TypographyToken& token,
                                  const std::optional<FontFaceSelection>& face);

// The line spacing of that font, in logical pixels; the token's own line height does not enter,
// nor does a type size (there is no dynamic type on Linux).
[[nodiscard]] double textInputLineHeight(const design_tokens::TypographyToken& token,
                                         const std::optional<FontFaceSelection>& face);

}  // namespace quorla::uikit_text
