// The emoji the palette offers: every recommended emoji sequence of the ICU in use, flags,
// skin tones and joined families included, each one user-perceived character.
#pragma once

#include <QStringList>

namespace quorla::uikit_text {

// ICU's `[:RGI_Emoji:]` in its order, built once.
[[nodiscard]] const QStringList& rgiEmoji();

}  // namespace quorla::uikit_text
