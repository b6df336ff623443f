// The look of the view that attached a notice store: the panel draws that store's notices in it.
#pragma once

#include <Qt>

#include "DesignTokens/ThemeColorScheme.h"
#include "UI/Theme/DynamicTypeSize.h"
#include "UI/Theme/ThemeValue.h"

namespace quorla::ui {

// Captured where a screen attaches its store, because the panel lies outside that screen's
// environment.
struct NoticeEnvironment {
    ThemeValue theme;
    DynamicTypeSize dynamicTypeSize = DynamicTypeSize::large;
    Qt::LayoutDirection layoutDirection = Qt::LeftToRight;
    design_tokens::ThemeColorScheme colorScheme = design_tokens::ThemeColorScheme::light;

    bool operator==(const NoticeEnvironment&) const = default;
};

}  // namespace quorla::ui
