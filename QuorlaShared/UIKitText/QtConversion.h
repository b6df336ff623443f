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
// name and keeps its own weight. A variable face takes its numeric weight as it is (Qt's weights
// run from 1 to 1000), not the weight's bucket: Qt 6.4 has no weight axis of its own
// (`QFont::setVariableAxis` came in 6.7), so the face's instance nearest to that weight renders.
// Qt 6.4 has no switch for tabular digits either (the system font's default figures, tabular in
// DejaVu Sans, stand in).
[[nodiscard]] QFont toQFont(const ResolvedFont& font,
                            const RegisteredFontFaces& faces = RegisteredFontFaces::process());

// The Qt weight of a platform weight.
[[nodiscard]] QFont::Weight toQFontWeight(PlatformFontWeight weight);

}  // namespace quorla::uikit_text
