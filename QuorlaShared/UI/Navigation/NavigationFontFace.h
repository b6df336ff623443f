// The fonts a window's content and its navigation titles take from the chosen font face.
#pragma once

#include "UI/Environment/EnvValues.h"
#include "UI/Theme/ThemeTypography.h"

namespace quorla::ui {

// Gives the content the typography's body font (in its face, the system font without one).
void applyNavigationFontFace(EnvValues& content, const ThemeTypography& typography);

}  // namespace quorla::ui
