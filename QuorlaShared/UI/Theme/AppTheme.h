// The one value every view draws itself from: mode, palette, scheme in force, the colours with the
// user's accent applied, and the spacing, radius and typography objects.
#pragma once

#include <optional>

#include "DesignTokens/Colors/SemanticColorTokenPath.h"
#include "DesignTokens/Colors/ThemeColors.h"
#include "DesignTokens/SurfacePalette.h"
#include "DesignTokens/ThemeColorScheme.h"
#include "DesignTokens/ThemeMode.h"
#include "UI/DisplaySettings/AccentPreference.h"
#include "UI/Theme/DynamicTypeSize.h"
#include "UI/Theme/ThemeMetrics.h"
#include "UI/Theme/ThemeTypography.h"
#include "UIKitText/FontFaceSelection.h"

namespace quorla::ui {

struct AppTheme {
    design_tokens::ThemeMode mode = design_tokens::ThemeMode::system;
    design_tokens::SurfacePalette palette = design_tokens::SurfacePalette::neutral;
    design_tokens::ThemeColorScheme scheme = design_tokens::ThemeColorScheme::light;
    // Switches take the success green instead of the accent (Linux has no system green).
    bool usesSystemGreenForSwitches = false;
    design_tokens::ThemeColors colors;
    // The accent group of the palette's light scheme, whatever `scheme` is.
    design_tokens::ThemeColors::Accent filledActionAccent;
    ThemeSpacing spacing;
    ThemeRadius radius;
    ThemeTypography typography;

    [[nodiscard]] const design_tokens::RGBAColor& accentColor() const { return colors.text.accent; }
    [[nodiscard]] const design_tokens::RGBAColor& selectionColor() const { return accentColor(); }
    [[nodiscard]] const design_tokens::RGBAColor& completedFillColor() const {
        return colors.accent.defaultColor;
    }
    [[nodiscard]] const design_tokens::RGBAColor& primaryButtonColor() const {
        return completedFillColor();
    }
    [[nodiscard]] const design_tokens::RGBAColor& switchOnColor() const {
        return usesSystemGreenForSwitches ? colors.status.success : colors.text.accent;
    }
    [[nodiscard]] const design_tokens::RGBAColor& color(
        design_tokens::SemanticColorTokenPath path) const {
        return colors.color(path);
    }

    bool operator==(const AppTheme&) const = default;
};

// The theme of the scheme `mode` resolves to over `systemScheme`. A preset or custom accent is kept
// when it reaches a contrast of 4.5 against the canvas and the default surface, else pulled toward
// the palette's ink just far enough; pressed and subtle shades are mixed from it. An unknown
// preset name, preset "ink" and ink keep the palette's colours. Never fails for valid inputs.
[[nodiscard]] AppTheme makeAppTheme(design_tokens::ThemeMode mode,
                                    design_tokens::SurfacePalette palette,
                                    std::optional<design_tokens::ThemeColorScheme> systemScheme,
                                    DynamicTypeSize dynamicTypeSize,
                                    const AccentPreference& accentPreference,
                                    const std::optional<uikit_text::FontFaceSelection>& fontFace);

// Mode system, palette neutral, no system scheme, type size large, preset "orange", no face;
// built once, on first use.
[[nodiscard]] const AppTheme& defaultAppTheme();

}  // namespace quorla::ui
