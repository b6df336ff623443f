// Theme colours and resolved fonts as Qt values. A point of the design is one logical pixel: the
// size S becomes S * 72 / 96 points, which renders S logical pixels at the pinned 96 DPI.
#pragma once

#include <QColor>
#include <QFont>

#include "DesignTokens/Colors/RGBAColor.h"
#include "UIKitText/RegisteredFontFaces.h"
#include "UIKitText/ResolvedFont.h"

namespace quorla::uikit_text {

// The one place a theme colour becomes a QColor.
[[nodiscard]] QColor toQColor(const design_tokens::RGBAColor& colour);

// The system font takes the weight. A face whose name `faces` knows is drawn from its registered
// family in the resolved weight (the family's face nearest to it); any other face is set by its
// name and keeps its own weight unless it is variable. Qt 6.4 has no switch for tabular digits
// (the system font's default figures, tabular in DejaVu Sans, stand in), nor for a weight axis
// (`QFont::setVariableAxis` came in 6.7): a variable face gets the weight, and its default
// instance renders.
[[nodiscard]] QFont toQFont(const ResolvedFont& font,
                            const RegisteredFontFaces& faces = RegisteredFontFaces::process());

// The Qt weight of a platform weight.
[[nodiscard]] QFont::Weight toQFontWeight(PlatformFontWeight weight);

}  // namespace quorla::uikit_text
