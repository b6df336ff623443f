// The platform's standard text styles a font may scale with. Without dynamic type every style
// scales by 1.
#pragma once

namespace quorla::ui {

enum class TextStyle { largeTitle, headline, body, callout, footnote, caption, caption2 };

}  // namespace quorla::ui
