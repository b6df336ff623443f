/*
 * Looks up a theme's colours by token path, derives the placeholder colour from the primary text
 * colour, and hashes the colours group by group. The switch in color ties each path to one field
 * of a nested group. The hash of a whole theme is built from its seven groups, each of which has
 * its own std::hash specialisation. Those are defined at global scope, since the design_tokens
 * namespace does not enclose std.
 */
#include "DesignTokens/Colors/ThemeColors.h"

#include "Domain/Core/Hashing.h"

namespace quorla::design_tokens {

// The reference points into this object: it must not outlive the theme, and it shows later changes
// to the field.
const RGBAColor& ThemeColors::color(SemanticColorTokenPath path) const {
    using enum SemanticColorTokenPath;
    // There is no default branch, so a compiler that warns about unhandled enum values can point
    // out a new case. Without its own branch, such a case would quietly get notice.foreground.
    switch (path) {
        case surfaceCanvas:
            return surface.canvas;
        case surfaceDefault:
            return surface.defaultColor;
        case surfaceElevated:
            return surface.elevated;
        case surfaceMuted:
            return surface.muted;
        case surfacePressed:
            return surface.pressed;
        case textPrimary:
            return text.primary;
        case textSecondary:
            return text.secondary;
        case textInverse:
            return text.inverse;
        case textAccent:
            return text.accent;
        case textDisabled:
            return text.disabled;
        case borderDefault:
            return border.defaultColor;
        case borderStrong:
            return border.strong;
        case borderFocus:
            return border.focus;
        case accentDefault:
            return accent.defaultColor;
        case accentPressed:
            return accent.pressed;
        case accentSubtle:
            return accent.subtle;
        case accentOnAccent:
            return accent.onAccent;
        case statusSuccess:
            return status.success;
        case statusSuccessSurface:
            return status.successSurface;
        case statusWarning:
            return status.warning;
        case statusWarningSurface:
            return status.warningSurface;
        case statusWarningIndicator:
            return status.warningIndicator;
        case statusError:
            return status.error;
        case statusErrorSurface:
            return status.errorSurface;
        case statusInfo:
            return status.info;
        case statusInfoSurface:
            return status.infoSurface;
        case overlayScrim:
            return overlay.scrim;
        case overlayShadow:
            return overlay.shadow;
        case overlayNoticeShadow:
            return overlay.noticeShadow;
        case noticeErrorBackground:
            return notice.errorBackground;
        case noticeSuccessBackground:
            return notice.successBackground;
        case noticeInfoBackground:
            return notice.infoBackground;
        // Leaves the switch instead of returning, so that the return below serves both this case
        // and a value outside the enum, and no path runs off the end of the function.
        case noticeForeground:
            break;
    }
    return notice.foreground;
}

RGBAColor ThemeColors::inputPlaceholder() const {
    // Works on a copy, so scaling the alpha leaves text.primary as it is.
    RGBAColor placeholder = text.primary;
    // The opacity scales the alpha and does not replace it: an alpha of 0.8 with an opacity of 0.5
    // gives 0.4, and an opaque text colour takes the opacity itself. The result stays within 0...1
    // as long as both factors do.
    placeholder.alpha *= inputPlaceholderOpacity;
    return placeholder;
}

}  // namespace quorla::design_tokens

// As in the other group hashes below, a field added to the group should be added here too. Leaving
// it out would keep the hash valid, but groups that differ only in that field would collide.
std::size_t std::hash<quorla::design_tokens::ThemeColors::Surface>::operator()(
    const quorla::design_tokens::ThemeColors::Surface& group) const noexcept {
    return quorla::domain::hashFields(group.canvas, group.defaultColor, group.elevated, group.muted,
                                      group.pressed);
}

std::size_t std::hash<quorla::design_tokens::ThemeColors::Text>::operator()(
    const quorla::design_tokens::ThemeColors::Text& group) const noexcept {
    return quorla::domain::hashFields(group.primary, group.secondary, group.inverse, group.accent,
                                      group.disabled);
}

std::size_t std::hash<quorla::design_tokens::ThemeColors::Border>::operator()(
    const quorla::design_tokens::ThemeColors::Border& group) const noexcept {
    return quorla::domain::hashFields(group.defaultColor, group.strong, group.focus);
}

std::size_t std::hash<quorla::design_tokens::ThemeColors::Accent>::operator()(
    const quorla::design_tokens::ThemeColors::Accent& group) const noexcept {
    return quorla::domain::hashFields(group.defaultColor, group.pressed, group.subtle,
                                      group.onAccent);
}

// Covers all nine status colours, including the indicator that only warning has.
std::size_t std::hash<quorla::design_tokens::ThemeColors::Status>::operator()(
    const quorla::design_tokens::ThemeColors::Status& group) const noexcept {
    return quorla::domain::hashFields(group.success, group.successSurface, group.warning,
                                      group.warningSurface, group.warningIndicator, group.error,
                                      group.errorSurface, group.info, group.infoSurface);
}

std::size_t std::hash<quorla::design_tokens::ThemeColors::Overlay>::operator()(
    const quorla::design_tokens::ThemeColors::Overlay& group) const noexcept {
    return quorla::domain::hashFields(group.scrim, group.shadow, group.noticeShadow);
}

std::size_t std::hash<quorla::design_tokens::ThemeColors::Notice>::operator()(
    const quorla::design_tokens::ThemeColors::Notice& group) const noexcept {
    return quorla::domain::hashFields(group.errorBackground, group.successBackground,
                                      group.infoBackground, group.foreground);
}

// Combines the groups and not the 33 single colours, so a colour added to an existing group
// reaches this hash through that group's specialisation, while a new group has to be listed here.
std::size_t std::hash<quorla::design_tokens::ThemeColors>::operator()(
    const quorla::design_tokens::ThemeColors& colors) const noexcept {
    return quorla::domain::hashFields(colors.surface, colors.text, colors.border, colors.accent,
                                      colors.status, colors.overlay, colors.notice);
}
