// Keeps an accent colour readable on the window's canvas and surfaces (WCAG contrast).
#pragma once

#include "AppLogic/Theme/AccentRGB.h"

namespace quorla::app_logic::AccentContrastLogic {

inline constexpr double minimumContrast = 4.5;

// 0.2126 R + 0.7152 G + 0.0722 B over the linearised components; 0...1.
[[nodiscard]] double relativeLuminance(const AccentRGB& colour);

// (lighter + 0.05) / (darker + 0.05) of the two luminances; 1...21, the same in either order.
[[nodiscard]] double contrastRatio(const AccentRGB& first, const AccentRGB& second);

// `accent` itself, bit for bit, when its contrast against both `canvas` and `surface` is at least
// minimumContrast; otherwise the mix toward `target` (gamma-encoded, 56 bisection steps) with the
// smallest share of the target found readable. The target must be readable itself; an unreadable
// one comes back unchanged.
[[nodiscard]] AccentRGB corrected(const AccentRGB& accent, const AccentRGB& target,
                                  const AccentRGB& canvas, const AccentRGB& surface);

}  // namespace quorla::app_logic::AccentContrastLogic
