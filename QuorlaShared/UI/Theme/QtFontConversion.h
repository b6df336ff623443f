// A resolved font as a Qt font. A point of the design is one logical pixel: the size S becomes
// S * 72 / 96 points, which renders S logical pixels at the pinned 96 DPI.
#pragma once

#include <QFont>

#include "UIKitText/ResolvedFont.h"

namespace quorla::ui {

// The system font takes the weight; a downloaded face keeps its own unless it is variable. Qt 6.4
// has no switch for tabular digits: the system font's default figures (tabular in DejaVu Sans)
// stand in, and the flag stays in the resolved font.
[[nodiscard]] QFont toQFont(const uikit_text::ResolvedFont& font);

// The Qt weight of a platform weight.
[[nodiscard]] QFont::Weight toQFontWeight(uikit_text::PlatformFontWeight weight);

}  // namespace quorla::ui
