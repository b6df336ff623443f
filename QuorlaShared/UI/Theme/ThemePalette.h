// The theme's colours as the palette Qt Quick Controls draw from.
#pragma once

#include <QPalette>

#include "UI/Theme/AppTheme.h"

class QQuickItem;

namespace quorla::ui {

// Every colour role a Basic-style control reads, from the theme's semantic colours: surfaces for
// the backgrounds (window for popups and dialogs, base for fields, button for buttons), the
// primary text on them, the accent for highlights and checked states, borders for frames, and the
// disabled text colour for the disabled group's texts.
[[nodiscard]] QPalette themePalette(const AppTheme& theme);

// Makes `palette` the item's own, so that it and every control below it draws from it; an item
// that is no Qt Quick item with a palette is left alone.
void setItemPalette(QQuickItem* item, const QPalette& palette);

}  // namespace quorla::ui
