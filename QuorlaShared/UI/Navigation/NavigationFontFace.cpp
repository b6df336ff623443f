#include "UI/Navigation/NavigationFontFace.h"

#include "UIKitText/QtConversion.h"

namespace quorla::ui {

void applyNavigationFontFace(EnvValues& content, const ThemeTypography& typography) {
    content.defaultFont = uikit_text::toQFont(typography.body());
}

}  // namespace quorla::ui
