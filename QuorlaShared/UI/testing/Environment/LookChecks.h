// What every snapshot look must hold: controls drawn from the theme, texts that can be read.
#pragma once

#include <QQuickWindow>

#include "UI/Theme/AppTheme.h"

namespace quorla::ui::testing {

// Fails the test for every shown control or popup of the window (its overlay included) whose
// palette is not the theme's (themePalette): a control drawn in the style's own colours beside
// themed ones.
void expectControlsThemed(QQuickWindow& window, const AppTheme& theme);

// Fails the test for every shown text of the window whose colour stands out less than 4.5:1 from
// what it is drawn on: the nearest opaque fill around it (a rectangle it lies in, or the
// background of a control or popup it lies in), else the theme's canvas; texts drawn on the
// accent (in its on-accent colour), disabled or dimmed texts excepted. Meant for the dark looks,
// where dark-on-dark texts are the fault to catch.
void expectTextsReadableOnCanvas(QQuickWindow& window, const AppTheme& theme);

}  // namespace quorla::ui::testing
